/*
 * Checks how a set of custom colours is read from and written to an INI section. Parse is tried
 * alone on complete, short, out-of-range and non-numeric text. Load and Save then work on a text
 * INI file in a temporary directory, where a colour without a usable key takes the combo model's
 * named colour of the same index. The save test ends with a round trip through a second object.
 */
#include "formdesign/CustomColors.h"

#include <gtest/gtest.h>

#include "formdesign/ColorComboModel.h"
#include "tests/base/TempDir.h"
#include "tests/services/TextIniFile.h"

namespace {

// Red is the low byte, so Rgb(1, 2, 3) is 0x030201. Nothing is masked: each argument must lie in 0
// to 255.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }
// Differs from every parsed result in the table, so a returned default cannot pass for a parsed
// colour.
constexpr uint32_t kFallback = Rgb(1, 2, 3);

TEST(CustomColorsTest, ValuesAreClampedAndNonNumbersGiveTheDefault) {
  struct Case {
    const char* value;
    uint32_t color;
  } cases[] = {
      {"10 20 30", Rgb(10, 20, 30)},
      {"  10   20 30  ", Rgb(10, 20, 30)},
      // Missing numbers are 0.
      {"10", Rgb(10, 0, 0)},
      {"10 20", Rgb(10, 20, 0)},
      // Out of range: clamped, never spilling into the next channel.
      {"300 -5 256", Rgb(255, 0, 255)},
      {"99999999999999999999 0 0", Rgb(255, 0, 0)},
      {"", kFallback},
      {"   ", kFallback},
      {"red green blue", kFallback},
      {"10 x 30", kFallback},
      {"10,20,30", kFallback},
      {"1.5 2 3", kFallback},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.color, CustomColors::Parse(c.value, kFallback)) << '"' << c.value << '"';
}

TEST(CustomColorsTest, LoadTakesEveryKeyAndDefaultsTheRest) {
  TempDir dir;
  TextIniFile ini(dir.File("TAVRIN.INI"));
  ini.Write("Custom Colors", "CC0", "1 2 3");
  ini.Write("Custom Colors", "CC5", "bad");
  ini.Write("Custom Colors", "CC15", "400 400 400");
  CustomColors colors;
  colors.Load(ini);
  EXPECT_EQ(Rgb(1, 2, 3), colors.At(0));
  EXPECT_EQ(ColorComboModel::NamedColor(1), colors.At(1));
  EXPECT_EQ(ColorComboModel::NamedColor(5), colors.At(5));
  EXPECT_EQ(Rgb(255, 255, 255), colors.At(15));
}

TEST(CustomColorsTest, SaveWritesChangedColoursAndRemovesDefaultOnes) {
  TempDir dir;
  TextIniFile ini(dir.File("TAVRIN.INI"));
  ini.Write("Custom Colors", "CC3", "7 7 7");
  CustomColors colors;
  colors.Save(ini);
  // Every colour at its default: nothing is kept, the stale key goes.
  EXPECT_EQ("", ini.Read("Custom Colors", "CC0"));
  EXPECT_EQ("", ini.Read("Custom Colors", "CC3"));
  colors.Colors()[0] = Rgb(10, 20, 30);
  colors.Save(ini);
  EXPECT_EQ("10 20 30", ini.Read("Custom Colors", "CC0"));
  // The equals sign keeps CC10 to CC15 from matching.
  EXPECT_EQ(std::string::npos, ini.Contents().find("CC1="));
  CustomColors again;
  again.Load(ini);
  EXPECT_EQ(Rgb(10, 20, 30), again.At(0));
  EXPECT_EQ(ColorComboModel::NamedColor(1), again.At(1));
}

}  // namespace
