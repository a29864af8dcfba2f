/*
 * Builds strips of buttons, gaps and controls in a PadModel and checks where the items lie, how
 * groups place them and how presses change them, all without a window. Items come from Button,
 * Control or MakeGap and go through InsertItem, which picks the position by the group's rules.
 * Clicks are simulated by a Press and a Release at the centre of an item's laid-out rectangle, and
 * the model remembers the pressed button between the two calls. The answers name items by index,
 * while SetItemState, SetItem and FindItem take ids.
 */
#include "controls/toolstrip/PadModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The defaults give a button in no group (-1), up and with a bitmap, which SetItem needs before it
// will change an item. The value field holds the button's state here, whereas in a gap it holds
// the width.
PadItem Button(int id, int group = -1, uint32_t flags = 0, int32_t state = kPadUp, unsigned bitmap = 2530) {
  PadItem item;
  item.id = id;
  item.bitmapId = bitmap;
  item.flags = flags;
  item.value = state;
  item.group = group;
  return item;
}

// A control brings its own size, and its height can make the row taller than the buttons, which
// are 20 high.
PadItem Control(int id, int width, int height, int group = -1) {
  PadItem item;
  item.id = id;
  item.flags = CPI_CONTROL | CPI_OWNED;
  item.controlWidth = width;
  item.controlHeight = height;
  item.group = group;
  return item;
}

std::vector<int> Ids(const PadModel& pad) {
  std::vector<int> ids;
  for (const PadItem& item : pad.Items()) ids.push_back(item.id);
  return ids;
}

// The centre of item `index` in window coordinates with no offsets.
int CenterX(const PadModel& pad, int index) {
  return (pad.Item(index).rect.left + pad.Item(index).rect.right) / 2;
}
int CenterY(const PadModel& pad, int index) {
  return (pad.Item(index).rect.top + pad.Item(index).rect.bottom) / 2;
}

// Presses and releases item `index` where it lies.
PadRelease Click(PadModel& pad, int index) {
  // Both offsets are 0, so the centre taken from the item's rectangle can be used as the window
  // point unchanged.
  pad.Press(CenterX(pad, index), CenterY(pad, index), 0, 0);
  return pad.Release(CenterX(pad, index), CenterY(pad, index), 0, 0);
}

TEST(PadModelLayout, ButtonsGapsAndControlsRunLeftToRightFromFive) {
  PadModel pad;
  pad.InsertItem(Button(301), -1);
  // The arguments are width, group and id. A width of 0 stands for the standard 5 pixels, and an
  // id of -1 asks for the next free number.
  pad.InsertItem(pad.MakeGap(0, -1, -1), -1);
  pad.InsertItem(Button(302), -1);
  pad.InsertItem(pad.MakeGap(10, -1, -1), -1);
  pad.InsertItem(Control(2300, 80, 24), -1);
  ASSERT_EQ(pad.Count(), 5);
  // A button is 25 wide, so the edges add up as 5 + 25 = 30, the standard gap to 35, the second
  // button to 60, the gap of 10 to 70 and the control of 80 to 150.
  const int lefts[] = {5, 30, 35, 60, 70};
  const int rights[] = {30, 35, 60, 70, 150};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pad.Item(i).rect.left, lefts[i]) << i;
    EXPECT_EQ(pad.Item(i).rect.right, rights[i]) << i;
  }
  EXPECT_EQ(pad.Extent(), 150);
}

TEST(PadModelLayout, LowerItemsAreCentredOnTheTallest) {
  // A 20-high button beside a 24-high control sits 2 pixels lower.
  PadModel pad;
  pad.InsertItem(Button(1), -1);
  // The taller control goes in after the button, so the button's top depends on an item added
  // later.
  pad.InsertItem(Control(2, 40, 24), -1);
  EXPECT_EQ(pad.Item(0).rect.top - pad.Item(1).rect.top, 2);
  EXPECT_EQ(pad.Item(0).rect.Height(), 20);
  EXPECT_EQ(pad.Item(1).rect.Height(), 24);
}

