// Grab handles, the sizing outline and its clamps, the move clamp at the
// form's origin and the arrow-key nudges.
#include "formdesign/designmode/DesignGeometry.h"

#include <gtest/gtest.h>

namespace {

const HandleMetrics kFrame{4, 4};  // frame width 4, height 4 (+1 for handles)

void ExpectRect(const PixelRect& r, int l, int t, int rr, int b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

TEST(DesignGeometryTest, PointsNearTheEdgesAreHandlesBeforeTheInside) {
  const PixelRect outer{100, 50, 200, 80};
  struct Case {
    int x, y, zone;
  } cases[] = {
      {96, 46, kZoneTopLeft},   // 4 outside the corner
      {103, 54, kZoneTopLeft},  // last pixel inside (left + fx - 1, top + fy)
      {104, 46, kZoneTop},         {195, 46, kZoneTop},        {196, 50, kZoneTopRight},
      {203, 54, kZoneTopRight},    {96, 55, kZoneLeft},        {96, 74, kZoneLeft},
      {203, 60, kZoneRight},       {100, 75, kZoneBottomLeft}, {150, 83, kZoneBottom},
      {203, 83, kZoneBottomRight}, {104, 55, kZoneInside},     {195, 74, kZoneInside},
      {95, 60, kZoneNone},   // 5 outside
      {150, 84, kZoneNone},  // bottom handle ends 4 below
      {150, 45, kZoneNone},        {204, 60, kZoneNone},
  };
  for (const Case& c : cases) EXPECT_EQ(HitTestMarks(outer, c.x, c.y, kFrame), c.zone) << c.x << "," << c.y;
}

TEST(DesignGeometryTest, ATinyControlIsAllHandles) {
  // Handles overlap on a control smaller than two frames; the corners come
  // first, so the top-left corner claims the middle.
  const PixelRect outer{10, 10, 14, 14};
  EXPECT_EQ(HitTestMarks(outer, 12, 12, kFrame), kZoneTopLeft);
  EXPECT_EQ(HitTestMarks(outer, 13, 16, kFrame), kZoneBottomLeft);
}

TEST(DesignGeometryTest, HandlesMoveTheirEdgesAndStopOnePixelShort) {
  // A control without a title: outer and control rectangle are the same.
  const PixelRect box{100, 50, 200, 80};
  struct Case {
    const char* what;
    int zone, dx, dy;
    int l, t, r, b;
  } cases[] = {
      {"right wider", kZoneRight, 30, 99, 100, 50, 230, 80},
      {"left narrower", kZoneLeft, 20, 99, 120, 50, 200, 80},
      {"top up", kZoneTop, 99, -10, 100, 40, 200, 80},
      {"bottom down", kZoneBottom, 99, 7, 100, 50, 200, 87},
      {"bottom-right both", kZoneBottomRight, -50, -10, 100, 50, 150, 70},
      {"top-left both", kZoneTopLeft, -5, -5, 95, 45, 200, 80},
      {"top-right", kZoneTopRight, 5, 5, 100, 55, 205, 80},
      {"bottom-left", kZoneBottomLeft, 5, 5, 105, 50, 200, 85},
      {"left past the right edge", kZoneLeft, 500, 0, 199, 50, 200, 80},
      {"right past the left edge", kZoneRight, -500, 0, 100, 50, 101, 80},
      {"top past the bottom", kZoneTop, 0, 31, 100, 79, 200, 80},
      {"bottom past the top", kZoneBottom, 0, -30, 100, 50, 200, 51},
      {"corner past both", kZoneBottomRight, -300, -300, 100, 50, 101, 51},
      {"inside moves nothing", kZoneInside, 10, 10, 100, 50, 200, 80},
  };
  for (const Case& c : cases) {
    SizingOutline out = SizeOutline(box, box, c.zone, c.dx, c.dy);
    SCOPED_TRACE(c.what);
    ExpectRect(out.outer, c.l, c.t, c.r, c.b);
    ExpectRect(out.control, c.l, c.t, c.r, c.b);
  }
}

TEST(DesignGeometryTest, SizingKeepsAPixelOfTheControlBesideItsTitle) {
  // Regression: clamping only the outline to one pixel let a control whose
  // title stands to its left (or above it) be sized to a negative width:
  // the outline kept a pixel while the control's own edges crossed.
  const PixelRect control{160, 50, 200, 70};
  const PixelRect titledLeft{100, 50, 200, 70};  // 60-pixel title on the left
  SizingOutline left = SizeOutline(titledLeft, control, kZoneLeft, 500, 0);
  ExpectRect(left.control, 199, 50, 200, 70);
  ExpectRect(left.outer, 139, 50, 200, 70);
  SizingOutline right = SizeOutline(titledLeft, control, kZoneRight, -500, 0);
  ExpectRect(right.control, 160, 50, 161, 70);
  ExpectRect(right.outer, 100, 50, 161, 70);

  const PixelRect titledAbove{160, 30, 200, 70};  // 20-pixel title above
  SizingOutline down = SizeOutline(titledAbove, control, kZoneTop, 0, 100);
  ExpectRect(down.control, 160, 69, 200, 70);
  SizingOutline up = SizeOutline(titledAbove, control, kZoneBottom, 0, -100);
  ExpectRect(up.control, 160, 50, 200, 51);
  ExpectRect(up.outer, 160, 30, 200, 51);
}

TEST(DesignGeometryTest, MovingStopsWhereTheFirstTitleReachesTheOrigin) {
  struct Case {
    const char* what;
    int scrollX, scrollY, dx, dy, wantX, wantY;
  } cases[] = {
      {"free move", 0, 0, 10, 5, 10, 5},
      {"leftmost title reaches x 0", 0, 0, -100, 0, -20, 0},
      {"topmost reaches y 0", 0, 0, 0, -100, 0, -15},
      {"scrolled form counts its offset", 30, 10, -100, -100, -50, -25},
      {"both at once", 0, 0, -21, -16, -20, -15},
  };
  // The title of the first starts at 20; the second is higher up.
  const std::vector<PixelRect> outers{{20, 40, 80, 60}, {50, 15, 90, 30}};
  for (const Case& c : cases) {
    int dx = c.dx, dy = c.dy;
    ClampMoveOffset(outers, c.scrollX, c.scrollY, &dx, &dy);
    EXPECT_EQ(dx, c.wantX) << c.what;
    EXPECT_EQ(dy, c.wantY) << c.what;
  }
  // The outline drawn for the clamped move of both.
  int dx = -100, dy = -100;
  ClampMoveOffset(outers, 0, 0, &dx, &dy);
  ExpectRect(MoveOutline(outers, dx, dy), 0, 0, 70, 45);
}

TEST(DesignGeometryTest, ArrowKeysNudgeWithinTheArea) {
  const PixelRect area{0, 0, 300, 200};
  struct Case {
    const char* what;
    PixelRect outer;
    std::vector<std::pair<int, bool>> keys;  // direction, Ctrl
    int dx, dy;
  } cases[] = {
      {"one pixel right", {50, 50, 80, 70}, {{kNudgeRight, false}}, 1, 0},
      {"Ctrl moves five", {50, 50, 80, 70}, {{kNudgeDown, true}, {kNudgeLeft, true}}, -5, 5},
      {"up and back", {50, 50, 80, 70}, {{kNudgeUp, false}, {kNudgeDown, false}}, 0, 0},
      // The first nudge starts from the selection area (2-pixel margin),
      // so a control at x 3 moves one pixel; after that the union of the
      // outer rectangles is limited, so it reaches 0.
      {"stops at the left edge",
       {3, 50, 30, 70},
       {{kNudgeLeft, true}, {kNudgeLeft, true}, {kNudgeLeft, false}},
       -3,
       0},
      {"stops 4 inside the right edge", {290, 50, 295, 70}, {{kNudgeRight, true}, {kNudgeRight, true}}, 6, 0},
      {"stops 4 inside the bottom", {50, 190, 60, 199}, {{kNudgeDown, true}, {kNudgeDown, true}}, 0, 6},
      {"a corner beyond the limit moves no further out", {300, 50, 310, 70}, {{kNudgeRight, false}}, 0, 0},
      {"but can come back", {300, 50, 310, 70}, {{kNudgeLeft, false}}, -1, 0},
  };
  for (const Case& c : cases) {
    KeyboardMove move;
    std::vector<PixelRect> outers{c.outer};
    for (auto key : c.keys) Nudge(&move, outers, key.first, key.second, area);
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(move.active);
    EXPECT_EQ(move.dx, c.dx);
    EXPECT_EQ(move.dy, c.dy);
    ExpectRect(move.outline, c.outer.left + c.dx, c.outer.top + c.dy, c.outer.right + c.dx,
               c.outer.bottom + c.dy);
  }
}

TEST(DesignGeometryTest, TheFirstNudgeStartsFromTheSelectionArea) {
  KeyboardMove move;
  std::vector<PixelRect> outers{{10, 10, 20, 20}, {40, 5, 50, 15}};
  Nudge(&move, outers, kNudgeRight, false, {0, 0, 300, 200});
  ExpectRect(move.startOutline, 8, 3, 52, 22);
  ExpectRect(move.outline, 11, 5, 51, 20);
}

TEST(DesignGeometryTest, RectangleHelpers) {
  EXPECT_TRUE(RectEmpty({5, 5, 5, 9}));
  ExpectRect(UnionRect({}, {1, 2, 3, 4}), 1, 2, 3, 4);
  ExpectRect(UnionRect({1, 2, 3, 4}, {0, 3, 2, 9}), 0, 2, 3, 9);
  EXPECT_TRUE(RectsMeet({0, 0, 10, 10}, {9, 9, 20, 20}));
  EXPECT_FALSE(RectsMeet({0, 0, 10, 10}, {10, 0, 20, 10}));  // touching edges share no pixel
  EXPECT_TRUE(RectEmpty(BoundingRect({}, 2)));
  ExpectRect(BoundingRect({{10, 10, 20, 20}, {30, 0, 40, 5}}, 1), 9, -1, 41, 21);
}

}  // namespace
