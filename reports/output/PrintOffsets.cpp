/*
 * Carries print adjustments between a report's settings and the defaults in the initialisation
 * file. A PrintOffsets value is the go-between: it is loaded from one side and stored to the
 * other. Its mode takes no part in these transfers.
 */
#include "reports/output/PrintOffsets.h"

#include <cstdlib>
#include <string>

#include "reports/model/ReportSettings.h"
#include "services/settings/IniFile.h"

namespace {

constexpr char kSection[] = "Printer";

// atoi gives 0 for empty or non-numeric text, which fits WriteInt, where a zero is stored as no
// key at all.
int ReadInt(const IniFile& file, const char* key) { return std::atoi(file.Read(kSection, key).c_str()); }

bool WriteInt(IniFile& file, const char* key, int value) {
  return file.Write(kSection, key, value ? std::to_string(value).c_str() : nullptr);
}

}  // namespace

void SetApplyPrintAdjustments(ReportSettings& settings, bool apply) {
  if (apply) {
    settings.SetFlags(settings.Flags() | kReportFlagPrintAdjust);
    return;
  }
  settings.SetFlags(settings.Flags() & ~kReportFlagPrintAdjust);
  PrintOffsets().ToSettings(settings);
}

void PrintOffsets::FromSettings(const ReportSettings& settings) {
  landscape = settings.Rotation();
  alignment = settings.Alignment();
  x = settings.OffsetX();
  y = settings.OffsetY();
}

void PrintOffsets::ToSettings(ReportSettings& settings) const {
  settings.SetRotation(landscape);
  settings.SetAlignment(alignment);
  settings.SetOffsetX(x);
  settings.SetOffsetY(y);
}

void PrintOffsets::LoadDefaults(const IniFile& file) {
  landscape = ReadInt(file, "Landscape");
  alignment = ReadInt(file, "TrayAlign");
  x = ReadInt(file, "X");
  y = ReadInt(file, "Y");
}

bool PrintOffsets::SaveDefaults(IniFile& file) const {
  // Each result is kept before they are combined, so a refused value does not stop the later ones
  // from being written.
  const bool rotation = WriteInt(file, "Landscape", landscape);
  const bool tray = WriteInt(file, "TrayAlign", alignment);
  const bool across = WriteInt(file, "X", x);
  const bool down = WriteInt(file, "Y", y);
  return rotation && tray && across && down;
}
