// The ruler's arithmetic without a window: the page and printable layouts,
// element margins, tab insertion and the moves of a drag, at 100 pixels per
// inch so that 10 units are one pixel.
#include "reportdesign/ruler/RulerModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kPpi = 100;
constexpr int kWindowWidth = 900;

// By default an 8.5 inch page with 1 inch margins, which leaves the printable width of 6500 units
// that the tests below count on.
RulerModel View(int mode, int width = 8500, int left = 1000, int right = 1000) {
  RulerModel model(kPpi);
  RulerSpec spec;
  spec.width = width;
  spec.left = left;
  spec.right = right;
  spec.mode = mode;
  spec.leftOffset = 10;
  model.SetLayout(spec);
  return model;
}
RulerModel PageView() { return View(kRulerPageLayout); }
RulerModel EditView() { return View(kRulerPrintableWidth); }

// The list's own order is kept, so a tab left unsorted shows in a comparison.
std::vector<int> Positions(const std::vector<TabStop>& tabs) {
  std::vector<int> out;
  for (const TabStop& tab : tabs) out.push_back(tab.position);
  return out;
}

// The client x of a position on the ruler (units from the left margin).
int At(const RulerModel& model, int units) { return model.ClientX(model.ToDevice(units)); }

// Positions count in units from the left margin, device values in pixels. In page view the right
// margin is at 8500 - 1000 - 1000 = 6500 units, and the tab area ends at 100 + 650 = 750 pixels. A
// zoom of 200% doubles the pixels, 200 + 1300 = 1500, and leaves the units alone.
TEST(RulerModelTest, LayoutsPlaceTheMarginsAndTheTabArea) {
  struct Case {
    const char* name;
    int mode;
    int zoom;
    int length, leftMarginX, rightPosition, tabAreaLeft, tabAreaRight;
  };
  const Case cases[] = {
      // 8.5 inch page, 1 inch margins: the tab area spans 6.5 inches.
      {"page view", kRulerPageLayout, 100, 8500, 100, 6500, 100, 750},
      {"page view at 200%", kRulerPageLayout, 200, 8500, 200, 6500, 200, 1500},
      // The printable width starts at 0, without page margins.
      {"edit view", kRulerPrintableWidth, 100, 6500, 0, 6500, 0, 650},
  };
  for (const Case& c : cases) {
    // Built by hand rather than with View, because the zoom is set before the layout.
    RulerModel model(kPpi);
    model.SetScale(1000, c.zoom);
    RulerSpec spec;
    spec.width = 8500;
    spec.left = 1000;
    spec.right = 1000;
    spec.mode = c.mode;
    model.SetLayout(spec);
    EXPECT_EQ(model.Length(), c.length) << c.name;
    EXPECT_EQ(model.LeftMarginX(), c.leftMarginX) << c.name;
    EXPECT_EQ(model.Marker(kMarkerPageRight).position, c.rightPosition) << c.name;
    EXPECT_EQ(model.TabArea().left, c.tabAreaLeft) << c.name;
    EXPECT_EQ(model.TabArea().right, c.tabAreaRight) << c.name;
    EXPECT_EQ(model.MarkerActive(kMarkerPageLeft), c.mode == kRulerPageLayout) << c.name;
  }
}

