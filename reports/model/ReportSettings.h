// ReportSettings: the record that opens every stored report body: id, name,
// kind, page and margins, report font, printer choices, the id counter and
// the start-up dialog flags. Kept as its stored bytes, like the dictionary's
// records, so that reserved bytes of a stored report survive a rewrite.
//
// Stored form (170 bytes, little-endian):
//   0   9  id, NUL-terminated          109  2  barCodeElement (1-based, 0 none)
//   9  33  name, NUL-terminated        111  2  startupVersion
//  42   2  kind (0, 1, 2)              113 25  reserved
//  44   2  pageWidth                   138  2  offsetX
//  46   2  pageHeight                  140  2  offsetY
//  48   2  topMargin                   142  2  rotation (0, 90, 270)
//  50   2  bottomMargin                144  2  paperSize
//  52   2  leftMargin                  146  2  alignment (0 auto, 1-3)
//  54   2  rightMargin                 148  2  orientation (1 portrait, 2 landscape)
//  56  40  font (FontSpec)             150  2  nextId
//  96   9  reserved                    152  2  hasStartupDialog
// 105   2  paperBin                    154 16  reserved
// 107   2  flags (4: print adjustments)
#pragma once

#include <string>

#include "services/fonts/FontSpec.h"
#include "db/dictionary/DictRecords.h"
#include "reports/output/PrinterSpec.h"

// Report kinds; a requested column report is stored as a standard one.
constexpr int kReportStandard = 0;
constexpr int kReportLabels = 1;
constexpr int kReportEnvelopes = 2;
constexpr int kReportColumns = 4;

constexpr int kReportFlagPrintAdjust = 0x0004;

// The name of a stored report type (0 to 4); any other type, which has no
// name, shows as its number.
std::string ReportTypeName(int type);
constexpr int kFirstReportId = 25;
constexpr int kCurrentReportVersion = 202;

struct ReportSettings : StoredRecord<170> {
  static constexpr size_t kNameWidth = 33;

  // The defaults of a kind (kReportColumns gives a standard report).
  void SetDefaults(int kind);
  // The page as a printer is asked for it: orientation, bin, paper and size.
  void ToPrinterSpec(PrinterSpec& spec) const;
  // Takes orientation, bin and paper from the page setup.
  void FromPrinterSpec(const PrinterSpec& spec);
  // Takes the stored bytes with the id and name terminated.
  // REQUIRES: `in` holds kSize bytes.
  void Decode(const uint8_t* in);

  std::string Id() const { return Text(0, kIdWidth); }
  void SetId(const char* id) { SetText(0, kIdWidth, id); }
  std::string Name() const { return Text(9, kNameWidth); }
  void SetName(const char* name) { SetText(9, kNameWidth, name); }
  int Kind() const { return Signed(42); }
  void SetKind(int kind) { SetSigned(42, kind == kReportColumns ? kReportStandard : kind); }
  int PageWidth() const { return Signed(44); }
  void SetPageWidth(int v) { SetSigned(44, v); }
  int PageHeight() const { return Signed(46); }
  void SetPageHeight(int v) { SetSigned(46, v); }
  int TopMargin() const { return Signed(48); }
  void SetTopMargin(int v) { SetSigned(48, v); }
  int BottomMargin() const { return Signed(50); }
  void SetBottomMargin(int v) { SetSigned(50, v); }
  int LeftMargin() const { return Signed(52); }
  void SetLeftMargin(int v) { SetSigned(52, v); }
  int RightMargin() const { return Signed(54); }
  void SetRightMargin(int v) { SetSigned(54, v); }
  FontSpec Font() const;
  void SetFont(const FontSpec& font) { font.Encode(bytes + 56); }
  int PaperBin() const { return Signed(105); }
  void SetPaperBin(int v) { SetSigned(105, v); }
  int Flags() const { return Signed(107); }
  void SetFlags(int v) { SetSigned(107, v); }
  int BarCodeElement() const { return Signed(109); }
  void SetBarCodeElement(int v) { SetSigned(109, v); }
  int StartupVersion() const { return Signed(111); }
  void SetStartupVersion(int v) { SetSigned(111, v); }
  int OffsetX() const { return Signed(138); }
  void SetOffsetX(int v) { SetSigned(138, v); }
  int OffsetY() const { return Signed(140); }
  void SetOffsetY(int v) { SetSigned(140, v); }
  int Rotation() const { return Signed(142); }
  void SetRotation(int v) { SetSigned(142, v); }
  int PaperSize() const { return Signed(144); }
  void SetPaperSize(int v) { SetSigned(144, v); }
  int Alignment() const { return Signed(146); }
  void SetAlignment(int v) { SetSigned(146, v); }
  int Orientation() const { return Signed(148); }
  void SetOrientation(int v) { SetSigned(148, v); }
  int NextId() const { return Signed(150); }
  void SetNextId(int v) { SetSigned(150, v); }
  int HasStartupDialog() const { return Signed(152); }
  void SetHasStartupDialog(int v) { SetSigned(152, v); }

 private:
  int Signed(size_t offset) const { return DecodeSigned16(bytes + offset); }
  void SetSigned(size_t offset, int value) { SetWord(offset, static_cast<uint16_t>(value)); }
};
