// A form's scroll range and the scrolling that brings a control into view.
#include "forms/datawindow/FormScrolling.h"

#include <gtest/gtest.h>

namespace {

TEST(FormScrollingTest, RangeShowsTheFarthestControl) {
  struct Case {
    int extent, size, unit, range;
  } cases[] = {
      {300, 400, 10, 0}, {400, 400, 10, 0}, {401, 400, 10, 1}, {455, 400, 10, 6}, {460, 400, 10, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ScrollRange(c.extent, c.size, c.unit), c.range) << c.extent;
}

TEST(FormScrollingTest, ScrollingBringsAControlIntoView) {
  struct Case {
    const char* what;
    int low, high, position, unit, size;
    int result;
  } cases[] = {
      {"visible, deep in the form", 350, 370, 20, 16, 200, 20},
      // Whole units, rounding away from zero.
      {"cut at the far edge", 190, 210, 0, 16, 200, 1},
      {"beyond the far edge", 300, 330, 0, 16, 200, 9},
      {"before the start", 100, 120, 10, 16, 200, 6},
      {"just before the start", 159, 170, 10, 16, 200, 9},
      // Shows already and would from the form's start as well: back to 0.
      {"near the top of a scrolled form", 40, 60, 2, 16, 200, 0},
      {"already at the start", 10, 20, 0, 16, 200, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollToShow(c.low, c.high, c.position, c.unit, c.size), c.result) << c.what;
}

}  // namespace
