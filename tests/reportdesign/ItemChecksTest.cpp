// The OK checks of the element and region dialogs in their order, the
// neighbours a floating region is compared with, and the list buttons.
#include "reportdesign/dialogs/ItemChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "reports/model/ReportRegion.h"
#include "resources/ResourceIds.h"

namespace {

// Runs the dialogs' decision functions on plain values, with no window involved. Each table case
// starts from an entry that passes, changes a few fields, and compares the returned failure: a
// message, the control to go back to, and the numbers or word that complete the message. A message
// of 0 means the entry passed. The neighbour test supplies the height modes that the floating
// check of a region works with, and the last test covers which list buttons are enabled for a
// selection.
ElementEntry GoodElement() {
  ElementEntry e;
  e.name = "Detail";
  e.triggerChosen = true;
  e.regionChosen = true;
  return e;
}

TEST(ItemChecksTest, ElementChecksRunInOrderAndNameTheirControl) {
  struct Case {
    const char* name;
    std::function<void(ElementEntry&)> change;
    int message, control;
    // The limits for the message text are in whole inches, while the entry holds thousandths:
    // 30001 is 30.001 in, just past the 30 named here.
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"passes", [](ElementEntry&) {}, 0, 0, {}},
      {"no name before no trigger",
       [](ElementEntry& e) {
         e.name.clear();
         e.triggerChosen = false;
       },
       IDS_ELEMENT_NO_DESCRIPTION,
       IDC_ELEMENT_NAME,
       {}},
      {"no trigger",
       [](ElementEntry& e) { e.triggerChosen = false; },
       IDS_ELEMENT_NO_TRIGGER,
       IDC_ELEMENT_TRIGGER,
       {}},
      {"orphaned trigger",
       [](ElementEntry& e) { e.triggerOrphaned = true; },
       IDS_ELEMENT_TRIGGER_INVALID,
       IDC_ELEMENT_TRIGGER,
       {}},
      {"no region",
       [](ElementEntry& e) { e.regionChosen = false; },
       IDS_ELEMENT_NO_REGION,
       IDC_ELEMENT_REGION,
       {}},
      {"fixed size too wide",
       [](ElementEntry& e) {
         e.fixedSize = true;
         e.width = 30001;
       },
       IDS_ELEMENT_SIZE_RANGE,
       IDC_ELEMENT_WIDTH,
       {0, 30}},
      {"a wide size without Fixed Size is not checked", [](ElementEntry& e) { e.width = 30001; }, 0, 0, {}},
      {"left margin",
       [](ElementEntry& e) { e.left = 30001; },
       IDS_ELEMENT_LEFT_MARGIN,
       IDC_ELEMENT_LEFT,
       {30}},
      {"top margin", [](ElementEntry& e) { e.top = -1; }, IDS_ELEMENT_TOP_MARGIN, IDC_ELEMENT_TOP, {30}},
      {"right margin",
       [](ElementEntry& e) { e.right = 40000; },
       IDS_ELEMENT_RIGHT_MARGIN,
       IDC_ELEMENT_RIGHT,
       {30}},
      {"bottom margin",
       [](ElementEntry& e) { e.bottom = 30001; },
       IDS_ELEMENT_BOTTOM_MARGIN,
       IDC_ELEMENT_BOTTOM,
       {30}},
      // Width 1.000 with margins 0.600 and 0.500.
      {"margins wider than the element",
       [](ElementEntry& e) {
         // Both margins pass their own range checks; only their sum fails, 600 + 500 = 1100
         // against a width of 1000. The failure is reported at the left margin, not the right.
         // Height is set as well, so that the size check is passed first.
         e.fixedSize = true;
         e.width = 1000;
         e.height = 1000;
         e.left = 600;
         e.right = 500;
       },
       IDS_ELEMENT_MARGINS_WIDTH,
       IDC_ELEMENT_LEFT,
       {}},
      {"margins higher than the element",
       [](ElementEntry& e) {
         // The same sum taken vertically. Left and right stay as they were, so the width
         // comparison, which has a message of its own, does not answer first.
         e.fixedSize = true;
         e.width = 1000;
         e.height = 1000;
         e.top = 600;
         e.bottom = 500;
       },
       IDS_ELEMENT_MARGINS_HEIGHT,
       IDC_ELEMENT_TOP,
       {}},
      {"spacing of 0 points",
       [](ElementEntry& e) {
         // The points count only once spacingSetTo is on. 0 lies just below the range of 1 to 72
         // that the message names, and the next case shows that 72 itself is accepted.
         e.spacingSetTo = true;
         e.points = 0;
       },
       IDS_ELEMENT_LINE_SPACING,
       IDC_ELEMENT_POINTS,
       {1, 72}},
      {"spacing of 72 points",
       [](ElementEntry& e) {
         e.spacingSetTo = true;
         e.points = 72;
       },
       0,
       0,
       {}},
  };
  for (const Case& c : cases) {
    // A fresh entry for each case, since the change writes into it and would otherwise carry over
    // into the next one.
    ElementEntry e = GoodElement();
    c.change(e);
    const EntryFailure failure = CheckElementEntry(e);
    EXPECT_EQ(failure.message, c.message) << c.name;
    EXPECT_EQ(failure.control, c.control) << c.name;
    EXPECT_EQ(failure.numbers, c.numbers) << c.name;
  }
}