TEST(RulerModelTest, ElementMarginsMustFitTheWidth) {
  struct Case {
    int width, left, right;
    int answer;
  };
  const Case cases[] = {
      {2000, 1000, 1000, 0},  // left + right equals the width
      {2000, 1000, 999, 1},  {2000, -1, 0, 0},
      {2000, 0, -1, 0},      {-1, 3000, 3499, 1},  // -1: the printable width, 6500
      {-1, 3000, 3500, 0},   {0, 5, 5, 1},         // no element
  };
  for (const Case& c : cases) {
    RulerModel model = EditView();
    // A valid element is set first, so that a refused call can be seen to leave it as it was.
    ASSERT_EQ(model.SetElementMargins(2000, 100, 200), 1);
    EXPECT_EQ(model.SetElementMargins(c.width, c.left, c.right), c.answer)
        << c.width << " " << c.left << " " << c.right;
    RulerState state;
    model.GetState(state);
    // A refusal keeps all three old values, not just the one at fault.
    if (c.answer == 0) {
      EXPECT_EQ(state.elementWidth, 2000);
      EXPECT_EQ(state.elementLeft, 100);
      EXPECT_EQ(state.elementRight, 200);
    } else if (c.width != 0) {
      EXPECT_EQ(state.elementLeft, c.left);
      EXPECT_EQ(state.elementRight, c.right);
      // A width of -1 stands for the printable width, so margins of 3000 and 3499 just fit, and
      // the right marker is at 6500 - 3499 = 3001.
      const int span = c.width < 0 ? 6500 : c.width;
      EXPECT_EQ(model.Marker(kMarkerElementRight).position, span - c.right);
    } else {
      // A width of 0 takes the element away; its margins are then not judged, which is why 5 and 5
      // are accepted.
      EXPECT_EQ(state.elementWidth, 0);
      EXPECT_FALSE(model.MarkerActive(kMarkerElementLeft));
    }
  }
}

// InsertTab answers the index where the new tab went, or -1 without a list. The model changes the
// caller's own vector, so the results are read from there, and the vector has to live as long as
// the model uses it.
TEST(RulerModelTest, TabsAreInsertedInOrderAndEqualPositionsGoAfter) {
  RulerModel model = EditView();
  EXPECT_EQ(model.InsertTab(100, kTabLeft), -1) << "no tab list";
  std::vector<TabStop> tabs = {{1000, kTabLeft}, {2000, kTabRight}};
  model.SetTabs(&tabs);
  EXPECT_EQ(model.InsertTab(1500, kTabCentre), 1);
  EXPECT_EQ(model.InsertTab(1000, kTabDecimal), 1);
  EXPECT_EQ(model.InsertTab(50, kTabLeft), 0);
  EXPECT_EQ(Positions(tabs), (std::vector<int>{50, 1000, 1000, 1500, 2000}));
  EXPECT_EQ(tabs[2].kind, kTabDecimal) << "the new equal tab follows the old one";
  ASSERT_EQ(model.TabRects().size(), tabs.size());
  // Index 3 is the tab at 1500 units, 150 pixels at this scale. The rectangles have to follow the
  // list after each insertion.
  EXPECT_EQ(model.TabRects()[3].deviceX, 150);
}

// A drag: press at a point, moves, release; each case names what it ends in.
struct DragCase {
  const char* name;
  int pressUnits;  // where the press lands, on the ruler
  int pressY;
  std::vector<int> moves;  // client x offsets from the press
  int releaseY;
  int code;
  std::vector<int> tabsAfter;
};

TEST(RulerModelTest, TabDragsAddMoveDeleteAndResort) {
  // In the second case 120 pixels are 1200 units, so the tab goes from 1000 to 2200, past the one
  // at 2000, and the list is put in order at the release. The last case stays in place sideways
  // and is deleted only because it is released at a height of 60.
  const DragCase cases[] = {
      {"a click in the tab area adds a tab", 3000, 25, {}, 25, kRulerTabsChanged, {1000, 2000, 3000}},
      {"a tab dragged to the right is re-sorted at the release",
       1000,
       25,
       {60, 120},
       25,
       kRulerTabsChanged,
       {2000, 2200}},
      {"a tab released where it started says nothing", 2000, 25, {30, 0}, 25, 0, {1000, 2000}},
      {"a tab pulled below the ruler is deleted", 2000, 25, {0}, 60, kRulerTabsChanged, {1000}},
  };
  for (const DragCase& c : cases) {
    RulerModel model = EditView();
    std::vector<TabStop> tabs = {{1000, kTabLeft}, {2000, kTabRight}};
    model.SetTabs(&tabs);
    const int x = At(model, c.pressUnits);
    // A press on an empty place in the tab area also starts a tab drag, with the tab it has just
    // added.
    ASSERT_EQ(model.Press(x, c.pressY, kWindowWidth, 36), kDragTab) << c.name;
    EXPECT_EQ(model.ReadoutValue(), c.pressUnits) << c.name;
    for (int dx : c.moves) model.Move(x + dx, c.pressY);
    // The release is at the last move's x, or at the press itself when there were no moves, so the
    // release brings no sideways step of its own.
    EXPECT_EQ(model.Release(x + (c.moves.empty() ? 0 : c.moves.back()), c.releaseY), c.code) << c.name;
    EXPECT_EQ(Positions(tabs), c.tabsAfter) << c.name;
    // One rectangle for each tab must hold after adding and deleting alike, or later hit tests
    // would point at the wrong tab.
    EXPECT_EQ(model.TabRects().size(), tabs.size()) << c.name;
    EXPECT_FALSE(model.Dragging()) << c.name;
  }
}

