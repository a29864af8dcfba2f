// The selection: clicks and Shift-clicks, which control a point hits, the
// rubber band and the Tab key.
#include "formdesign/designmode/DesignSelection.h"

#include <gtest/gtest.h>

namespace {

// With this frame a point 3 pixels inside the right edge is still on a handle, which is why x 97
// hits the bottom-right handle of the control ending at 100.
const HandleMetrics kFrame{4, 4};

TEST(DesignSelectionTest, ClicksAndShiftClicks) {
  using Change = DesignSelection::Change;
  // One click and its outcome. An index of -1 stands for the empty form, and after lists the whole
  // selection in the order the controls were added.
  struct Step {
    int index;
    bool shift;
    Change change;
    std::vector<int> after;
  };
  // A plain click into an empty selection reports kAdded; kReplaced needs an earlier selection
  // that was dropped. kNone means that the selection is unchanged, as after a plain click on a
  // member of it.
  struct Case {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"click selects one", {{2, false, Change::kAdded, {2}}}},
      {"another click replaces it", {{2, false, Change::kAdded, {2}}, {5, false, Change::kReplaced, {5}}}},
      {"shift adds in order",
       {{2, false, Change::kAdded, {2}},
        {0, true, Change::kAdded, {2, 0}},
        {7, true, Change::kAdded, {2, 0, 7}}}},
      {"shift on a selected one takes it out",
       {{2, true, Change::kAdded, {2}}, {4, true, Change::kAdded, {2, 4}}, {2, true, Change::kRemoved, {4}}}},
      {"a click on a selected one keeps the whole selection",
       {{1, true, Change::kAdded, {1}},
        {3, true, Change::kAdded, {1, 3}},
        {1, false, Change::kNone, {1, 3}}}},
      {"a click on empty form empties it",
       {{1, false, Change::kAdded, {1}}, {-1, false, Change::kCleared, {}}}},
      {"shift on empty form keeps it", {{1, false, Change::kAdded, {1}}, {-1, true, Change::kNone, {1}}}},
      {"empty form with nothing selected", {{-1, false, Change::kNone, {}}}},
  };
  for (const Case& c : cases) {
    // The selection lives through all steps of a row, so each step builds on the one before, and
    // every row starts empty.
    DesignSelection selection;
    for (const Step& s : c.steps) {
      EXPECT_EQ(selection.Select(s.index, s.shift), s.change) << c.what << " at " << s.index;
      EXPECT_EQ(selection.Items(), s.after) << c.what << " at " << s.index;
    }
  }
}

TEST(DesignSelectionTest, AddAnswersThePlaceOfOneAlreadyThere) {
  DesignSelection selection;
  // The answer is the place within the selection, not the control's index: control 4 is at place
  // 0.
  EXPECT_EQ(selection.Add(4, false), 0u);
  EXPECT_EQ(selection.Add(6, true), 1u);
  EXPECT_EQ(selection.Add(4, false), 0u);  // present: nothing dropped
  EXPECT_EQ(selection.Count(), 2u);
  // Control 9 is not in the selection, so adding it without Shift drops 4 and 6 first and it lands
  // at place 0.
  EXPECT_EQ(selection.Add(9, false), 0u);
  EXPECT_EQ(selection.Items(), std::vector<int>{9});
}