TEST(ItemChecksTest, RegionChecksRunInOrder) {
  struct Case {
    const char* name;
    std::function<void(RegionEntry&)> change;
    int message, control;
    // The side on which the floating neighbour lies, put into the message text; it stays empty for
    // the other failures.
    const char* word;
  };
  const Case cases[] = {
      {"passes", [](RegionEntry&) {}, 0, 0, ""},
      {"no name", [](RegionEntry& e) { e.name.clear(); }, IDS_REGION_NO_DESCRIPTION, IDC_REGION_NAME, ""},
      {"fixed width out of range",
       [](RegionEntry& e) {
         e.widthMode = kRegionFixed;
         e.width = 30001;
       },
       IDS_REGION_SIZE_RANGE, IDC_REGION_WIDTH, ""},
      {"a width that is not fixed is not checked", [](RegionEntry& e) { e.width = 30001; }, 0, 0, ""},
      {"floating below a floating region",
       [](RegionEntry& e) {
         // With floating regions on both sides the one above is reported, so above is compared
         // before below.
         e.heightMode = kRegionFloat;
         e.aboveHeightMode = kRegionFloat;
         e.belowHeightMode = kRegionFloat;
       },
       IDS_REGION_FLOATING, IDC_REGION_HEIGHT_MODE, "above"},
      {"floating above a floating region",
       [](RegionEntry& e) {
         e.heightMode = kRegionFloat;
         e.aboveHeightMode = kRegionFixed;
         e.belowHeightMode = kRegionFloat;
       },
       IDS_REGION_FLOATING, IDC_REGION_HEIGHT_MODE, "below"},
      {"floating between others",
       [](RegionEntry& e) {
         // Floating is allowed here because the region above fits its elements and the mode below
         // is left at its default.
         e.heightMode = kRegionFloat;
         e.aboveHeightMode = kRegionFitElements;
       },
       0, 0, ""},
      {"horizontal offset",
       [](RegionEntry& e) {
         e.widthMode = kRegionFitElements;
         e.horizontalOffset = 30001;
       },
       IDS_REGION_HORIZONTAL_OFFSET, IDC_REGION_HORIZONTAL_OFFSET, ""},
      {"vertical offset of a floating region is not checked",
       [](RegionEntry& e) {
         e.heightMode = kRegionFloat;
         e.verticalOffset = 30001;
       },
       0, 0, ""},
      {"vertical offset",
       [](RegionEntry& e) {
         // The vertical offset is checked for this height mode, but not for a floating region, as
         // the case before shows with the same 30001.
         e.heightMode = kRegionFitElements;
         e.verticalOffset = 30001;
       },
       IDS_REGION_VERTICAL_OFFSET, IDC_REGION_VERTICAL_OFFSET, ""},
  };
  for (const Case& c : cases) {
    RegionEntry e;
    e.name = "Body";
    c.change(e);
    const EntryFailure failure = CheckRegionEntry(e);
    EXPECT_EQ(failure.message, c.message) << c.name;
    EXPECT_EQ(failure.control, c.control) << c.name;
    EXPECT_EQ(failure.word, c.word) << c.name;
  }
}

TEST(ItemChecksTest, AFloatingRegionIsComparedWithBothRealNeighbours) {
  // Only the region above was compared at the ends of the list: a floating
  // region first in the list, one appended after a floating last region, or
  // one above a floating last region was let through.
  const int F = kRegionFloat, X = kRegionFixed;
  struct Case {
    const char* name;
    // For a new region the list does not contain it yet, and index is the line it will take, or -1
    // to append. For an existing region the list includes the region itself, whose own mode is
    // never returned as a neighbour.
    std::vector<int> modes;
    int index;
    bool isNew;
    int above, below;
  };
  const Case cases[] = {
      {"new, inserted first", {F, X}, 0, true, -1, F},
      {"new, inserted in the middle", {X, F, X}, 1, true, X, F},
      {"new, appended", {X, F}, -1, true, F, -1},
      {"new, inserted before the last", {X, F}, 1, true, X, F},
      {"existing first", {X, F, X}, 0, false, -1, F},
      {"existing, above the last", {X, X, F}, 1, false, X, F},
      {"existing last", {F, X}, 1, false, F, -1},
      {"the only region", {X}, 0, false, -1, -1},
  };
  for (const Case& c : cases) {
    int above = 0, below = 0;
    RegionNeighbours(c.modes, c.index, c.isNew, &above, &below);
    EXPECT_EQ(above, c.above) << c.name;
    EXPECT_EQ(below, c.below) << c.name;
  }
}

TEST(ItemChecksTest, ListButtonsFollowTheSelectionAndTheReportKind) {
  struct Case {
    const char* name;
    // The count includes the empty last line, so 2 lines hold one item and selection 1 is the
    // empty line. A selection of -1 means none.
    int lines, selection;
    bool styled, regions;
    bool edit, remove, add, insert;
  };
  const Case cases[] = {
      {"one element selected", 2, 0, false, false, true, true, true, true},
      {"the empty last line", 2, 1, false, false, false, false, true, true},
      {"nothing selected", 2, -1, false, false, false, false, true, true},
      {"an empty list", 1, 0, false, false, false, false, true, true},
      {"a label report allows only Edit", 3, 1, true, false, true, false, false, false},
      {"a region selected", 3, 1, false, true, true, true, true, true},
      {"regions, the empty line", 3, 2, false, true, false, false, true, true},
  };
  for (const Case& c : cases) {
    // Only the element list knows the styled restriction; the region function takes no such
    // argument.
    const ListButtons b = c.regions ? RegionListButtons(c.lines, c.selection)
                                    : ElementListButtons(c.lines, c.selection, c.styled);
    EXPECT_EQ(b.edit, c.edit) << c.name;
    EXPECT_EQ(b.remove, c.remove) << c.name;
    EXPECT_EQ(b.add, c.add) << c.name;
    EXPECT_EQ(b.insert, c.insert) << c.name;
    // Edit is the default button exactly when it is enabled, so the expected value is the same
    // column.
    EXPECT_EQ(b.editIsDefault, c.edit) << c.name;
  }
}

}  // namespace
