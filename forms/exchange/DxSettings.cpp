/*
 * Keeps the import and export options in section "DX" of the initialisation file. Load takes each
 * value by itself, so one bad entry falls back to its default without touching the others. Both
 * kinds of run use the keys LogFile and LogOption, so saving one changes what the other loads
 * next.
 */
#include "forms/exchange/DxSettings.h"

#include <cstdint>
#include <string>

#include "services/settings/IniFile.h"
#include "services/settings/ProfileInt.h"

namespace {

const char kSection[] = "DX";

// A longer path is cut, not refused: of 85 characters the first 79 remain.
std::string ReadPath(const IniFile& ini, const char* key) {
  std::string text = ini.Read(kSection, key);
  if (text.size() > static_cast<size_t>(kDxPathLimit)) text.resize(kDxPathLimit);
  return text;
}

// The stored number when it lies in [low, high], else the default.
int ReadOption(const IniFile& ini, const char* key, int low, int high, int fallback) {
  long value = 0;
  if (!ParseProfileInt(ini.Read(kSection, key), value)) return fallback;
  // The range is tested on the long, before the cast, so a large number cannot wrap into a valid
  // option.
  return value >= low && value <= high ? static_cast<int>(value) : fallback;
}

bool WriteText(IniFile& ini, const char* key, const std::string& text) {
  return ini.Write(kSection, key, text.c_str());
}

bool WriteNumber(IniFile& ini, const char* key, int value) {
  return ini.Write(kSection, key, std::to_string(value).c_str());
}

}  // namespace

void ImportSettings::Load(const IniFile& ini) {
  inFile = ReadPath(ini, "InFile");
  logFile = ReadPath(ini, "LogFile");
  suspenseFile = ReadPath(ini, "SuspenseFile");
  // A stored 5 lies outside 0 to 2 and gives kEditErrors.
  editOption = ReadOption(ini, "EditOption", kNoEditing, kEditAll, kEditErrors);
  suspenseOption = ReadOption(ini, "SuspenseOption", kNoSuspense, kOverwriteSuspense, kAppendSuspense);
  // The whole signed 16-bit range is kept; 40000 would give 2.
  logOption = ReadOption(ini, "LogOption", INT16_MIN, INT16_MAX, 2);
  deleteInput = ReadOption(ini, "DeleteInput", 0, 1, 0);
}

bool ImportSettings::Save(IniFile& ini) const {
  bool ok = WriteText(ini, "InFile", inFile);
  // The write stands left of && so that it happens even after an earlier one failed; the result is
  // true only if all succeed.
  ok = WriteText(ini, "LogFile", logFile) && ok;
  ok = WriteText(ini, "SuspenseFile", suspenseFile) && ok;
  ok = WriteNumber(ini, "EditOption", editOption) && ok;
  ok = WriteNumber(ini, "SuspenseOption", suspenseOption) && ok;
  ok = WriteNumber(ini, "LogOption", logOption) && ok;
  return WriteNumber(ini, "DeleteInput", deleteInput) && ok;
}

void ExportSettings::Load(const IniFile& ini) {
  outFile = ReadPath(ini, "OutFile");
  logFile = ReadPath(ini, "LogFile");
  logOption = ReadOption(ini, "LogOption", INT16_MIN, INT16_MAX, 2);
  // Anything but 0 or 1 means append, which keeps an existing file's contents.
  outFileOption = ReadOption(ini, "OutFileOption", 0, 1, 0);
}

bool ExportSettings::Save(IniFile& ini) const {
  bool ok = WriteText(ini, "OutFile", outFile);
  ok = WriteText(ini, "LogFile", logFile) && ok;
  ok = WriteNumber(ini, "LogOption", logOption) && ok;
  return WriteNumber(ini, "OutFileOption", outFileOption) && ok;
}
