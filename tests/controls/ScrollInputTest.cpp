// Keyboard, scroll bar and mouse actions on the row engine against a fake
// owner: the requests and notifications each action makes, in order.
#include <gtest/gtest.h>

#include <memory>

#include "controls/scrollwindow/ScrollInput.h"
#include "tests/controls/FakeScrollHost.h"

namespace {

using Log = std::vector<std::string>;

// Drives ScrollInput on a real ScrollWindowState, with FakeScrollHost standing for both window and
// owner. Tests set the host's key and cursor fields, call an input method, then compare the log.
// The members are destroyed in reverse order, so input goes before the state it works on, and the
// host goes last.
class ScrollInputTest : public ::testing::Test {
 protected:
  // Five rows of 10 pixels in a 50-pixel client area, loaded from the first
  // of 20 records.
  void Make(uint32_t style = 0, int records = 20) {
    host.Ordinals(records);
    host.client = Rect{0, 0, 200, 50};
    state = std::make_unique<ScrollWindowState>(host, style, 16);
    input = std::make_unique<ScrollInput>(*state, host);
    state->SetMetrics(8, 10, 8, 10);
    // Layout works out how many rows fit from the client area and the metrics, so it has to run
    // before Reload, which asks for that many records.
    state->Layout();
    state->Reload();
    // Take empties the log as it returns it. Dropping the loading traffic here lets each test
    // compare only what its own actions caused.
    host.Take();
  }
  void SetUp() override { Make(); }

  // Keys from the top row down. With ordinal keys the list shows directly which part of the
  // records is loaded.
  std::vector<int32_t> Keys() const {
    std::vector<int32_t> keys;
    for (const auto& row : state->Rows()) keys.push_back(row.key);
    return keys;
  }

  FakeScrollHost host;
  std::unique_ptr<ScrollWindowState> state;
  std::unique_ptr<ScrollInput> input;
};

TEST_F(ScrollInputTest, ArrowKeysMoveThenScroll) {
  // Four steps take the current row from 0 to 4, the bottom of the window, without any request.
  for (int i = 0; i < 4; ++i) input->KeyDown(ScrollKey::kDown);
  EXPECT_EQ(host.Take(), (Log{"SELCHANGE", "SELCHANGE", "SELCHANGE", "SELCHANGE"}));
  EXPECT_EQ(state->CurrentIndex(), 4);
  input->KeyDown(ScrollKey::kDown);
  // Scrolling asks for the new row, then probes for one more to place the
  // thumb of an unknown count.
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETNEXT 4", "GETNEXT 5", "FETCHEND", "SELCHANGE"}));
  EXPECT_EQ(Keys(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(state->SelectedKey(), 5);
  EXPECT_EQ(host.vThumb, 1);
  // The rows move up by one row height, which is why the vertical distance is negative.
  EXPECT_EQ(host.scrollDys.back(), -10);

  for (int i = 0; i < 4; ++i) input->KeyDown(ScrollKey::kUp);
  host.Take();
  input->KeyDown(ScrollKey::kUp);
  // Record 0 is fetched by GETPREV 1. The following GETPREV 0 finds nothing, which tells the
  // engine it is at the start and puts the thumb at 0.
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETPREV 1", "GETPREV 0", "FETCHEND", "SELCHANGE"}));
  EXPECT_EQ(state->SelectedKey(), 0);
  EXPECT_EQ(host.vThumb, 0);
}

// Ctrl separates the current row from the selection: the current row goes to 2 while record 0
// stays selected and nobody is notified. Space then selects the current row.
TEST_F(ScrollInputTest, CtrlMovesWithoutSelecting) {
  host.ctrl = true;
  input->KeyDown(ScrollKey::kDown);
  input->KeyDown(ScrollKey::kDown);
  EXPECT_EQ(state->CurrentIndex(), 2);
  EXPECT_EQ(state->SelectedKey(), 0);
  EXPECT_TRUE(host.Take().empty());
  host.ctrl = false;
  input->KeyDown(ScrollKey::kSpace);
  EXPECT_EQ(state->SelectedKey(), 2);
  EXPECT_EQ(host.Take(), (Log{"SELCHANGE"}));
}

// A page is the visible rows less one, so the current record goes 0, 4, 8 and one row stays in
// view as context. The first step fits in the window. The second scrolls four rows: GETNEXT 4 to 7
// bring records 5 to 8, and GETNEXT 8 is only the probe for the thumb.
TEST_F(ScrollInputTest, PageDownMovesToTheBottomRowThenScrollsAPage) {
  input->KeyDown(ScrollKey::kPageDown);
  EXPECT_EQ(host.Take(), (Log{"SELCHANGE"}));
  EXPECT_EQ(state->CurrentIndex(), 4);
  input->KeyDown(ScrollKey::kPageDown);
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETNEXT 4", "GETNEXT 5", "GETNEXT 6", "GETNEXT 7", "GETNEXT 8",
                              "FETCHEND", "SELCHANGE"}));
  EXPECT_EQ(Keys(), (std::vector<int32_t>{4, 5, 6, 7, 8}));
  EXPECT_EQ(state->SelectedKey(), 8);
  EXPECT_EQ(host.scrollDys.back(), -40);

