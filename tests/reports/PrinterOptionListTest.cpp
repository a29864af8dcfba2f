// The entries of the printer option lists and the moves between positions
// and codes.
#include <gtest/gtest.h>

#include <vector>

#include "reports/output/PrinterOptionList.h"

namespace {

// A null driver selects the built-in entries.
TEST(PrinterOptionListTest, BuiltInEntries) {
  const std::vector<PrinterOption> sizes = PrinterOptionEntries(kOptionPaperSize, nullptr);
  // 41 codes without D and E size sheets (taller than 30 inches), then Custom Size.
  ASSERT_EQ(40u, sizes.size());
  EXPECT_EQ(1, sizes.front().code);
  EXPECT_EQ("Custom Size", sizes.back().name);
  EXPECT_EQ(kUserPaper, sizes.back().code);
  // Dropping 25 and 26 from the 41 codes leaves 39, and Custom Size makes the 40 counted above.
  for (const PrinterOption& entry : sizes) {
    EXPECT_NE(25, entry.code);
    EXPECT_NE(26, entry.code);
  }
  const std::vector<PrinterOption> envelopes = PrinterOptionEntries(kOptionEnvelopeSize, nullptr);
  ASSERT_EQ(18u, envelopes.size());
  EXPECT_EQ(19, envelopes.front().code);
  EXPECT_EQ("Custom Size", envelopes.back().name);
  const std::vector<PrinterOption> bins = PrinterOptionEntries(kOptionPaperSource, nullptr);
  ASSERT_EQ(9u, bins.size());
  EXPECT_EQ("Default", bins.front().name);
  EXPECT_EQ("Upper Tray", bins[1].name);
  EXPECT_EQ("Tractor Feed", bins.back().name);
}

TEST(PrinterOptionListTest, DriverEntries) {
  DriverOptions driver;
  // Codes and names are parallel lists: the name at a position belongs to the code at the same
  // position.
  driver.binCodes = {7, 4};
  driver.binNames = {"Automatic", "Manual Feed"};
  // The driver's own order and names; a paper taller than 30 inches and a
  // code outside the table (height 0) as drivers may list them.
  driver.papers = {{9, 2100, 2970}, {26, 8636, 11176}, {300, 1000, 1000}, {20, 1048, 2413}};
  driver.paperNames = {"A4", "E", "Own", "Env10"};
  // Code 26 is 1117.6 mm tall, over the 762 mm that 30 inches make, and drops out; the three
  // others and the added Custom Size give four. Code 300 stays although the built-in table doesn't
  // know it.
  const std::vector<PrinterOption> sizes = PrinterOptionEntries(kOptionPaperSize, &driver);
  ASSERT_EQ(4u, sizes.size());
  EXPECT_EQ("A4", sizes[0].name);
  EXPECT_EQ("Own", sizes[1].name);
  EXPECT_EQ("Env10", sizes[2].name);
  EXPECT_EQ("Custom Size", sizes[3].name);
  // Of the driver's four papers only code 20 counts as an envelope, so the list is that one and
  // Custom Size.
  const std::vector<PrinterOption> envelopes = PrinterOptionEntries(kOptionEnvelopeSize, &driver);
  ASSERT_EQ(2u, envelopes.size());
  EXPECT_EQ(20, envelopes[0].code);
  // Default is put before the driver's two bins, which moves Manual Feed to position 2.
  const std::vector<PrinterOption> bins = PrinterOptionEntries(kOptionPaperSource, &driver);
  ASSERT_EQ(3u, bins.size());
  EXPECT_EQ("Manual Feed", bins[2].name);
  // A driver that lists no papers leaves Custom Size alone.
  const DriverOptions empty;
  EXPECT_EQ(1u, PrinterOptionEntries(kOptionPaperSize, &empty).size());
}

TEST(PrinterOptionListTest, CodesAndPositions) {
  const std::vector<PrinterOption> sizes = PrinterOptionEntries(kOptionPaperSize, nullptr);
  const int custom = PrinterOptionIndex(sizes, kOptionPaperSize, kUserPaper);
  EXPECT_EQ(static_cast<int>(sizes.size()) - 1, custom);
  EXPECT_EQ(0, PrinterOptionCode(sizes, kOptionPaperSize, custom)) << "a size of one's own reads as 0";
  // Code 25 isn't in the list, and a paper size that isn't listed selects the last entry, Custom
  // Size.
  EXPECT_EQ(static_cast<int>(sizes.size()) - 1, PrinterOptionIndex(sizes, kOptionPaperSize, 25));
  // A listed code survives the way to its position and back.
  EXPECT_EQ(5, PrinterOptionCode(sizes, kOptionPaperSize, PrinterOptionIndex(sizes, kOptionPaperSize, 5)));
  DriverOptions driver;
  driver.binCodes = {7};
  driver.binNames = {"Automatic"};
  const std::vector<PrinterOption> bins = PrinterOptionEntries(kOptionPaperSource, &driver);
  EXPECT_EQ(0, PrinterOptionIndex(bins, kOptionPaperSource, 4)) << "a bin the driver lacks selects Default";
  const std::vector<PrinterOption> sides = PrinterOptionEntries(kOptionOrientation, nullptr);
  EXPECT_EQ(1, PrinterOptionCode(sides, kOptionOrientation, -1)) << "nothing selected reads as portrait";
  // An empty list has no entry to fall back on, so the position is -1 instead of that of Custom
  // Size.
  EXPECT_EQ(-1, PrinterOptionIndex({}, kOptionPaperSize, 1));
  EXPECT_STREQ("Paper Source", PrinterOptionKindName(kOptionPaperSource));
}

}  // namespace