// The position is checked after each move without a release, so the limit has to hold during the
// drag. Moving 500 pixels left would reach -4000 units and stops at 0; to the right the tab stays
// just short of 6500.
TEST(RulerModelTest, ATabCannotLeaveTheTabAreaSideways) {
  RulerModel model = EditView();
  std::vector<TabStop> tabs = {{1000, kTabLeft}};
  model.SetTabs(&tabs);
  const int x = At(model, 1000);
  model.Press(x, 25, kWindowWidth, 36);
  model.Move(x - 500, 25);
  EXPECT_EQ(tabs[0].position, 0);
  model.Move(x + 5000, 25);
  EXPECT_LT(tabs[0].position, 6500);
  EXPECT_GT(tabs[0].position, 6400);
}

// Ten units are a pixel, so 50 pixels inwards add 500 to a margin of 1000. Inwards is a positive
// dx for the left marker and a negative one for the right. A move of 300 pixels outwards would
// give -2000 and stops at 0.
TEST(RulerModelTest, PageMarginDragsReadTheMarginAndStopAtTheOtherMargin) {
  struct Case {
    const char* name;
    int marker;
    int dx;
    int left, right, readout;
  };
  const Case cases[] = {
      {"left margin half an inch in", kMarkerPageLeft, 50, 1500, 1000, 1500},
      {"left margin to the page edge and past it", kMarkerPageLeft, -300, 0, 1000, 0},
      // The readout shows the margin itself, not the marker's position.
      {"right margin half an inch in", kMarkerPageRight, -50, 1000, 1500, 1500},
      {"right margin to the page edge", kMarkerPageRight, 300, 1000, 0, 0},
  };
  for (const Case& c : cases) {
    RulerModel model = PageView();
    const RulerMarker& marker = model.Marker(c.marker);
    // Inside the marker's hit rectangle.
    const int x = model.ClientX(c.marker == kMarkerPageLeft ? marker.deviceX - 2 : marker.deviceX + 2);
    ASSERT_EQ(model.Press(x, 25, kWindowWidth, 36), kDragMarker) << c.name;
    EXPECT_EQ(model.Move(x + c.dx, 25), true) << c.name;
    EXPECT_EQ(model.ReadoutValue(), c.readout) << c.name;
    EXPECT_EQ(model.Release(x + c.dx, 25), kRulerPageMargins) << c.name;
    RulerState state;
    model.GetState(state);
    EXPECT_EQ(state.pageLeft, c.left) << c.name;
    EXPECT_EQ(state.pageRight, c.right) << c.name;
    // The right marker is measured from the left margin, so a change to either margin shifts it:
    // with 1500 and 1000 it is at 6000.
    EXPECT_EQ(model.Marker(kMarkerPageRight).position, 8500 - c.left - c.right) << c.name;
  }
}

