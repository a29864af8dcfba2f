/*
 * Checks how the editor's options are read from a packed decimal number and a comma-separated
 * scale text, and how they are written back. Bad input is never refused: digits and percentages
 * are clamped, and scale entries that do not read fall back to 100.
 */
#include "reportdesign/editor/RepEditOptions.h"

#include <gtest/gtest.h>

namespace {

struct OptionsCase {
  long value;
  int showTabs, displayMode, showMargins, showBorders;
};

// The units digit is showTabs and the tens digit displayMode, up to 3, so 21 gives 1 and 2. A
// negative value clears all four, and digits above the thousands are ignored.
TEST(RepEditOptions, OptionsDigitsAreSplitAndClamped) {
  const OptionsCase cases[] = {
      {0, 0, 0, 0, 0},
      {1101, 1, 0, 1, 1},
      {30, 0, 3, 0, 0},
      {21, 1, 2, 0, 0},
      // Hand-edited values: each digit stays within its range.
      {9999, 1, 3, 1, 1},
      {70, 0, 3, 0, 0},
      {-1101, 0, 0, 0, 0},
      {51101, 1, 0, 1, 1},
  };
  for (const OptionsCase& c : cases) {
    RepEditOptions options;
    options.ReadOptions(c.value);
    EXPECT_EQ(options.showTabs, c.showTabs) << c.value;
    EXPECT_EQ(options.displayMode, c.displayMode) << c.value;
    EXPECT_EQ(options.showMargins, c.showMargins) << c.value;
    EXPECT_EQ(options.showBorders, c.showBorders) << c.value;
  }
}

TEST(RepEditOptions, OptionsValueReadsBackTheSameOptions) {
  RepEditOptions options;
  options.ReadOptions(1121);
  EXPECT_EQ(options.OptionsValue(), 1121);
}

struct ScaleCase {
  const char* text;
  int edit, page, preview;
};

// An entry counts only if all of it is a number: "12x" gives 100, not 12. An empty entry keeps its
// place, so the 70 in "50,,70" still goes to the third view.
TEST(RepEditOptions, ScaleTakesThreeNumbersInOrderWithinRange) {
  const ScaleCase cases[] = {
      {"", 100, 100, 100},
      {"50", 50, 100, 100},
      {"50,60,70", 50, 60, 70},
      {"50,60,70,80", 50, 60, 70},
      {"50,,70", 50, 100, 70},
      {" 40 , 150 ", 40, 150, 100},
      {"abc,60", 100, 60, 100},
      {"12x,60", 100, 60, 100},
      // Out of the magnification field's range: clamped, never taken as is.
      {"5,500,-20", 10, 200, 10},
  };
  for (const ScaleCase& c : cases) {
    RepEditOptions options;
    options.ReadScale(c.text);
    EXPECT_EQ(options.viewZoom[kEditView], c.edit) << c.text;
    EXPECT_EQ(options.viewZoom[kPageView], c.page) << c.text;
    EXPECT_EQ(options.viewZoom[kPreviewView], c.preview) << c.text;
  }
}

// The text must survive a round trip unchanged, in the order edit, page, preview.
TEST(RepEditOptions, ScaleTextIsWhatReadScaleTakes) {
  RepEditOptions options;
  options.ReadScale("30,120,80");
  EXPECT_EQ(options.ScaleText(), "30,120,80");
}

}  // namespace
