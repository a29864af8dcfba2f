// Printer texts, the built-in paper and bin tables, unit conversions and the
// nearest paper of a size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/output/PrinterSpec.h"

namespace {

TEST(PrinterSpecTest, ParseDevice) {
  struct Case {
    const char* text;
    const char* device;
    const char* driver;
    const char* port;
  };
  // The device name ends at the first comma or equals sign and the driver at the next comma.
  // Everything after that is the port, further commas included, so "A,B,C,D" gives the port "C,D".
  // Parts that are missing come out empty.
  const std::vector<Case> cases = {
      {"Test Printer,wineps.drv,LPT1:", "Test Printer", "wineps.drv", "LPT1:"},
      {"Test Printer=wineps.drv,LPT1:", "Test Printer", "wineps.drv", "LPT1:"},
      {"Test Printer", "Test Printer", "", ""},
      {"Test Printer,wineps.drv", "Test Printer", "wineps.drv", ""},
      {"", "", "", ""},
      {"A,B,C,D", "A", "B", "C,D"},
  };
  for (const Case& c : cases) {
    PrinterSpec spec;
    spec.ParseDevice(c.text);
    EXPECT_EQ(c.device, spec.device) << c.text;
    EXPECT_EQ(c.driver, spec.driver) << c.text;
    EXPECT_EQ(c.port, spec.port) << c.text;
  }
}

TEST(PrinterSpecTest, BuiltInTables) {
  int w = -1, h = -1;
  PaperTable::PaperSize(41, kUnitThousandthsInch, &w, &h);
  EXPECT_EQ(8500, w);
  EXPECT_EQ(13000, h);
  // The codes on either side of the table, and a negative one. The variables still hold the size
  // of code 41 at the first of them, so a zero there must have been written by the call.
  for (int code : {0, 42, -1}) {
    PaperTable::PaperSize(code, kUnitThousandthsInch, &w, &h);
    EXPECT_EQ(0, w) << code;
    EXPECT_EQ(0, h) << code;
  }
  // 8.5 in are 215.9 mm, hence 2159 tenths.
  PaperTable::PaperSize(1, kUnitTenthsMm, &w, &h);
  EXPECT_EQ(2159, w);
  EXPECT_EQ(2794, h);
  EXPECT_STREQ("Custom Size", PaperTable::PaperName(50));
  EXPECT_STREQ("Envelope #10  (4 1/8 x 9 1/2 in)", PaperTable::PaperName(20));
  EXPECT_STREQ("Default", PaperTable::BinName(9));
  EXPECT_STREQ("Manual feed", PaperTable::BinName(4));
  EXPECT_TRUE(PaperTable::IsEnvelope(20));
  EXPECT_FALSE(PaperTable::IsEnvelope(1));
  // A code past the table's end is answered with false, like a listed paper that is no envelope.
  EXPECT_FALSE(PaperTable::IsEnvelope(42));
}

TEST(PrinterSpecTest, UnitConversions) {
  EXPECT_EQ(2159, ThousandthsToUnits(8500, kUnitTenthsMm));
  EXPECT_EQ(21590, ThousandthsToUnits(8500, kUnitHundredthsMm));
  // 8505 thousandths are 850.5 hundredths, and the result is 850, not 851.
  EXPECT_EQ(850, ThousandthsToUnits(8505, kUnitHundredthsInch));
  EXPECT_EQ(8505, ThousandthsToUnits(8505, 1));
  // The way back is exact here: 2159 * 1000 / 254 = 8500.
  EXPECT_EQ(8500, TenthsMmToUnits(2159, kUnitThousandthsInch));
  EXPECT_EQ(850, TenthsMmToUnits(2159, kUnitHundredthsInch));
  EXPECT_EQ(21590, TenthsMmToUnits(2159, kUnitHundredthsMm));
}

TEST(PrinterSpecTest, FindPaper) {
  struct Case {
    const char* title;
    int width;
    int height;
    int flags;
    int code;
  };
  // The driver lists A4 and Letter (tenths of a millimetre) and an envelope.
  const std::vector<PaperEntry> driver = {{9, 2100, 2970}, {1, 2159, 2794}, {20, 1048, 2413}};
  // Sizes are asked for in thousandths of an inch while the driver lists tenths of a millimetre.
  // The plain search accepts a paper 50 thousandths off and refuses one 100 off; among the
  // driver's papers 30 off is already too much. The flags are bits and can be combined, as the
  // last case does.
  const std::vector<Case> cases = {
      {"Letter is the first match", 8500, 11000, 0, 1},
      {"within the tolerance", 8550, 11050, 0, 1},
      {"outside it", 8600, 11000, 0, kUserPaper},
      {"A4 by its size", 8270, 11690, 0, 9},
      {"envelopes only skip Letter", 8500, 11000, kFindEnvelopesOnly, kUserPaper},
      {"an envelope size", 4125, 9500, kFindEnvelopesOnly, 20},
      {"the driver's Letter", 8500, 11000, kFindDriverPapers, 1},
      {"the driver's tolerance is 25", 8530, 11000, kFindDriverPapers, kUserPaper},
      {"the driver's envelope", 4125, 9500, kFindDriverPapers | kFindEnvelopesOnly, 20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.code, PaperTable::FindPaper(driver, c.width, c.height, kUnitThousandthsInch, c.flags))
        << c.title;
}

// Regression: an envelope laid out lying (9.5 in across, 4.125 in down)
// matched no paper of a driver listing its envelope upright, so it went to
// the printer as a custom size and printed upright on the driver's default
// paper.
TEST(PrinterSpecTest, ChoosePaper) {
  struct Case {
    const char* title;
    int paper;
    int orientation;
    int width;
    int height;
    // In the order code, orientation, user width and user length, the last two in tenths of a
    // millimetre, unlike the width and height above.
    PaperChoice choice;
  };
  // Letter, the #10 envelope upright, and a size of the user's own.
  const std::vector<PaperEntry> driver = {{1, 2159, 2794}, {20, 1048, 2413}, {kUserPaper, 0, 0}};
  // Leaves out the last entry, so kUserPaper has to stay at the end of the list above.
  const std::vector<PaperEntry> noUserSize(driver.begin(), driver.end() - 1);
  // A stored paper that the driver lists wins over the size. Otherwise the size is looked up, and
  // a match that fits only when turned makes the page landscape: 9500 x 4125 finds the envelope of
  // 4125 x 9500. User sizes are filled in only when the stored paper is kUserPaper: 6000 x 4000
  // gives 1524 x 1016, and in landscape the two are exchanged, since they describe the upright
  // sheet.
  const std::vector<Case> cases = {
      {"Letter upright", 0, kPortrait, 8500, 11000, {1, kPortrait, 0, 0}},
      {"Letter across", 0, kLandscape, 11000, 8500, {1, kLandscape, 0, 0}},
      {"the envelope lying turns the page", 0, kPortrait, 9500, 4125, {20, kLandscape, 0, 0}},
      {"... from a size of the user's own too", kUserPaper, kPortrait, 9500, 4125, {20, kLandscape, 0, 0}},
      {"the envelope standing as set up", 0, kPortrait, 4125, 9500, {20, kPortrait, 0, 0}},
      {"landscape chosen for a standing page stays so",
       0,
       kLandscape,
       4125,
       9500,
       {kUserPaper, kLandscape, 0, 0}},
      {"... with its stored paper too", 1, kLandscape, 8500, 11000, {1, kLandscape, 0, 0}},
      {"a setup without orientation lying", 0, 0, 9500, 4125, {20, kLandscape, 0, 0}},
      {"the stored paper wins over the size", 1, kPortrait, 4125, 9500, {1, kPortrait, 0, 0}},
      {"the stored envelope, laid out lying", 20, kPortrait, 9500, 4125, {20, kLandscape, 0, 0}},
      {"the stored envelope without a size", 20, kPortrait, 0, 0, {20, kPortrait, 0, 0}},
      {"no paper and no size", 0, kPortrait, 0, 4125, {0, kPortrait, 0, 0}},
      {"a paper the driver lacks goes by the size", 9, kPortrait, 8500, 11000, {1, kPortrait, 0, 0}},
      {"a size of the user's own", kUserPaper, kPortrait, 6000, 4000, {kUserPaper, kPortrait, 1524, 1016}},
      {"... given upright in landscape",
       kUserPaper,
       kLandscape,
       6000,
       4000,
       {kUserPaper, kLandscape, 1016, 1524}},
      {"no size of its own unasked", 0, kPortrait, 6000, 4000, {kUserPaper, kPortrait, 0, 0}},
  };
  for (const Case& c : cases) {
    PrinterSpec spec;
    spec.paper = c.paper;
    spec.orientation = c.orientation;
    spec.width = c.width;
    spec.height = c.height;
    const PaperChoice got = PaperTable::ChoosePaper(driver, spec);
    EXPECT_EQ(c.choice.code, got.code) << c.title;
    EXPECT_EQ(c.choice.orientation, got.orientation) << c.title;
    EXPECT_EQ(c.choice.userWidth, got.userWidth) << c.title;
    EXPECT_EQ(c.choice.userLength, got.userLength) << c.title;
  }
  // The same size that yields 1524 x 1016 above, now with a driver whose list has no kUserPaper
  // entry.
  PrinterSpec custom;
  custom.paper = kUserPaper;
  custom.orientation = kPortrait;
  custom.width = 6000;
  custom.height = 4000;
  EXPECT_EQ(0, PaperTable::ChoosePaper(noUserSize, custom).userWidth)
      << "a driver without sizes of the user's own is given none";
}

TEST(PrinterSpecTest, FindDriverPaperTurnsASizeThatFitsOnlyAcross) {
  const std::vector<PaperEntry> driver = {{1, 2159, 2794}, {20, 1048, 2413}};
  // Starts as true so that the first check shows the call writing false.
  bool turned = true;
  EXPECT_EQ(1, PaperTable::FindDriverPaper(driver, 8500, 11000, &turned));
  EXPECT_FALSE(turned);
  EXPECT_EQ(20, PaperTable::FindDriverPaper(driver, 9500, 4125, &turned));
  EXPECT_TRUE(turned);
  // 4000 is 125 thousandths short of the envelope's 4125, so neither way round fits; the flag left
  // true by the call before is cleared as well.
  EXPECT_EQ(kUserPaper, PaperTable::FindDriverPaper(driver, 9500, 4000, &turned));
  EXPECT_FALSE(turned);
  // The answer can be had without asking whether the paper was turned.
  EXPECT_EQ(20, PaperTable::FindDriverPaper(driver, 9500, 4125, nullptr));
}

}  // namespace
