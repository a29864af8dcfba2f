// Alignment, centring, equal spacing and equal sizing of selected controls.
#include "formdesign/designmode/DesignLayout.h"

#include <gtest/gtest.h>

#include "designs/ControlDesc.h"

namespace {

// Builds both rectangles from a position and size; the title widens only the outer one, to the
// left. Item(100, 10, 60, 20, 40) has a control from x 100 to 160 and an outer rectangle from 60
// to 160.
LayoutItem Item(int x, int y, int w, int h, int titleLeft = 0, int16_t kind = kControlEdit,
                uint32_t flags = 0) {
  LayoutItem item;
  item.rect = {x, y, x + w, y + h};
  item.outer = {x - titleLeft, y, x + w, y + h};
  item.kind = kind;
  item.flags = flags;
  return item;
}

// An expected place as position and size, in the same order as the arguments of Item, so that
// input and result rows can be compared directly.
struct Pos {
  int x, y, w, h;
};

void ExpectPlaced(const std::vector<PixelRect>& placed, const std::vector<Pos>& want) {
  // The size must be asserted first, because the loop indexes placed by the length of want. A
  // failure leaves only this helper; the calling test goes on with its next row.
  ASSERT_EQ(placed.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(placed[i].left, want[i].x) << "item " << i;
    EXPECT_EQ(placed[i].top, want[i].y) << "item " << i;
    EXPECT_EQ(placed[i].Width(), want[i].w) << "item " << i;
    EXPECT_EQ(placed[i].Height(), want[i].h) << "item " << i;
  }
}

const PixelRect kArea{0, 0, 400, 300};

TEST(DesignLayoutTest, AlignmentMovesEachControlToTheBoundsOfTheSelection) {
  // In selection order: a wide short one, a narrow tall one, a middling one.
  const std::vector<LayoutItem> three{Item(50, 20, 100, 20), Item(80, 60, 30, 41), Item(20, 110, 60, 25)};
  // The three together span x 20 to 150 and y 20 to 135. Right alignment therefore puts the second
  // at 150 - 30 = 120, and bottom alignment puts it at 135 - 41 = 94. Each edge command changes
  // one coordinate and leaves the other, and the sizes, alone.
  struct Case {
    int command;
    std::vector<Pos> want;
  } cases[] = {
      {kCmAlignLeft, {{20, 20, 100, 20}, {20, 60, 30, 41}, {20, 110, 60, 25}}},
      {kCmAlignRight, {{50, 20, 100, 20}, {120, 60, 30, 41}, {90, 110, 60, 25}}},
      {kCmAlignTop, {{50, 20, 100, 20}, {80, 20, 30, 41}, {20, 20, 60, 25}}},
      {kCmAlignBottom, {{50, 115, 100, 20}, {80, 94, 30, 41}, {20, 110, 60, 25}}},
      // Centres on the widest (the first, centre x 100): 100 - 15, 100 - 30.
      {kCmAlignCentres, {{50, 20, 100, 20}, {85, 60, 30, 41}, {70, 110, 60, 25}}},
      // Middles on the tallest (top 60, height 41): (41 - 20) / 2 = 10.
      {kCmAlignMiddles, {{50, 70, 100, 20}, {80, 60, 30, 41}, {20, 68, 60, 25}}},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> placed;
    ASSERT_TRUE(AlignItems(c.command, three, kArea, &placed)) << c.command;
    SCOPED_TRACE(c.command);
    ExpectPlaced(placed, c.want);
  }
}

TEST(DesignLayoutTest, CentreReferencesAreTheFirstAmongEquals) {
  // Two equally wide: the first in selection order is the reference, and
  // an odd difference rounds toward zero.
  const std::vector<LayoutItem> items{Item(10, 0, 40, 10), Item(100, 20, 40, 10), Item(0, 40, 43, 10)};
  std::vector<PixelRect> placed;
  // Both are 40 wide. Were the later one the reference, the first would move to x 100 instead of
  // the second moving to 10.
  ASSERT_TRUE(AlignItems(kCmAlignCentres, {items[0], items[1]}, kArea, &placed));
  ExpectPlaced(placed, {{10, 0, 40, 10}, {10, 20, 40, 10}});
  // placed still holds the two rectangles of the call before, so finding 11 at index 1 also shows
  // that the call replaces the contents rather than appending to them.
  ASSERT_TRUE(AlignItems(kCmAlignCentres, {items[0], Item(0, 40, 37, 10)}, kArea, &placed));
  EXPECT_EQ(placed[1].left, 11);  // 10 + 3 / 2
  ASSERT_TRUE(AlignItems(kCmAlignCentres, {items[2], items[0]}, kArea, &placed));
  EXPECT_EQ(placed[1].left, 1);  // 0 + 3 / 2
}

TEST(DesignLayoutTest, CentringInTheFormCentresTheOuterRectangles) {
  // One control with a 40-pixel title to its left: its outer rectangle,
  // title included, is what stands in the middle of the area.
  const std::vector<LayoutItem> one{Item(100, 10, 60, 20, 40)};
  // x and y are the control's own position, not that of the outer rectangle. The outer one is 40 +
  // 60 = 100 wide, so its left edge goes to (400 - 100) / 2 = 150 and the control stands 40
  // further right, at 190. A command for one direction keeps the other coordinate.
  struct Case {
    int command;
    int x, y;
  } cases[] = {
      {kCmCentreHorizontally, 40 + (400 - 100) / 2, 10},
      {kCmCentreVertically, 100, (300 - 20) / 2},
      {kCmCentreBoth, 190, 140},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> placed;
    ASSERT_TRUE(AlignItems(c.command, one, kArea, &placed));
    ExpectPlaced(placed, {{c.x, c.y, 60, 20}});
  }
  // Odd leftovers round toward zero; the group moves as one.
  std::vector<PixelRect> placed;
  // The group spans 30 by 40, so its corner goes to (101 - 30) / 2 = 35 and (101 - 40) / 2 = 30.
  // Both controls shift by that same offset, which takes the second from (20, 30) to (55, 60).
  ASSERT_TRUE(
      AlignItems(kCmCentreBoth, {Item(0, 0, 11, 11), Item(20, 30, 10, 10)}, {0, 0, 101, 101}, &placed));
  ExpectPlaced(placed, {{35, 30, 11, 11}, {55, 60, 10, 10}});
}

TEST(DesignLayoutTest, TooSmallASelectionChangesNothing) {
  std::vector<PixelRect> placed;
  const std::vector<LayoutItem> one{Item(1, 1, 5, 5)};
  // These commands line controls up with each other, so a single one is refused, while centring in
  // the form accepts one.
  for (int command :
       {kCmAlignLeft, kCmAlignTop, kCmAlignRight, kCmAlignBottom, kCmAlignMiddles, kCmAlignCentres})
    EXPECT_FALSE(AlignItems(command, one, kArea, &placed)) << command;
  EXPECT_FALSE(AlignItems(kCmCentreBoth, {}, kArea, &placed));
  EXPECT_FALSE(SpaceItems(kCmSpaceAcross, one, &placed));
  EXPECT_FALSE(ResizeItems(kCmGrowWidth, {}, &placed));
  EXPECT_FALSE(AlignItems(kCmSpaceAcross, one, kArea, &placed));  // not an alignment
  // Resizing, unlike aligning, accepts a single control; its own width is then the largest.
  EXPECT_TRUE(ResizeItems(kCmGrowWidth, one, &placed));
}

TEST(DesignLayoutTest, SpacingSharesTheFreeSpaceWithTheRemainderFirst) {
  // The free space is the span of the selection less the sizes of its controls, shared among the
  // gaps. In the first row that is 80 - 30 = 50 over two gaps, so the middle control goes to 10 +
  // 25 = 35. When the sizes exceed the span the gap is 0, not negative: three controls 30 wide
  // within 50 pixels end up at 0, 30 and 60, reaching beyond the old right edge.
  struct Case {
    const char* what;
    int command;
    std::vector<LayoutItem> items;
    // Results stand in selection order even where the spacing went by position, so placed[i]
    // belongs to items[i].
    std::vector<Pos> want;
  } cases[] = {
      {"even gaps across",
       kCmSpaceAcross,
       {Item(0, 0, 10, 10), Item(15, 5, 10, 10), Item(70, 9, 10, 10)},
       {{0, 0, 10, 10}, {35, 5, 10, 10}, {70, 9, 10, 10}}},
      // Free space 80 - 40 = 40 over 3 gaps: 13 each, the first one more.
      {"remainder to the first gaps",
       kCmSpaceAcross,
       {Item(0, 0, 10, 10), Item(30, 0, 10, 10), Item(40, 0, 10, 10), Item(70, 0, 10, 10)},
       {{0, 0, 10, 10}, {24, 0, 10, 10}, {47, 0, 10, 10}, {70, 0, 10, 10}}},
      {"ordered by position, not by selection",
       kCmSpaceDown,
       {Item(0, 100, 10, 20), Item(5, 0, 10, 10), Item(9, 40, 10, 10)},
       {{0, 100, 10, 20}, {5, 0, 10, 10}, {9, 50, 10, 10}}},
      {"overlapping ones stand edge to edge",
       kCmSpaceAcross,
       {Item(20, 0, 30, 10), Item(0, 0, 30, 10), Item(10, 0, 30, 10)},
       {{60, 0, 30, 10}, {0, 0, 30, 10}, {30, 0, 30, 10}}},
      {"equal positions keep selection order",
       kCmSpaceDown,
       {Item(0, 10, 5, 20), Item(0, 10, 5, 20), Item(0, 100, 5, 20)},
       {{0, 10, 5, 20}, {0, 55, 5, 20}, {0, 100, 5, 20}}},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> placed;
    ASSERT_TRUE(SpaceItems(c.command, c.items, &placed)) << c.what;
    SCOPED_TRACE(c.what);
    ExpectPlaced(placed, c.want);
  }
}

TEST(DesignLayoutTest, SizingToTheLargestOrSmallestSparesLinesAndCheckBoxes) {
  const LayoutItem edit = Item(0, 0, 80, 20);
  const LayoutItem check = Item(0, 40, 60, 14, 0, kControlCheck);
  const LayoutItem wide = Item(0, 80, 120, 30);
  // The lines are frame controls told apart by their flags. Each has a thickness of 2, which must
  // survive a resize in that direction, while its length may change.
  const LayoutItem hline = Item(0, 120, 200, 2, 0, kControlFrame, kFrameHorizontalLine);
  const LayoutItem vline = Item(0, 130, 2, 90, 0, kControlFrame, kFrameVerticalLine);
  // Resizing keeps the left and top edges, so only w and h differ from the input. A check box is
  // spared from a new height but still counts when the target is found: its 14 is the smallest in
  // the shrink row, and the edit goes from 20 to 14.
  struct Case {
    const char* what;
    int command;
    std::vector<LayoutItem> items;
    std::vector<Pos> want;
  } cases[] = {
      {"grow widths", kCmGrowWidth, {edit, wide}, {{0, 0, 120, 20}, {0, 80, 120, 30}}},
      {"shrink widths", kCmShrinkWidth, {wide, edit}, {{0, 80, 80, 30}, {0, 0, 80, 20}}},
      {"grow heights", kCmGrowHeight, {edit, wide}, {{0, 0, 80, 30}, {0, 80, 120, 30}}},
      {"shrink heights", kCmShrinkHeight, {wide, edit}, {{0, 80, 120, 20}, {0, 0, 80, 20}}},
      {"a check box keeps its height", kCmGrowHeight, {check, wide}, {{0, 40, 60, 14}, {0, 80, 120, 30}}},
      {"but sets the others'", kCmShrinkHeight, {edit, check}, {{0, 0, 80, 14}, {0, 40, 60, 14}}},
      {"a vertical line keeps its width", kCmGrowWidth, {vline, edit}, {{0, 130, 2, 90}, {0, 0, 80, 20}}},
      {"a horizontal line keeps its height",
       kCmGrowHeight,
       {hline, edit},
       {{0, 120, 200, 2}, {0, 0, 80, 20}}},
      {"a horizontal line takes a width", kCmShrinkWidth, {hline, edit}, {{0, 120, 80, 2}, {0, 0, 80, 20}}},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> placed;
    ASSERT_TRUE(ResizeItems(c.command, c.items, &placed)) << c.what;
    SCOPED_TRACE(c.what);
    ExpectPlaced(placed, c.want);
  }
}

}  // namespace