TEST(PadModelLayout, GapIdsCountFromOneAndGivenIdsAreKept) {
  PadModel pad;
  PadItem first = pad.MakeGap(0, 0, -1);
  // A given id does not use up a number: the next automatic gap still gets 2.
  PadItem given = pad.MakeGap(7, 0, 44);
  PadItem second = pad.MakeGap(0, 0, -1);
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(first.value, 5);
  EXPECT_EQ(given.id, 44);
  EXPECT_EQ(given.value, 7);
  EXPECT_EQ(second.id, 2);
}

TEST(PadModelLayout, FixedGroupStartsAtItsPositionAndAGroupChangeStartsAtTheRightmostEdge) {
  PadModel pad;
  pad.AddGroup(0, CPI_FIXEDX | CPI_KEEPGROUP, 0);
  pad.AddGroup(5, CPI_FIXEDX, 200);
  pad.InsertItem(pad.MakeGap(0, 0, -1), -1);
  pad.InsertItem(Button(319, 0), -1);
  pad.InsertItem(Button(320, 5), -1);
  // Group 7 has no fixed position, so its button starts at the rightmost edge so far: 200 + 25 =
  // 225.
  pad.InsertItem(Button(321, 7), -1);
  EXPECT_EQ(pad.Item(0).rect.left, 0);  // the fixed group's x, not the margin
  EXPECT_EQ(pad.Item(1).rect.left, 5);
  EXPECT_EQ(pad.Item(2).rect.left, 200);
  EXPECT_EQ(pad.Item(3).rect.left, 225);
}

TEST(PadModelPlacement, GroupRulesPlaceNewItems) {
  // Group 0 keeps its items together; group 1 follows group 0 and keeps
  // its own together; group 2 follows group 1.
  PadModel pad;
  pad.AddGroup(0, CPI_FIXEDX | CPI_KEEPGROUP, 0);
  // The third argument depends on the flags: with CPI_FIXEDX it is the x position, with
  // CPI_AFTERGROUP the id of the group to follow.
  pad.AddGroup(1, CPI_KEEPGROUP | CPI_AFTERGROUP, 0);
  pad.AddGroup(2, CPI_KEEPGROUP | CPI_AFTERGROUP, 1);
  pad.InsertItem(Button(10, 0), -1);
  pad.InsertItem(Button(20, 1), -1);
  pad.InsertItem(Button(30, 2), -1);
  pad.InsertItem(Button(11, 0), -1);  // before group 1's buttons
  pad.InsertItem(Button(21, 1), -1);  // before group 2's
  pad.InsertItem(Button(22, 1), 0);   // after-group: the position is ignored
  pad.InsertItem(Button(31, 2), -1);  // at the end
  pad.InsertItem(Button(99), 1);      // no group: at the position
  pad.InsertItem(Button(98), 50);     // no group, past the end: appended
  // The three groups first give 10, 20, 30. Then 11 goes behind 10, 21 behind 20, 22 behind 21
  // despite its position 0, and 31 behind 30. Item 99 has no group and may split group 0's run at
  // index 1, while 98 lands at the end because 50 is past the last item.
  EXPECT_EQ(Ids(pad), (std::vector<int>{10, 99, 11, 20, 21, 22, 30, 31, 98}));
}

TEST(PadModelPlacement, AMissingGroupIsMadeAndGroupFlagsAreAddedToTheItem) {
  PadModel pad;
  pad.AddGroup(4, CPI_RADIO, 0);
  pad.InsertItem(Button(1, 4), -1);
  pad.InsertItem(Button(2, 9), -1);
  // The button was made with flags 0, so CPI_RADIO can only have come from its group.
  EXPECT_NE(pad.Item(0).flags & CPI_RADIO, 0u);
  EXPECT_GE(pad.FindGroup(9), 0);
  // FindGroup answers an index, not the id, and Group takes that index. The group made on the fly
  // has no flags.
  EXPECT_EQ(pad.Group(pad.FindGroup(9)).flags, 0u);
  // A group id can be added only once; the second attempt answers -1 whatever its flags.
  EXPECT_EQ(pad.AddGroup(4, 0, 0), -1);
}

