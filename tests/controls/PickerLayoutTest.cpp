/*
 * Checks the pure functions behind a two-list picker: which buttons are live, how a displayed name
 * becomes a lookup name, and where the divider between the lists lies and may go. The geometry
 * functions form a chain: DividerBetween derives the gap from two list rectangles, and MoveDivider
 * then changes that gap and both lists in place, so its test reuses the same rectangles from one
 * call to the next. The expected numbers rest on rectangles whose right and bottom edges are
 * exclusive.
 */
#include "controls/fieldlists/PickerLayout.h"

#include <gtest/gtest.h>

namespace {

// In these cases addAll depends only on whether the available list's last value is above zero. add
// needs all three flags of the available list, and remove all three flags of the selected one.
TEST(PickerLayout, ButtonsFollowSelectionFocusAndContents) {
  struct Case {
    PickerListState available, selected;
    bool add, insert, remove, addAll;
  } cases[] = {
      {{true, true, true, 3}, {true, false, false, 0}, true, false, false, true},
      {{true, true, false, 3}, {true, true, true, 2}, false, true, true, true},
      {{true, false, true, 0}, {true, true, false, 2}, false, false, false, false},
      {{false, false, false, 0}, {true, true, true, 1}, false, false, true, false},
      {{true, true, true, 1}, {false, false, false, 0}, true, false, false, true},
  };
  for (const Case& c : cases) {
    PickerButtonStates states = PickerButtons(c.available, c.selected);
    EXPECT_EQ(states.add, c.add);
    EXPECT_EQ(states.insert, c.insert);
    EXPECT_EQ(states.remove, c.remove);
    EXPECT_EQ(states.addAll, c.addAll);
  }
}

TEST(PickerLayout, StarredNamesAreLookedUpWithoutTheStar) {
  EXPECT_EQ(PickerLookupName("STATUS*", true), "STATUS");
  EXPECT_EQ(PickerLookupName("STATUS*", false), "STATUS*");
  EXPECT_EQ(PickerLookupName("CUST.NAME", true), "CUST.NAME");
  EXPECT_EQ(PickerLookupName("", true), "");
}

// The divider spans the gap along the split axis and takes the outer extent of both lists across
// it: tops 20 and 25 give 20, bottoms 220 and 215 give 220.
TEST(PickerLayout, TheDividerLiesBetweenTheLists) {
  Rect left{10, 20, 110, 220};
  Rect right{130, 25, 230, 215};
  Rect divider = DividerBetween(left, right, true);
  EXPECT_EQ(divider.left, 110);
  EXPECT_EQ(divider.right, 130);
  EXPECT_EQ(divider.top, 20);
  EXPECT_EQ(divider.bottom, 220);
  Rect upper{10, 20, 200, 100};
  Rect lower{10, 102, 200, 180};
  Rect stacked = DividerBetween(upper, lower, false);
  EXPECT_EQ(stacked.top, 100);
  EXPECT_EQ(stacked.bottom, 102);
  // A 2-pixel gap grows by one pixel on each side, 100..102 to 99..103, while the 20-pixel gap
  // above is left alone.
  Rect widened = WidenThinDivider(stacked, false);
  EXPECT_EQ(widened.top, 99);
  EXPECT_EQ(widened.bottom, 103);
  EXPECT_EQ(WidenThinDivider(divider, true).left, 110) << "wide enough";
  // The two minimum sizes are taken off the ends: 10 + 70 = 80 and 230 - 60 = 170.
  Rect range = LimitDragRange(Rect{10, 20, 230, 220}, true, 70, 60);
  EXPECT_EQ(range.left, 80);
  EXPECT_EQ(range.right, 170);
  EXPECT_EQ(range.top, 20);
}

// The new divider start is the pointer less the grab offset, 145 - 5 = 140, and the 20-pixel
// thickness is kept.
TEST(PickerLayout, ADividerDragMovesBothListsTogether) {
  Rect first{10, 20, 110, 220};
  Rect second{130, 20, 230, 220};
  Rect divider = DividerBetween(first, second, true);
  Rect range{80, 20, 170, 220};
  // Grabbed 5 pixels into the divider, released 30 pixels further right.
  EXPECT_TRUE(MoveDivider(divider, first, second, range, 145, 5, true));
  EXPECT_EQ(divider.left, 140);
  EXPECT_EQ(divider.right, 160);
  EXPECT_EQ(first.right, 140);
  EXPECT_EQ(second.left, 160);
  EXPECT_EQ(second.right, 230) << "the far edge stays";
  // Ending where it began moves nothing.
  EXPECT_FALSE(MoveDivider(divider, first, second, range, 145, 5, true));
  // A release far outside is held inside the range: no list turns inside out.
  EXPECT_TRUE(MoveDivider(divider, first, second, range, 900, 5, true));
  // The pointer is clamped before the grab offset comes off: the last position inside 80..170 is
  // 169, and 169 - 5 = 164. At the other end 80 - 5 = 75.
  EXPECT_EQ(divider.left, 164);
  EXPECT_GT(second.right, second.left);
  EXPECT_TRUE(MoveDivider(divider, first, second, range, -50, 5, true));
  EXPECT_EQ(first.right, 75);
  EXPECT_GT(first.right, first.left);
}

TEST(PickerLayout, StackedListsShareTheHeight) {
  Rect first{10, 20, 200, 100};
  Rect second{10, 110, 200, 200};
  Rect divider = DividerBetween(first, second, false);
  Rect range{10, 40, 200, 180};
  EXPECT_TRUE(MoveDivider(divider, first, second, range, 82, 2, false));
  EXPECT_EQ(first.bottom, 80);
  EXPECT_EQ(second.top, 90);
  EXPECT_EQ(second.bottom, 200);
}

}  // namespace
