/*
 * Checks the conversion between whole numbers of thousandths and decimal text, in both directions.
 * Reading is lenient about stray characters but strict about the bounds.
 */
#include "base/Thousandths.h"

#include <gtest/gtest.h>

namespace {

TEST(ThousandthsTest, TextHasThreeDecimalsAndADigitBeforeThePoint) {
  EXPECT_EQ(ThousandthsToText(0), "0.000");
  EXPECT_EQ(ThousandthsToText(5), "0.005");
  EXPECT_EQ(ThousandthsToText(123), "0.123");
  EXPECT_EQ(ThousandthsToText(1234), "1.234");
  EXPECT_EQ(ThousandthsToText(12345), "12.345");
  EXPECT_EQ(ThousandthsToText(-5), "-0.005");
  EXPECT_EQ(ThousandthsToText(-1234), "-1.234");
}

struct ParseCase {
  const char* text;
  int decimals, min, max;
  bool accepted;
  int value;
};

// Other characters are skipped: " 1,0 in" reads as 10, and "abc" as 0, which the minimum then
// decides. Digits beyond the wanted decimals are cut, not rounded, so "1.2345" gives 1234. With
// one decimal, "8.5" gives 85.
const ParseCase kParseCases[] = {
    {"1.5", 3, 0, 31999, true, 1500},
    {"2", 3, 0, 31999, true, 2000},
    {"1.2345", 3, 0, 31999, true, 1234},
    {"32", 3, 0, 31999, false, 0},
    {"31.999", 3, 0, 31999, true, 31999},
    {"abc", 3, 0, 31999, true, 0},
    {"abc", 3, 1, 31999, false, 0},
    {" 1,0 in", 3, 0, 31999, true, 10000},
    {"1.2.3", 3, 0, 31999, true, 1230},
    {"8.5", 1, 0, 31999, true, 85},
    {"0.5", 3, 1000, 2000, false, 0},
    {"5", 0, 0, 31999, true, 5},
    // Used to overflow the number and could then be accepted.
    {"99999999999999999999", 3, 0, 31999, false, 0},
    {"4294967.296", 3, 0, 31999, false, 0},
};

TEST(ThousandthsTest, TypedTextReadsAsThousandthsWithinItsBounds) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(c.text);
    // The start value -77 lies outside the bounds used, so it shows that a refused text leaves the
    // output alone.
    int out = -77;
    EXPECT_EQ(TextToThousandths(c.text, out, c.decimals, c.min, c.max), c.accepted);
    EXPECT_EQ(out, c.accepted ? c.value : -77);
  }
  int out = 3;
  EXPECT_FALSE(TextToThousandths(nullptr, out, 3, 0, 100));
  EXPECT_EQ(out, 3);
}

}  // namespace