TEST(PadModelPlacement, FixedGroupWithoutARunGoesBeforeTheFirstItemBeyondItsX) {
  PadModel pad;
  // Position 40 falls inside button 2, which starts at 30. The first item starting beyond 40 is
  // button 3 at 55, so the new button goes in front of that one.
  pad.AddGroup(3, CPI_FIXEDX, 40);
  pad.InsertItem(Button(1), -1);  // 5..30
  pad.InsertItem(Button(2), -1);  // 30..55
  pad.InsertItem(Button(3), -1);  // 55..80
  pad.InsertItem(Button(7, 3), -1);
  EXPECT_EQ(Ids(pad), (std::vector<int>{1, 2, 7, 3}));
}

TEST(PadModelState, ToggleClickedTwiceIsUpAgainAndNotifiesTwice) {
  PadModel pad;
  pad.InsertItem(Button(5, -1, CPI_TOGGLE), -1);
  PadRelease first = Click(pad, 0);
  EXPECT_TRUE(first.notify);
  EXPECT_EQ(pad.Item(0).value, kPadDown);
  // Going up again is reported just like going down.
  PadRelease second = Click(pad, 0);
  EXPECT_TRUE(second.notify);
  EXPECT_EQ(pad.Item(0).value, kPadUp);
}

TEST(PadModelState, RadioClickReleasesOnlyItsOwnGroupsButtons) {
  PadModel pad;
  pad.AddGroup(3, CPI_RADIO, 0);
  pad.InsertItem(Button(1, 3, 0, kPadDown), -1);
  pad.InsertItem(Button(2, 3), -1);
  // The gap belongs to the radio group and keeps its width in the field that holds a button's
  // state, so releasing the group's other members must skip it or its width would be overwritten.
  pad.InsertItem(pad.MakeGap(1, 3, -1), -1);  // a 1-pixel gap of the group
  pad.InsertItem(Button(4, 8, CPI_RADIO, kPadDown), -1);
  PadRelease release = Click(pad, 1);
  EXPECT_TRUE(release.notify);
  EXPECT_EQ(pad.Item(0).value, kPadUp);
  EXPECT_EQ(pad.Item(1).value, kPadDown);
  EXPECT_EQ(pad.Item(2).value, 1) << "a gap's width is no button state";
  EXPECT_EQ(pad.Item(3).value, kPadDown);
  // Only the items whose look changed are listed: the released button and the pressed one.
  EXPECT_EQ(release.redraw, (std::vector<int>{0, 1}));
}

TEST(PadModelState, SetItemStateDownOnARadioReleasesTheOthers) {
  PadModel pad;
  pad.AddGroup(0, CPI_RADIO, 0);
  pad.InsertItem(Button(567, 0, 0, kPadDown), -1);
  pad.InsertItem(Button(569, 0), -1);
  pad.InsertItem(Button(570, 0), -1);
  // The call takes an id and answers indexes. Item 0 was released and item 2 pressed; 569 at index
  // 1 was up already and needs no redraw.
  EXPECT_EQ(pad.SetItemState(570, kPadDown), (std::vector<int>{0, 2}));
  EXPECT_EQ(pad.Item(0).value, kPadUp);
  EXPECT_EQ(pad.Item(2).value, kPadDown);
  EXPECT_TRUE(pad.SetItemState(570, kPadDown).empty()) << "same state: nothing";
  EXPECT_TRUE(pad.SetItemState(999, kPadDown).empty());
}

