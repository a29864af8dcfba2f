// The Report Layout dialog's checks of page size and margins.
#include <gtest/gtest.h>

#include <vector>

#include "reports/windows/PageLayoutChecks.h"

namespace {

// Sizes are in thousandths of an inch, so 8500 is 8.5 inches and 30000 is the 30-inch limit. Each
// row is checked on its own.
TEST(PageLayoutChecksTest, Cases) {
  struct Case {
    const char* title;
    PageLayoutValues values;  // width, height, left, top, right, bottom
    int message;
    // Which value is refused, or -1 together with message 0 when the layout is accepted.
    int value;
  };
  // Limits are tried on both sides: left 1000 and right 7500 just fill a width of 8500, while 7501
  // is refused. With a width of 500, left 1000 is blamed itself, before the right margin is.
  const std::vector<Case> cases = {
      {"letter with inch margins", {8500, 11000, 1000, 1000, 1000, 1000}, 0, -1},
      {"margins that meet across", {8500, 11000, 1000, 1000, 7500, 1000}, 0, -1},
      {"right margin past the left one", {8500, 11000, 1000, 1000, 7501, 1000}, 5020, kLayoutRight},
      {"left margin past the width", {500, 11000, 1000, 1000, 0, 1000}, 5019, kLayoutLeft},
      {"height above 30 inches", {8500, 30001, 0, 0, 0, 0}, 5018, kLayoutHeight},
      {"height of 30 inches", {8500, 30000, 0, 0, 0, 0}, 0, -1},
      {"negative width", {-1, 11000, 0, 0, 0, 0}, 5018, kLayoutWidth},
      {"a margin above 30 inches", {8500, 11000, 0, 30001, 0, 0}, 5017, kLayoutTop},
      {"margins that meet down", {8500, 11000, 0, 5000, 0, 6000}, 0, -1},
      // The vertical margins are checked as the horizontal ones are.
      {"top margin past the height", {8500, 11000, 0, 11001, 0, 0}, 5025, kLayoutTop},
      {"bottom margin past the top one", {8500, 11000, 0, 5000, 0, 6001}, 5026, kLayoutBottom},
  };
  for (const Case& c : cases) {
    const LayoutRefusal refusal = CheckPageLayout(c.values);
    EXPECT_EQ(c.message, refusal.message) << c.title;
    EXPECT_EQ(c.value, refusal.value) << c.title;
  }
}

}  // namespace