TEST(RulerModelTest, ElementMarginDragsStayWithinTheElement) {
  // Dragging one element margin past the other, or out of the element,
  // left margins that no element can have.
  struct Case {
    const char* name;
    int marker;
    int dx;
    int left, right;
  };
  // The element is 2000 wide with margins of 500. Dragged past the other, a margin stops one unit
  // short of closing the gap: 2000 - 500 - 1 = 1499.
  const Case cases[] = {
      {"left margin in by a quarter inch", kMarkerElementLeft, 25, 750, 500},
      {"left margin past the right one", kMarkerElementLeft, 400, 1499, 500},
      {"left margin out of the element", kMarkerElementLeft, -200, 0, 500},
      {"right margin in by a quarter inch", kMarkerElementRight, -25, 500, 750},
      {"right margin past the left one", kMarkerElementRight, -400, 500, 1499},
      {"right margin out of the element", kMarkerElementRight, 300, 500, 0},
  };
  for (const Case& c : cases) {
    RulerModel model = EditView();
    ASSERT_EQ(model.SetElementMargins(2000, 500, 500), 1);
    const RulerMarker& marker = model.Marker(c.marker);
    const int x = model.ClientX(c.marker == kMarkerElementLeft ? marker.deviceX - 2 : marker.deviceX + 2);
    ASSERT_EQ(model.Press(x, 25, kWindowWidth, 36), kDragMarker) << c.name;
    model.Move(x + c.dx, 25);
    EXPECT_EQ(model.Release(x + c.dx, 25), kRulerElementMargins) << c.name;
    RulerState state;
    model.GetState(state);
    EXPECT_EQ(state.elementLeft, c.left) << c.name;
    EXPECT_EQ(state.elementRight, c.right) << c.name;
    // The same rule that SetElementMargins applies: neither margin is negative and their sum stays
    // below the width.
    EXPECT_GE(state.elementLeft, 0) << c.name;
    EXPECT_GE(state.elementRight, 0) << c.name;
    EXPECT_LT(state.elementLeft + state.elementRight, 2000) << c.name;
  }
}

TEST(RulerModelTest, PressesHitOnlyTheActiveMarkers) {
  RulerModel page = PageView();
  // Page view accepts element margins although it does not offer their markers, so the press below
  // lands where an inactive marker is.
  ASSERT_EQ(page.SetElementMargins(2000, 500, 500), 1);
  // In page view the element markers are not there to be dragged: a press
  // on one adds a tab instead (none here without a list).
  const int x = page.ClientX(page.Marker(kMarkerElementLeft).deviceX - 2);
  EXPECT_EQ(page.Press(x, 25, kWindowWidth, 36), kDragNone);
  RulerModel edit = EditView();
  // Just left of 0, where the left margin marker would be caught if edit view had one.
  const int left = edit.ClientX(-3);
  EXPECT_EQ(edit.Press(left, 25, kWindowWidth, 36), kDragNone) << "no page margin markers in edit view";
  EXPECT_EQ(edit.Press(At(edit, 1000), 5, kWindowWidth, 36), kDragNone) << "above the tab strip";
}

// A right click on a tab chooses it, and the next SetTabKind acts on that choice and uses it up.
// SetTabKind answers true only when the alignment really changes.
TEST(RulerModelTest, RightClicksChooseATabAndItsAlignment) {
  RulerModel model = EditView();
  EXPECT_FALSE(model.RightClick(At(model, 1000), 25)) << "no tab list";
  std::vector<TabStop> tabs = {{1000, kTabLeft}};
  model.SetTabs(&tabs);
  EXPECT_FALSE(model.RightClick(At(model, 3000), 25)) << "away from any tab";
  ASSERT_TRUE(model.RightClick(At(model, 1000), 25));
  EXPECT_TRUE(model.SetTabKind(kTabDecimal));
  EXPECT_EQ(tabs[0].kind, kTabDecimal);
  EXPECT_FALSE(model.SetTabKind(kTabLeft)) << "the menu tab is used once";
  // The tab has to be chosen again, since the change above used up the first click; otherwise the
  // next answer would be false for the wrong reason.
  ASSERT_TRUE(model.RightClick(At(model, 1000), 25));
  EXPECT_FALSE(model.SetTabKind(kTabDecimal)) << "the same alignment is no change";
}

TEST(RulerModelTest, ScrollingMovesTheHitTests) {
  RulerModel model = EditView();
  std::vector<TabStop> tabs = {{1000, kTabLeft}};
  model.SetTabs(&tabs);
  // Taken before scrolling. After a scroll of 40 pixels this x lies over 1400 units, where there
  // is no tab, and the tab at 1000 is found 40 pixels further left.
  const int x = At(model, 1000);
  model.SetScrollOffset(40);
  EXPECT_EQ(model.TabAt(x, 25), -1);
  EXPECT_EQ(model.TabAt(x - 40, 25), 0);
  EXPECT_TRUE(model.InTabArea(x - 40, 25));
}

}  // namespace