TEST(PadModelState, DisabledButtonsTakeNoPress) {
  // Both disabled states are tried, each on a new pad so that nothing carries over from the first.
  for (int32_t state : {kPadDisabled, kPadDisabledDown}) {
    PadModel pad;
    pad.InsertItem(Button(5, -1, CPI_TOGGLE, state), -1);
    EXPECT_EQ(pad.Press(CenterX(pad, 0), CenterY(pad, 0), 0, 0), -1);
    // A release without an accepted press must change nothing, since the mouse button comes up all
    // the same.
    PadRelease release = pad.Release(CenterX(pad, 0), CenterY(pad, 0), 0, 0);
    EXPECT_FALSE(release.notify);
    EXPECT_EQ(pad.Item(0).value, state);
  }
}

TEST(PadModelState, ReleasingOutsideThePressedButtonNeitherTogglesNorNotifies) {
  PadModel pad;
  pad.InsertItem(Button(5, -1, CPI_TOGGLE), -1);
  pad.InsertItem(Button(6), -1);
  ASSERT_EQ(pad.Press(CenterX(pad, 0), CenterY(pad, 0), 0, 0), 0);
  PadRelease onOther = pad.Release(CenterX(pad, 1), CenterY(pad, 1), 0, 0);
  EXPECT_FALSE(onOther.notify);
  // The pressed button is redrawn to show it up again, not the one under the pointer.
  EXPECT_EQ(onOther.redraw, std::vector<int>{0});
  EXPECT_EQ(pad.Item(0).value, kPadUp);
  // The failed release has ended the first press, so the same button can be pressed again. This
  // time the release point lies beyond the last item, which ends at 55.
  ASSERT_EQ(pad.Press(CenterX(pad, 0), CenterY(pad, 0), 0, 0), 0);
  EXPECT_FALSE(pad.Release(400, 5, 0, 0).notify);
}

TEST(PadModelState, ARepeatedPressSendsNoNoticeOnRelease) {
  PadModel pad;
  pad.InsertItem(Button(5, -1, CPI_REPEAT), -1);
  pad.Press(CenterX(pad, 0), CenterY(pad, 0), 0, 0);
  // Within one press the first tick answers true and the second false. Once the press has
  // repeated, the release adds no notice of its own.
  EXPECT_TRUE(pad.RepeatTick());
  EXPECT_FALSE(pad.RepeatTick());
  EXPECT_FALSE(pad.Release(CenterX(pad, 0), CenterY(pad, 0), 0, 0).notify);
  EXPECT_TRUE(Click(pad, 0).notify) << "the next press starts afresh";
}

TEST(PadModelHits, ButtonsAreFoundThroughTheOffsetsAndControlsWithout) {
  PadModel pad;
  pad.InsertItem(Button(1), -1);           // 5..30, 2..22
  pad.InsertItem(Control(2, 40, 24), -1);  // 30..70, 0..24
  // The left and top edges belong to a button and the right edge does not, so x = 30 is already
  // outside. Otherwise two neighbours would both claim the shared edge.
  EXPECT_EQ(pad.ButtonFromPoint(5, 2, 0, 0), 0);
  EXPECT_EQ(pad.ButtonFromPoint(30, 2, 0, 0), -1);
  // The offsets are taken off the point first: (8, 6) less (3, 4) is (5, 2), the button's corner.
  // With the same offsets (5, 2) becomes (2, -2) and misses.
  EXPECT_EQ(pad.ButtonFromPoint(8, 6, 3, 4), 0);
  EXPECT_EQ(pad.ButtonFromPoint(5, 2, 3, 4), -1);
  EXPECT_EQ(pad.ButtonFromPoint(40, 10, 0, 0), -1) << "controls are no buttons";
  EXPECT_EQ(pad.ControlFromPoint(40, 10), 1);
  EXPECT_EQ(pad.ControlFromPoint(10, 10), -1);
}

