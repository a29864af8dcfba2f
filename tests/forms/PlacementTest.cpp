// A form's placement between pixels and dialog units.
#include "forms/datawindow/Placement.h"

#include <gtest/gtest.h>

#include "tests/designs/DesignCompare.h"

namespace {

TEST(PlacementTest, PixelsBecomeDialogUnitsOfTheBaseUnitsAndBack) {
  struct Case {
    DesignRect pixels;
    int baseX, baseY;
    DesignRect units;
    DesignRect back;
  } cases[] = {
      // Exact at the common base units of 8 x 16 pixels.
      {{100, 160, 400, 320}, 8, 16, {50, 80, 200, 160}, {100, 160, 400, 320}},
      // Halves round away from zero, as MulDiv rounds.
      {{7, 3, -7, -3}, 8, 16, {4, 2, -4, -2}, {8, 4, -8, -4}},
      // Other base units: 6 x 13.
      {{30, 26, 300, 130}, 6, 13, {20, 16, 200, 80}, {30, 26, 300, 130}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PixelsToDialogUnits(c.pixels, c.baseX, c.baseY) == c.units) << c.baseX;
    EXPECT_TRUE(DialogUnitsToPixels(c.units, c.baseX, c.baseY) == c.back) << c.baseX;
  }
}

}  // namespace