TEST(DesignSelectionTest, HitTestPrefersSelectedControlsAndSkipsAsAsked) {
  // Control 0 lies under control 1 around (60, 30); control 2 is a frame
  // around both.
  std::vector<HitCandidate> controls{
      {{50, 20, 100, 40}, false, false},
      {{55, 25, 90, 45}, false, false},
      {{0, 0, 200, 100}, false, true},
  };
  struct Case {
    const char* what;
    std::vector<bool> selected;
    int x, y;
    bool tabOrder, skipSelected, shift;
    int index, zone;
  } cases[] = {
      {"first in list order", {false, false, false}, 70, 32, false, false, false, 0, kZoneInside},
      {"a selected control wins over an earlier one",
       {false, true, false},
       70,
       32,
       false,
       false,
       false,
       1,
       kZoneInside},
      {"with shift list order holds", {false, true, false}, 70, 32, false, false, true, 0, kZoneInside},
      {"the first candidate when no selected one is there",
       {false, true, false},
       97,
       38,
       false,
       false,
       false,
       0,
       kZoneBottomRight},
      {"a selected frame behind wins too", {false, false, true}, 70, 32, false, false, false, 2, kZoneInside},
      {"skip selected", {true, false, false}, 70, 32, false, true, false, 1, kZoneInside},
      {"a handle of the only one there", {false, false, false}, 51, 21, false, false, false, 0, kZoneTopLeft},
      {"the frame outside the others", {false, false, false}, 150, 80, false, false, false, 2, kZoneInside},
      {"frames do not count in tab-order mode",
       {false, false, false},
       150,
       80,
       true,
       false,
       false,
       -1,
       kZoneNone},
      {"nothing there", {false, false, false}, 250, 80, false, false, false, -1, kZoneNone},
  };
  for (const Case& c : cases) {
    // The candidates are shared by all rows, so every flag is set anew; otherwise a selection from
    // one row would affect the next.
    for (size_t i = 0; i < controls.size(); ++i) controls[i].selected = c.selected[i];
    HitResult hit;
    bool found = HitTestControls(controls, c.x, c.y, kFrame, c.tabOrder, c.skipSelected, c.shift, &hit);
    // A miss is checked in full as well: the result must then read -1 and kZoneNone.
    EXPECT_EQ(found, c.index >= 0) << c.what;
    EXPECT_EQ(hit.index, c.index) << c.what;
    EXPECT_EQ(hit.zone, c.zone) << c.what;
    // Relies on the order of the zone values: the handles must be numbered from kZoneLeft up, with
    // the inside and none below it.
    EXPECT_EQ(hit.sizing, c.zone >= kZoneLeft) << c.what;
  }
}

TEST(DesignSelectionTest, TheRubberBandPicksWhatItEnclosesOrTouches) {
  const std::vector<PixelRect> outers{
      {10, 10, 30, 20}, {50, 10, 70, 20}, {10, 50, 30, 60}, {100, 100, 120, 110}};
  // Right and bottom edges are exclusive. A band starting at (29, 19) shares the last pixel of the
  // first rectangle, which ends at (30, 20), while a band ending at 10 shares none with one
  // starting there. A click inside a rectangle gives an empty band and picks nothing.
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    std::vector<int> picks;
  } cases[] = {
      {"encloses two", 5, 5, 75, 25, {0, 1}},
      {"dragged up and left", 75, 25, 5, 5, {0, 1}},
      {"touches a corner of one", 29, 19, 40, 40, {0}},
      {"crosses all but the last", 20, 15, 60, 55, {0, 1, 2}},
      {"ends on the edge, not in it", 0, 0, 10, 10, {}},
      {"a click spans nothing", 15, 15, 15, 15, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RubberBandPicks(RubberBand(c.x0, c.y0, c.x1, c.y1), outers), c.picks) << c.what;
}

TEST(DesignSelectionTest, TabGoesAfterTheLastSelectedInTheList) {
  // What counts is the highest selected index, not the one added last: with 2 and then 0 selected
  // the answer is 3, not 1. Past the end it wraps to 0, so a lone control follows itself, and
  // without controls it is -1.
  struct Case {
    size_t count;
    std::vector<int> selected;
    int next;
  } cases[] = {
      {0, {}, -1}, {4, {}, 0}, {4, {0}, 1}, {4, {2, 0}, 3}, {4, {3}, 0}, {4, {1, 3}, 0}, {1, {0}, 0},
  };
  for (const Case& c : cases) {
    DesignSelection selection;
    // Shift is passed so that the controls accumulate; without it each new one would replace those
    // before.
    for (int i : c.selected) selection.Add(i, true);
    EXPECT_EQ(NextTabControl(c.count, selection), c.next) << c.count << " " << c.selected.size();
  }
}

}  // namespace
