/*
 * Checks the placement arithmetic on plain rectangles, without making a window: centring, moving a
 * rectangle back inside its bounds, and finding a corner that no open window occupies.
 */
#include "services/windows/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const Rect kDesktop{0, 0, 1024, 768};

TEST(WindowPlacementTest, CentringKeepsTheCornerAtLeastAtFive) {
  int left = 0, top = 0;
  // (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334.
  CenterOver(kDesktop, 200, 100, left, top);
  EXPECT_EQ(left, 412);
  EXPECT_EQ(top, 334);
  // Plain centring would give -488 and -116; both are raised to 5.
  CenterOver(kDesktop, 2000, 1000, left, top);
  EXPECT_EQ(left, 5);
  EXPECT_EQ(top, 5);
  // Bounds away from the origin add their own corner: 100 + 50 and 50 + 50.
  CenterOver(Rect{100, 50, 300, 250}, 100, 100, left, top);
  EXPECT_EQ(left, 150);
  EXPECT_EQ(top, 100);
  // The minimum also holds for a window that fits: the top would be (20 - 12) / 2 = 4.
  CenterOver(Rect{0, 0, 20, 20}, 10, 12, left, top);
  EXPECT_EQ(left, 5);
  EXPECT_EQ(top, 5);
}

TEST(WindowPlacementTest, KeepInsideMovesBackByTheExcess) {
  // The right edge is 1054 - 1024 = 30 too far, so left becomes 854 - 30 = 824.
  KeptInside kept = KeepInside(kDesktop, Rect{854, 100, 1054, 200});
  EXPECT_EQ(kept.left, 824);
  EXPECT_EQ(kept.top, 100);
  EXPECT_TRUE(kept.moved);
  EXPECT_TRUE(kept.fits);

  kept = KeepInside(kDesktop, Rect{-40, -10, 60, 90});
  EXPECT_EQ(kept.left, 0);
  EXPECT_EQ(kept.top, 0);
  EXPECT_TRUE(kept.fits);

  kept = KeepInside(kDesktop, Rect{10, 20, 110, 120});
  EXPECT_FALSE(kept.moved);
  EXPECT_TRUE(kept.fits);
}

TEST(WindowPlacementTest, AWindowLargerThanTheBoundsGoesToZeroAndDoesNotFit) {
  // The height of 850 exceeds 768, so only the top changes. Moved and fits are separate answers.
  KeptInside kept = KeepInside(kDesktop, Rect{100, 50, 300, 900});
  EXPECT_EQ(kept.left, 100);
  EXPECT_EQ(kept.top, 0);
  EXPECT_TRUE(kept.moved);
  EXPECT_FALSE(kept.fits);

  // Too wide, but already at 0: it does not fit and yet has not moved.
  kept = KeepInside(Rect{0, 0, 300, 200}, Rect{0, 0, 400, 100});
  EXPECT_EQ(kept.left, 0);
  EXPECT_FALSE(kept.moved);
  EXPECT_FALSE(kept.fits);
}

// Stored windows at the same corner opened exactly over each other.
TEST(WindowPlacementTest, AWindowAtTheCornerOfAnOpenOneStepsAsideLikeACascade) {
  struct Case {
    const char* what;
    std::vector<PlacePoint> taken;
    PlacePoint corner, result;
  } cases[] = {
      {"no window open", {}, {0, 0}, {0, 0}},
      {"another corner taken", {{20, 20}}, {0, 0}, {0, 0}},
      {"the corner taken", {{0, 0}}, {0, 0}, {24, 24}},
      {"a cascade of three", {{0, 0}, {24, 24}, {48, 48}}, {0, 0}, {72, 72}},
      {"a gap in the cascade", {{0, 0}, {48, 48}}, {0, 0}, {24, 24}},
      {"near but not on it", {{1, 0}}, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    // Each step adds 24 to both coordinates until no taken corner is equal. The first free place
    // wins, so a gap at 24,24 is used although 48,48 is taken.
    PlacePoint p = FreeCorner(c.taken, c.corner, 24);
    EXPECT_EQ(c.result.x, p.x) << c.what;
    EXPECT_EQ(c.result.y, p.y) << c.what;
  }
}

}  // namespace
