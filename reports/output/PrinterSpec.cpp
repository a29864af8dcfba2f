/*
 * Turns the page a report asks for into a paper code and orientation for the driver. ChoosePaper
 * leads: it looks for the setup's own code in the driver's list, then matches the page size
 * through FindDriverPaper or FindPaper, turning the page where that is allowed. Built-in tables,
 * indexed by code, supply names and sizes without a driver. Page sizes are in thousandths of an
 * inch and driver sizes in tenths of a millimetre, so comparisons pass through the conversion
 * functions.
 */
#include "reports/output/PrinterSpec.h"

#include <cstdint>
#include <cstdlib>

namespace {

// A row's position is its paper code, so inserting or reordering rows changes what existing codes
// mean.
struct PaperRow {
  const char* name;
  int width;
  int height;
  bool envelope;
};

// Sizes in thousandths of an inch, width first; row 0 is a custom size.
const PaperRow kPapers[] = {
    {"Custom Size", 0, 0, false},
    {"Letter 8 1/2 x 11 in", 8500, 11000, false},
    {"Letter Small 8 1/2 x 11 in", 8500, 11000, false},
    {"Tabloid 11 x 17 in", 11000, 17000, false},
    {"Ledger 17 x 11 in", 17000, 11000, false},
    {"Legal 8 1/2 x 14 in", 8500, 14000, false},
    {"Statement 5 1/2 x 8 1/2 in", 5500, 8500, false},
    {"Executive 7 1/4 x 10 1/2 in", 7250, 10500, false},
    {"A3 297 x 420 mm", 11692, 16535, false},
    {"A4 210 x 297 mm", 8268, 11693, false},
    {"A4 Small 210 x 297 mm", 8268, 11693, false},
    {"A5 148 x 210 mm", 5827, 8268, false},
    {"B4 250 x 354", 9843, 13937, false},
    {"B5 182 x 257 mm", 7165, 10118, false},
    {"Folio 8 1/2 x 13 in", 8500, 13000, false},
    {"Quarto 215 x 275 mm", 8465, 10827, false},
    {"10x14 in", 10000, 14000, false},
    {"11x17 in", 11000, 17000, false},
    {"Note 8 1/2 x 11 in", 8500, 11000, false},
    {"Envelope #9   (3 7/8 x 8 7/8 in)", 3875, 8875, true},
    {"Envelope #10  (4 1/8 x 9 1/2 in)", 4125, 9500, true},
    {"Envelope #11  (4 1/2 x 10 3/8 in)", 4500, 10375, true},
    {"Envelope #12  (4 3/4 x 11 in)", 4750, 11000, true},
    {"Envelope #14  (5 x 11 1/2 in)", 5000, 11500, true},
    {"C size sheet", 17000, 22000, false},
    {"D size sheet", 22000, 34000, false},
    {"E size sheet", 34000, 44000, false},
    {"Envelope DL   (110 x 220 mm)", 4331, 8661, true},
    {"Envelope C5   (162 x 229 mm)", 6378, 9016, true},
    {"Envelope C3   (324 x 458 mm)", 12756, 18031, true},
    {"Envelope C4   (229 x 324 mm)", 9016, 12756, true},
    {"Envelope C6   (114 x 162 mm)", 4488, 6378, true},
    {"Envelope C65  (114 x 229 mm)", 4488, 9016, true},
    {"Envelope B4   (250 x 353 mm)", 9843, 13898, true},
    {"Envelope B5   (176 x 250 mm)", 6929, 9843, true},
    {"Envelope B6   (176 x 125 mm)", 6929, 4921, true},
    {"Envelope 110 x 230 mm", 4331, 9055, true},
    {"Envelope Monarch (3 7/8 x 7 1/2 in)", 3875, 7500, true},
    {"Envelope Personal (3 5/8 x 6 1/2 in)", 3625, 6500, true},
    {"US Std Fanfold 14 7/8 x 11 in", 14875, 11000, false},
    {"German Std Fanfold 8 1/2 x 12 in", 8500, 12000, false},
    {"German Legal Fanfold 8 1/2 x 13 in", 8500, 13000, false},
};
// This is 42 with the custom row, so codes end at 41, the number PaperCount gives.
constexpr int kPaperRows = sizeof kPapers / sizeof kPapers[0];

// Position is the code here too: kManualFeedBin, 4, is "Manual feed".
const char* const kBins[] = {"Default",          "Upper Tray",  "Lower Tray",
                             "Middle Tray",      "Manual feed", "Envelope Feeder",
                             "Manual Envelopes", "Auto Feed",   "Tractor Feed"};
constexpr int kBinRows = sizeof kBins / sizeof kBins[0];

// Tolerances of a paper match, in the caller's unit.
constexpr int kDriverTolerance = 25;
// The distance depends on the unit: 100 is a tenth of an inch in thousandths but 10 mm in tenths
// of a millimetre.
constexpr int kTableTolerance = 100;

// A driver's paper (in tenths of a millimetre) within its tolerance of a
// size in the unit.
bool Fits(const PaperEntry& paper, int width, int height, int unit) {
  // A driver's A4 of 2100 x 2970 becomes 8268 x 11693 thousandths; a side that differs by 25
  // already fails. Sides are compared as they stand, so callers swap them to test a turned page.
  return std::abs(TenthsMmToUnits(paper.width, unit) - width) < kDriverTolerance &&
         std::abs(TenthsMmToUnits(paper.height, unit) - height) < kDriverTolerance;
}

// The result points into the caller's vector and holds only while that is unchanged.
const PaperEntry* ListedPaper(const std::vector<PaperEntry>& papers, int code) {
  for (const PaperEntry& paper : papers)
    if (paper.code == code) return &paper;
  return nullptr;
}

}  // namespace

