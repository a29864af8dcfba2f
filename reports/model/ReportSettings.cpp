/*
 * Fills, loads and converts the settings record of a report, working on its stored bytes through
 * offset accessors. A record starts from SetDefaults or from Decode; the two printer-spec methods
 * copy page choices out of it and back in.
 */
#include "reports/model/ReportSettings.h"

#include <cstring>

namespace {

constexpr int kPageWidth = 8500;
constexpr int kPageHeight = 11000;
constexpr int kStandardMargin = 1000;
constexpr int kLetterPaper = 1;

}  // namespace

void ReportSettings::SetDefaults(int kind) {
  std::memset(bytes, 0, sizeof bytes);
  SetKind(kind);
  SetPageWidth(kPageWidth);
  SetPageHeight(kPageHeight);
  // Kind() is read back instead of testing the argument, because SetKind stores kReportColumns (4)
  // as 0, so a column report also gets the 1000 margins.
  const int margin = Kind() == kReportStandard ? kStandardMargin : 0;
  SetTopMargin(margin);
  SetBottomMargin(margin);
  SetLeftMargin(margin);
  SetRightMargin(margin);
  FontSpec font;
  font.face = "Arial";
  font.points = 10;
  SetFont(font);
  SetStartupVersion(kCurrentReportVersion);
  SetPaperSize(kLetterPaper);
  SetOrientation(kPortrait);
  SetNextId(kFirstReportId);
}

void ReportSettings::Decode(const uint8_t* in) {
  std::memcpy(bytes, in, sizeof bytes);
  // Stored bytes may fill a text field to its end, so the last byte of the id and of the name is
  // forced to NUL.
  bytes[kIdWidth - 1] = 0;
  bytes[9 + kNameWidth - 1] = 0;
}

FontSpec ReportSettings::Font() const {
  FontSpec font;
  font.Decode(bytes + 56, FontSpec::kStoredSize);
  return font;
}

void ReportSettings::ToPrinterSpec(PrinterSpec& spec) const {
  spec.orientation = Orientation();
  spec.bin = PaperBin();
  spec.paper = PaperSize();
  spec.width = PageWidth();
  spec.height = PageHeight();
}

void ReportSettings::FromPrinterSpec(const PrinterSpec& spec) {
  SetOrientation(spec.orientation);
  SetPaperBin(spec.bin);
  // The page width and height of the record stay as they were.
  SetPaperSize(spec.paper);
}

std::string ReportTypeName(int type) {
  static const char* const kTypeNames[] = {"Report", "Label Report", "Envelope Report", "Query",
                                           "Column Report"};
  if (type >= 0 && type < static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0])) return kTypeNames[type];
  return std::to_string(type);
}