TEST(PadModelItems, TruncateKeepsTheItemsUpToTheIndex) {
  PadModel pad;
  for (int id = 1; id <= 5; ++id) pad.InsertItem(Button(id), -1);
  std::vector<PadItem> removed;
  // The answer is the x where the removed part began: 5 + 2 * 25 = 55.
  EXPECT_EQ(pad.TruncateAfter(1, removed), 55);
  EXPECT_EQ(Ids(pad), (std::vector<int>{1, 2}));
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed.front().id, 5) << "the last one goes first";
  EXPECT_EQ(pad.Extent(), 55);
  removed.clear();
  EXPECT_EQ(pad.TruncateAfter(1, removed), -1) << "nothing after the last index";
  // A negative index keeps no item, so the removed part begins at the left margin of 5.
  EXPECT_EQ(pad.TruncateAfter(-7, removed), 5);
  EXPECT_EQ(pad.Count(), 0);
}

TEST(PadModelItems, BitmapsAreInUseWhileAnItemShowsThem) {
  PadModel pad;
  pad.InsertItem(Button(1, -1, 0, kPadUp, 2530), -1);
  pad.InsertItem(Button(2, -1, 0, kPadUp, 2530), -1);
  pad.RemoveAt(pad.FindItem(1));
  EXPECT_TRUE(pad.UsesBitmap(2530));
  // The index is looked up afresh, because the first removal moved item 2 from index 1 to 0.
  pad.RemoveAt(pad.FindItem(2));
  EXPECT_FALSE(pad.UsesBitmap(2530));
}

TEST(PadModelItems, SetItemChangesIdImageAndStateOfAButtonWithABitmap) {
  PadModel pad;
  pad.InsertItem(Button(301, -1, CPI_TOGGLE, kPadDown), -1);
  pad.InsertItem(pad.MakeGap(5, -1, 40), -1);
  EXPECT_EQ(pad.SetItem(301, 302, 6, 0, kPadKeepState), 0);
  EXPECT_EQ(pad.Item(0).id, 302);
  EXPECT_EQ(pad.Item(0).image, 6);
  EXPECT_EQ(pad.Item(0).value, kPadDown);
  EXPECT_EQ(pad.Item(0).flags, CPI_TOGGLE) << "flags 0 keeps them";
  // Flags other than 0 replace the old ones as a whole, so CPI_TOGGLE is gone afterwards and not
  // combined with CPI_REPEAT.
  EXPECT_EQ(pad.SetItem(302, 302, 6, CPI_REPEAT, kPadUp), 0);
  EXPECT_EQ(pad.Item(0).flags, CPI_REPEAT);
  EXPECT_EQ(pad.Item(0).value, kPadUp);
  EXPECT_EQ(pad.SetItem(40, 41, 0, 0, 0), -1) << "a gap has no bitmap";
}

TEST(PadModelItems, SavedItemsComeBackWithTheirExtent) {
  PadModel pad;
  pad.InsertItem(Button(1), -1);
  pad.InsertItem(Button(2), -1);
  ASSERT_TRUE(pad.SaveItems());
  // A second save is refused while a set is held, since it would take the place of the first.
  EXPECT_FALSE(pad.SaveItems()) << "only once";
  EXPECT_EQ(pad.Count(), 0);
  pad.InsertItem(Button(9), -1);
  pad.InsertItem(Button(8), -1);
  pad.InsertItem(Button(7), -1);
  // The items shown in the meantime are handed back to the caller. The extent must come back too:
  // three buttons reached 80, the two saved ones end at 55.
  std::vector<PadItem> temporary = pad.RestoreItems();
  EXPECT_EQ(temporary.size(), 3u);
  EXPECT_EQ(Ids(pad), (std::vector<int>{1, 2}));
  EXPECT_EQ(pad.Extent(), 55);
  EXPECT_FALSE(pad.HasSaved());
}

}  // namespace