void PrinterSpec::ParseDevice(const std::string& text) {
  // In "Office,winspool,LPT1:" the separators are at 6 and 15, so the driver is the 8 characters
  // from 7 and the port is the rest. Only the first separator may be "=", and later commas stay in
  // the port.
  const size_t first = text.find_first_of("=,");
  device = text.substr(0, first);
  driver.clear();
  port.clear();
  if (first == std::string::npos) return;
  const size_t second = text.find(',', first + 1);
  driver = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  if (second != std::string::npos) port = text.substr(second + 1);
}

// The printer names stay as they are, so a layout can be carried to a setup for another printer.
void PrinterSpec::CopyLayout(const PrinterSpec& other) {
  orientation = other.orientation;
  bin = other.bin;
  paper = other.paper;
  width = other.width;
  height = other.height;
}

void PrinterSpec::ClearLayout() { orientation = bin = paper = width = height = 0; }

int ScaleRounded(int value, int numerator, int denominator) {
  // Widened before multiplying, as the product can exceed an int. The half takes the value's sign
  // because division truncates: 5 * 1 / 2 becomes 6 / 2 = 3, and -5 gives -3. The denominator must
  // be positive.
  const int64_t product = static_cast<int64_t>(value) * numerator;
  const int64_t half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

int ThousandthsToUnits(int value, int unit) {
  switch (unit) {
    case kUnitTenthsMm:
      return ScaleRounded(value, 254, 1000);
    case kUnitHundredthsMm:
      return ScaleRounded(value, 2540, 1000);
    case kUnitHundredthsInch:
      // Cut, not rounded: 8268 gives 826.
      return value / 10;
    default:
      return value;
  }
}

int TenthsMmToUnits(int value, int unit) {
  switch (unit) {
    case kUnitHundredthsMm:
      return value * 10;
    case kUnitHundredthsInch:
      return ScaleRounded(value, 100, 254);
    case kUnitThousandthsInch:
      return ScaleRounded(value, 1000, 254);
    default:
      return value;
  }
}

const char* PaperTable::PaperName(int code) {
  return kPapers[code >= 0 && code < kPaperRows ? code : 0].name;
}

const char* PaperTable::BinName(int code) { return kBins[code >= 0 && code < kBinRows ? code : 0]; }

void PaperTable::PaperSize(int code, int unit, int* width, int* height) {
  const bool known = code >= 1 && code < kPaperRows;
  *width = known ? ThousandthsToUnits(kPapers[code].width, unit) : 0;
  *height = known ? ThousandthsToUnits(kPapers[code].height, unit) : 0;
}

// Codes beyond the table count as no envelope, so an envelope search passes over such driver
// papers.
bool PaperTable::IsEnvelope(int code) { return code >= 0 && code < kPaperRows && kPapers[code].envelope; }

int PaperTable::FindPaper(const std::vector<PaperEntry>& driverPapers, int width, int height, int unit,
                          int flags) {
  const bool envelopes = flags & kFindEnvelopesOnly;
  // The built-in table is no fallback here: a size the driver does not list gives 256 even if the
  // table has it.
  if (flags & kFindDriverPapers) {
    for (const PaperEntry& paper : driverPapers) {
      if (envelopes && !IsEnvelope(paper.code)) continue;
      if (Fits(paper, width, height, unit)) return paper.code;
    }
    return kUserPaper;
  }
  // The first hit wins, so 8500 x 11000 gives code 1 although rows 2 and 18 have the same size.
  for (int code = 1; code < kPaperRows; ++code) {
    if (envelopes && !kPapers[code].envelope) continue;
    int w, h;
    PaperSize(code, unit, &w, &h);
    if (std::abs(w - width) < kTableTolerance && std::abs(h - height) < kTableTolerance) return code;
  }
  return kUserPaper;
}

int PaperTable::FindDriverPaper(const std::vector<PaperEntry>& driverPapers, int width, int height,
                                bool* turned) {
  if (turned) *turned = false;
  const int code = FindPaper(driverPapers, width, height, kUnitThousandthsInch, kFindDriverPapers);
  if (code != kUserPaper) return code;
  // A page of 9500 x 4125 misses an envelope listed as 1048 x 2413, which is 4126 x 9500 in
  // thousandths, but fits it with the sides swapped.
  const int across = FindPaper(driverPapers, height, width, kUnitThousandthsInch, kFindDriverPapers);
  if (turned) *turned = across != kUserPaper;
  return across;
}

PaperChoice PaperTable::ChoosePaper(const std::vector<PaperEntry>& driverPapers, const PrinterSpec& spec) {
  PaperChoice choice;
  choice.orientation = spec.orientation;
  const bool sized = spec.width > 0 && spec.height > 0;
  // The page's size upright. Only a page set up standing may be turned: a
  // landscape page is the user's choice and stays one.
  const bool landscape = spec.orientation == kLandscape;
  // A landscape page of 11000 x 8500 is looked up as 8500 x 11000, the way drivers list it.
  const int width = landscape ? spec.height : spec.width;
  const int height = landscape ? spec.width : spec.height;
  const PaperEntry* own =
      spec.paper && spec.paper != kUserPaper ? ListedPaper(driverPapers, spec.paper) : nullptr;
  if (own) {
    choice.code = spec.paper;
    // The listed code wins over the size, which can only change the orientation, and only when it
    // fits turned but not as it stands.
    if (sized && !landscape && !Fits(*own, width, height, kUnitThousandthsInch) &&
        Fits(*own, height, width, kUnitThousandthsInch))
      choice.orientation = kLandscape;
    return choice;
  }
  // With neither a listed paper nor a full size, code 0 tells the caller to leave the paper alone.
  if (!sized) return choice;
  bool turned = false;
  // The landscape arm tries one way only, since the sides were already swapped above.
  choice.code = landscape ? FindPaper(driverPapers, width, height, kUnitThousandthsInch, kFindDriverPapers)
                          : FindDriverPaper(driverPapers, width, height, &turned);
  // Zero would read as no paper chosen, so a matching driver entry with that code is passed on as
  // a custom size.
  if (choice.code == 0) choice.code = kUserPaper;
  if (turned) choice.orientation = kLandscape;
  // A size of the user's own, when the driver takes one.
  if (choice.code == kUserPaper && ListedPaper(driverPapers, spec.paper)) {
    choice.userWidth = ThousandthsToUnits(width, kUnitTenthsMm);
    choice.userLength = ThousandthsToUnits(height, kUnitTenthsMm);
  }
  return choice;
}
