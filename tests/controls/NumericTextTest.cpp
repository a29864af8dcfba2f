// Scaled numbers as text: trimming, filtering, formatting and reading,
// including typed texts far longer than any 32-bit value.
#include "controls/numeric/NumericText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// TrimTrailingZeros edits its buffer in place, so the literal is copied into a writable string
// first. The answer is rebuilt from c_str() to end at the new terminator: for "12.500" the string
// object still has size 6, and returning it directly would not compare equal to "12.5".
std::string Trimmed(const char* text) {
  std::string copy = text;
  TrimTrailingZeros(&copy[0]);
  return copy.c_str();
}

std::string Filtered(const char* text) {
  std::string copy = text;
  FilterText(&copy[0]);
  return copy.c_str();
}

TEST(NumericTextTest, TrimTrailingZeros) {
  EXPECT_EQ(Trimmed("12.500"), "12.5");
  EXPECT_EQ(Trimmed("3.00"), "3");
  // Without a decimal point the zeros are part of the number and must stay.
  EXPECT_EQ(Trimmed("100"), "100");
  EXPECT_EQ(Trimmed("0.0"), "0");
  EXPECT_EQ(Trimmed("10.05"), "10.05");
  EXPECT_EQ(Trimmed(""), "");
}

TEST(NumericTextTest, FilterKeepsDigitsPointAndMinus) {
  EXPECT_EQ(Filtered("12a4"), "124");
  EXPECT_EQ(Filtered("1.50 in"), "1.50");
  EXPECT_EQ(Filtered("-3,5 %"), "-35");
  EXPECT_EQ(Filtered("abc"), "");
}

TEST(NumericTextTest, FormatScaled) {
  struct Case {
    int32_t value;
    int decimals;
    const char* text;
  } cases[] = {
      {150, 2, "1.50"},
      {1250, 2, "12.50"},
      {-7, 0, "-7"},
      {-5, 1, "-0.5"},
      {0, 3, "0.000"},
      {2147483647, 0, "2147483647"},
      {2147483647, 2, "21474836.47"},
      {INT32_MIN, 4, "-214748.3648"},
      {1234567, 7, "0.1234567"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatScaled(c.value, c.decimals), c.text);
}

// The text is read as a number times ten to the power of decimals, then rounded: "2.345" with 2
// decimals is 234.5 and gives 235. A minus after the first digit ends the reading, so "1-2" is 1.
// "21474836.48" with 2 decimals is 2147483648, one more than fits, and is refused.
TEST(NumericTextTest, ParseScaled) {
  struct Case {
    const char* text;
    int decimals;
    bool ok;
    int32_t value;
  } cases[] = {
      {"0.29", 2, true, 29},
      {"1.50", 2, true, 150},
      {"12", 2, true, 1200},
      {"-7", 0, true, -7},
      {"-0.5", 0, true, -1},  // halves away from zero
      {"2.345", 2, true, 235},
      {"2.344", 2, true, 234},
      {".5", 1, true, 5},
      {"", 2, true, 0},  // nothing readable is 0
      {"-", 0, true, 0},
      {"1-2", 0, true, 1},
      {"2147483647", 0, true, 2147483647},
      {"-2147483648", 0, true, INT32_MIN},
      {"2147483648", 0, false, 0},
      {"21474836.48", 2, false, 0},
      {"9999999999999999999999999999", 0, false, 0},  // a long typed number
      {"1", 12, false, 0},
      {"0.1234567", 7, true, 1234567},
  };
  for (const Case& c : cases) {
    // The preset differs from every expected value, so a success that stores nothing is noticed.
    int32_t value = -99;
    bool ok = ParseScaled(c.text, c.decimals, &value);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(NumericTextTest, RealConversionsAreExactToSevenDigits) {
  int32_t value = 0;
  for (int32_t v : {1234567, -9999999, 1, 29, 150}) {
    for (int decimals : {0, 2, 4}) {
      ASSERT_TRUE(RealToScaled(ScaledToReal(v, decimals), decimals, &value));
      EXPECT_EQ(value, v);
    }
  }
  // In binary 0.29 * 100 comes out just under 29, so cutting off the fraction would give 28.
  EXPECT_TRUE(RealToScaled(0.29, 2, &value));
  EXPECT_EQ(value, 29);
  EXPECT_FALSE(RealToScaled(1e12, 0, &value));
  // Infinity has to be refused before any conversion, because turning it into an integer is
  // undefined in C++.
  EXPECT_FALSE(RealToScaled(1.0 / 0.0, 0, &value));
}

}  // namespace