  input->KeyDown(ScrollKey::kPageUp);
  EXPECT_EQ(state->CurrentIndex(), 0);
  EXPECT_EQ(state->SelectedKey(), 4);
  input->KeyDown(ScrollKey::kPageUp);
  EXPECT_EQ(Keys(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(state->SelectedKey(), 0);
}

// With one visible row the bottom row is also the top row; Page Down then
// used to move to itself and never scroll.
TEST_F(ScrollInputTest, PagingWithOneVisibleRowStillScrolls) {
  // With one row the usual page of visible rows less one would be 0, so the step has to be at
  // least one record.
  host.client.bottom = 10;
  state->Layout();
  ASSERT_EQ(state->VisibleRows(), 1);
  input->KeyDown(ScrollKey::kPageDown);
  EXPECT_EQ(state->TopKey(), 1);
  input->KeyDown(ScrollKey::kPageUp);
  EXPECT_EQ(state->TopKey(), 0);
}

// Without a count the thumb has three places: 0 at the first record, 2 at the last and 1 between.
// After 15 lines down the window shows 15 to 19 and the probe past 19 fails, so the thumb is at 2.
TEST_F(ScrollInputTest, UnknownCountThumbAtTheEndsAndBetween) {
  input->KeyDown(ScrollKey::kEnd);
  EXPECT_EQ(host.vThumb, 2);
  input->KeyDown(ScrollKey::kHome);
  EXPECT_EQ(host.vThumb, 0);
  for (int i = 0; i < 15; ++i) input->VScroll(kSbLineDown, 0);
  EXPECT_EQ(state->TopKey(), 15);
  EXPECT_EQ(host.vThumb, 2);
  host.Take();
  input->VScroll(kSbLineDown, 0);
  // At the end a further line down still asks once, because the owner may have added records.
  // Nothing comes back, so the top stays at 15.
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETNEXT 19", "FETCHEND"}));
  EXPECT_EQ(host.vThumb, 2);
  input->VScroll(kSbLineUp, 0);
  EXPECT_EQ(host.vThumb, 1);
}

TEST_F(ScrollInputTest, ScrollBarKeepsTheCurrentRow) {
  input->KeyDown(ScrollKey::kDown);
  host.Take();
  input->VScroll(kSbPageDown, 0);
  EXPECT_EQ(state->TopKey(), 4);
  // The selected record 1 has scrolled out of view, so no row index is current, yet its key is
  // kept. This is what allows the next key press to find it again.
  EXPECT_EQ(state->CurrentIndex(), -1);
  EXPECT_EQ(state->SelectedKey(), 1);
  EXPECT_EQ(host.Take(),
            (Log{"FETCHBEGIN", "GETNEXT 4", "GETNEXT 5", "GETNEXT 6", "GETNEXT 7", "GETNEXT 8", "FETCHEND"}));
  // A key press without a current row reloads at the current key.
  input->KeyDown(ScrollKey::kDown);
  EXPECT_EQ(state->TopKey(), 1);
  EXPECT_EQ(state->CurrentIndex(), 0);

  // With an unknown count the released thumb is read as one of the three places: 2 loads the end,
  // 1 leaves the rows as they are and 0 loads the start. The selection is not touched.
  input->VScroll(kSbThumbPosition, 2);
  EXPECT_EQ(state->TopKey(), 15);
  input->VScroll(kSbThumbPosition, 1);
  EXPECT_EQ(state->TopKey(), 15);
  input->VScroll(kSbThumbPosition, 0);
  EXPECT_EQ(state->TopKey(), 0);
  EXPECT_EQ(state->SelectedKey(), 1);
}

// With a count set, the thumb position is the key of the top row: 1 after a line, and 1 + 4 = 5
// after a page of five visible rows.
TEST_F(ScrollInputTest, KnownCountThumbFollowsRowZero) {
  state->SetCount(20);
  input->VScroll(kSbLineDown, 0);
  EXPECT_EQ(host.vThumb, 1);
  input->VScroll(kSbPageDown, 0);
  EXPECT_EQ(host.vThumb, 5);
  // Without thumb tracking only the released thumb reloads.
  host.Take();
  input->VScroll(kSbThumbTrack, 12);
  EXPECT_TRUE(host.Take().empty());
  input->VScroll(kSbThumbPosition, 12);
  EXPECT_EQ(state->TopKey(), 12);
  EXPECT_EQ(host.vThumb, 12);
}

// Position 3 is already loaded as a row, so the window scrolls and fetches just records 5, 6 and
// 7. There is no probe, since the count is known.
TEST_F(ScrollInputTest, ThumbTrackingScrollsToALoadedRow) {
  Make(SWS_TRACKTHUMB);
  state->SetCount(20);
  host.Take();
  input->VScroll(kSbThumbTrack, 3);
  EXPECT_EQ(state->TopKey(), 3);
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETNEXT 4", "GETNEXT 5", "GETNEXT 6", "FETCHEND"}));
  input->VScroll(kSbThumbTrack, 14);
  EXPECT_EQ(state->TopKey(), 14);
  // In tracking mode the rows have already followed the drag, so the release is ignored even when
  // it carries another position.
  input->VScroll(kSbThumbPosition, 2);
  EXPECT_EQ(state->TopKey(), 14);
}

// Scrolling down onto records added after the last row, when the rows did
// not fill the window, moved the pixels of the rows that stayed in place.
TEST_F(ScrollInputTest, RowsAddedBelowAShortListMoveNoPixels) {
  Make(0, 3);
  host.keys = {0, 1, 2, 3};
  input->VScroll(kSbLineDown, 0);
  EXPECT_EQ(Keys(), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_TRUE(host.scrollDys.empty());
  // Three rows of 10 pixels were shown, so the new fourth row starts at 30 and painting from there
  // is enough.
  EXPECT_EQ(host.invalidated.back().top, 30);
}

TEST_F(ScrollInputTest, HorizontalScrolling) {
  Make(kStyleHScroll);
  // A right key moves one character, 8 pixels. A page moves the client width of 200, from 8 to
  // 208, and the next page is held at the end of the range, 216.
  state->SetRowWidth(50);  // 416 pixels wide, a range of 216
  ASSERT_EQ(state->HorizontalRange(), 216);
  input->KeyDown(ScrollKey::kRight);
  EXPECT_EQ(state->HorizontalPos(), 8);
  EXPECT_EQ(host.scrollDys.size(), 1u);
  input->HScroll(kSbPageDown, 0);
  EXPECT_EQ(state->HorizontalPos(), 208);
  input->HScroll(kSbPageDown, 0);
  EXPECT_EQ(state->HorizontalPos(), 216);
  // Horizontal tracking takes effect at once, although SWS_TRACKTHUMB is not set.
  input->HScroll(kSbThumbTrack, 100);
  EXPECT_EQ(host.hThumb, 100);
  input->HScroll(kSbTop, 0);
  EXPECT_EQ(state->HorizontalPos(), 0);
  size_t scrolls = host.scrolls.size();
  input->KeyDown(ScrollKey::kLeft);
  EXPECT_EQ(host.scrolls.size(), scrolls);
}

// Pressing already moves the current row, y 25 falling in row 2, but the owner hears of it only
// when the button is released.
TEST_F(ScrollInputTest, ClickSelectsAndDoubleClickNotifies) {
  input->LButtonDown(20, 25);
  EXPECT_TRUE(host.captured);
  EXPECT_EQ(state->CurrentIndex(), 2);
  EXPECT_TRUE(host.Take().empty());
  input->LButtonUp(20, 25);
  EXPECT_FALSE(host.captured);
  EXPECT_EQ(host.Take(), (Log{"SELCHANGE"}));
  input->LButtonDblClk(20, 25);
  EXPECT_EQ(host.Take(), (Log{"DBLCLK"}));
  // Below the loaded rows nothing happens.
  Make(0, 2);
  input->LButtonDown(20, 45);
  input->LButtonUp(20, 45);
  input->LButtonDblClk(20, 45);
  EXPECT_TRUE(host.Take().empty());
}

// A shift click toggles one record and a plain click replaces the whole selection. The keys come
// back in the order they were selected, 1, 3, 0, not in row order. Each of the five clicks
// notifies once, also the one that removes record 3.
TEST_F(ScrollInputTest, ShiftClicksBuildAMultipleSelection) {
  Make(SWS_MULTISELECT);
  input->LButtonDown(5, 15);
  input->LButtonUp(5, 15);
  host.shift = true;
  input->LButtonDown(5, 35);
  input->LButtonUp(5, 35);
  input->LButtonDown(5, 5);
  input->LButtonUp(5, 5);
  int32_t keys[4];
  ASSERT_EQ(state->GetSelectedKeys(keys, 4), 3);
  EXPECT_EQ(keys[0], 1);
  EXPECT_EQ(keys[1], 3);
  EXPECT_EQ(keys[2], 0);
  input->LButtonDown(5, 35);
  input->LButtonUp(5, 35);
  EXPECT_EQ(state->SelectedCount(), 2);
  EXPECT_FALSE(state->IsKeySelected(3));
  host.shift = false;
  input->LButtonDown(5, 25);
  input->LButtonUp(5, 25);
  ASSERT_EQ(state->GetSelectedKeys(keys, 4), 1);
  EXPECT_EQ(keys[0], 2);
  EXPECT_EQ(host.Take(), (Log{"SELCHANGE", "SELCHANGE", "SELCHANGE", "SELCHANGE", "SELCHANGE"}));
}

// One MouseMove above the rows has to carry the top from record 15 to 0, not just a row further.
// The notice still waits for the button to come up.
TEST_F(ScrollInputTest, DraggingAboveTheRowsScrollsUpToTheFirstRecord) {
  input->KeyDown(ScrollKey::kEnd);
  input->LButtonDown(5, 5);
  host.Take();
  host.cursorY = -20;
  input->MouseMove(5, -20);
  EXPECT_EQ(state->TopKey(), 0);
  EXPECT_EQ(state->SelectedKey(), 0);
  input->LButtonUp(5, -20);
  EXPECT_EQ(host.log.back(), "SELCHANGE");
}

// A drag outside the rows repeats within a single MouseMove. The pending button-up ends it after
// one step, at row 1, and without it the same event runs on to record 19.
TEST_F(ScrollInputTest, DraggingBelowStopsWhenTheButtonIsReleased) {
  input->LButtonDown(5, 5);
  host.cursorY = 80;
  host.buttonUpPending = true;
  input->MouseMove(5, 80);
  EXPECT_EQ(state->CurrentIndex(), 1);
  host.buttonUpPending = false;
  input->MouseMove(5, 80);
  EXPECT_EQ(state->TopKey(), 15);
  EXPECT_EQ(state->SelectedKey(), 19);
  // Back inside the rows the pointer selects directly: y 15 is row 1 of the window starting at 15,
  // so record 16.
  input->MouseMove(5, 15);
  EXPECT_EQ(state->SelectedKey(), 16);
}

// Replaces the base setup and rebuilds the list with a horizontal scroll bar, three tab stops and
// a visible ruler. The log is emptied afterwards so that only the user's tab changes appear in it.
class RulerTest : public ScrollInputTest {
 protected:
  void SetUp() override {
    Make(kStyleHScroll);
    const int16_t pairs[] = {20, kTabLeft, 40, kTabDecimal, 60, kTabRight};
    state->SetTabs(pairs, 3);
    state->ShowRuler(true);
    host.Take();
  }
};

TEST_F(RulerTest, DraggingTheLastTabWidensTheRow) {
  // Marks at x 40, 80 and 120 (quarter characters of 8 pixels).
  int rangeBefore = state->HorizontalRange();
  input->LButtonDown(121, 6);
  // The drag covers 100 pixels, taking the mark from 120 to 220 and not to the pointer's 221. Back
  // in quarter characters that is 220 * 4 / 8 = 110.
  input->MouseMove(221, 6);
  input->LButtonUp(221, 6);
  EXPECT_EQ(state->Tabs().At(2).x, 220);
  EXPECT_EQ(state->Tabs().At(2).position, 110);
  EXPECT_EQ(state->Tabs().At(1).position, 40);
  EXPECT_EQ(state->RowPixelWidth(), 220 + 16);
  EXPECT_EQ(rangeBefore, 0);
  EXPECT_EQ(state->HorizontalRange(), 36);
  EXPECT_EQ(host.Take(), (Log{"TABSCHANGED"}));
}

// The drag of -20 pixels is -10 units, applied to the grabbed stop and the ones after it: 40 to 30
// and 60 to 50. The stop before it stays at 20.
TEST_F(RulerTest, ShiftDragMovesEveryLaterTab) {
  host.shift = true;
  input->LButtonDown(80, 6);
  input->MouseMove(60, 6);
  input->LButtonUp(60, 6);
  EXPECT_EQ(state->Tabs().At(0).position, 20);
  EXPECT_EQ(state->Tabs().At(1).position, 30);
  EXPECT_EQ(state->Tabs().At(2).position, 50);
  EXPECT_EQ(state->RowPixelWidth(), 100 + 16);
}

TEST_F(RulerTest, AlignmentMenuAndReport) {
  input->RButtonDown(41, 8);
  EXPECT_EQ(host.menuAlignment, kTabLeft);
  // The command number is the menu base plus the alignment, so the order of the alignment values
  // and of the menu items belong together.
  input->RulerCommand(kRulerMenuLeft + kTabCentred);
  EXPECT_EQ(state->Tabs().At(0).alignment, kTabCentred);
  EXPECT_EQ(host.Take(), (Log{"TABSCHANGED"}));
  // The menu's tab stop is forgotten after a command.
  input->RulerCommand(kRulerMenuLeft);
  EXPECT_EQ(state->Tabs().At(0).alignment, kTabCentred);
  EXPECT_TRUE(host.Take().empty());

  input->LButtonDblClk(300, 4);
  // Each position is right-aligned in eight characters and the lines are separated by carriage
  // returns alone.
  EXPECT_EQ(host.report, "Tab settings:\r\r      20\r      40\r      60");
}

}  // namespace
