// The row engine against a fake owner: what it asks for and in which order,
// which rows it shows after each reload mode, where the thumb goes with a
// known and an unknown count, layout changes and the selection messages.
#include <gtest/gtest.h>

#include <memory>

#include "controls/scrollwindow/ScrollWindowState.h"
#include "tests/controls/FakeScrollHost.h"

namespace {

using Log = std::vector<std::string>;

// Tests ScrollWindowState on its own, without the input layer. Make lays the window out but does
// not load it, unlike the input tests, so each test decides when the first Reload happens and sees
// its complete request log. The host is declared first and so outlives the state.
class ScrollWindowStateTest : public ::testing::Test {
 protected:
  // Five rows of 10 pixels fit the 50-pixel client area.
  void Make(uint32_t style = 0, int records = 20) {
    host.Ordinals(records);
    host.client = Rect{0, 0, 200, 50};
    state = std::make_unique<ScrollWindowState>(host, style, 16);
    state->SetMetrics(8, 10, 8, 10);
    state->Layout();
    host.Take();
  }
  void SetUp() override { Make(); }

  std::vector<int32_t> Keys() const {
    std::vector<int32_t> keys;
    for (const auto& row : state->Rows()) keys.push_back(row.key);
    return keys;
  }

  FakeScrollHost host;
  std::unique_ptr<ScrollWindowState> state;
};

// An empty owner is not an error: Reload still answers 1 and the fetch is still closed with
// FETCHEND. No SELCHANGE follows, because nothing was selected before or after.
TEST_F(ScrollWindowStateTest, OwnerWithoutRecordsLeavesTheListEmpty) {
  host.keys.clear();
  EXPECT_EQ(state->Reload(), 1);
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETFIRST", "FETCHEND"}));
  EXPECT_EQ(state->TopKey(), kNoKey);
  EXPECT_EQ(state->SelectedKey(), kNoKey);
  EXPECT_EQ(state->CurrentIndex(), -1);
}

// Five records exactly fill five rows. Filling stops with GETNEXT 3, which brings record 4, so a
// full window never costs an extra request.
TEST_F(ScrollWindowStateTest, FillAsksOnlyForTheVisibleRows) {
  host.Ordinals(5);
  state->Reload();
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETFIRST", "GETNEXT 0", "GETNEXT 1", "GETNEXT 2", "GETNEXT 3",
                              "FETCHEND", "SELCHANGE"}));
  EXPECT_EQ(Keys(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(state->Rows()[2].text, "Row\t2");
  EXPECT_EQ(state->Rows()[2].colour, 0x123456u);
}

// Each reload mode after a reload from the first record: the requests it
// makes, the rows it shows and the row that becomes current.
struct ReloadCase {
  const char* name;
  int mode;
  int32_t argument;
  // Only the record requests. The fetch brackets and the selection notice are checked or removed
  // separately.
  Log requests;
  std::vector<int32_t> rows;
  // Index into rows, not a key. The selected key expected by the test is rows[current].
  int current;
};

// The case near the end shows the fill turning round: GETNEXT 19 finds nothing, so the remaining
// three rows come from before 18 and the wanted key ends at index 3. For kReloadAfterRow the
// argument is a row index: rows 0 to 2 stay and just two are fetched again. An index that is not
// loaded falls back to a reload from the first record.
TEST_F(ScrollWindowStateTest, ReloadModes) {
  const ReloadCase cases[] = {
      {"first",
       kReloadFirst,
       0,
       {"GETFIRST", "GETNEXT 0", "GETNEXT 1", "GETNEXT 2", "GETNEXT 3"},
       {0, 1, 2, 3, 4},
       0},
      {"last",
       kReloadLast,
       0,
       {"GETLAST", "GETPREV 19", "GETPREV 18", "GETPREV 17", "GETPREV 16"},
       {15, 16, 17, 18, 19},
       4},
      {"at key",
       kReloadAtKey,
       10,
       {"GETKEY 10", "GETNEXT 10", "GETNEXT 11", "GETNEXT 12", "GETNEXT 13"},
       {10, 11, 12, 13, 14},
       0},
      {"at key near the end",
       kReloadAtKey,
       18,
       {"GETKEY 18", "GETNEXT 18", "GETNEXT 19", "GETPREV 18", "GETPREV 17", "GETPREV 16"},
       {15, 16, 17, 18, 19},
       3},
      {"at key from the end",
       kReloadAtKeyEnd,
       10,
       {"GETKEY 10", "GETPREV 10", "GETPREV 9", "GETPREV 8", "GETPREV 7"},
       {6, 7, 8, 9, 10},
       4},
      {"after row 2", kReloadAfterRow, 2, {"GETNEXT 2", "GETNEXT 3"}, {0, 1, 2, 3, 4}, 0},
      {"after a row that is not loaded",
       kReloadAfterRow,
       7,
       {"GETFIRST", "GETNEXT 0", "GETNEXT 1", "GETNEXT 2", "GETNEXT 3"},
       {0, 1, 2, 3, 4},
       0},
  };
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the same loaded rows. kReloadAfterRow builds on what is already
    // there, so the result of the case before would change its requests.
    state->Reload();
    host.Take();
    EXPECT_EQ(state->Refresh(c.mode, c.argument), 1);
    Log log = host.Take();
    // Guards front() and begin() + 1 below against a log that is too short.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "FETCHBEGIN");
    Log requests(log.begin() + 1, log.end());
    while (!requests.empty() && (requests.back() == "FETCHEND" || requests.back() == "SELCHANGE"))
      requests.pop_back();
    EXPECT_EQ(requests, c.requests);
    EXPECT_EQ(Keys(), c.rows);
    EXPECT_EQ(state->CurrentIndex(), c.current);
    EXPECT_EQ(state->SelectedKey(), c.rows[c.current]);
  }
}

// A key the owner does not know ends the load. No neighbour is tried, and the list stays empty
// until another reload.
TEST_F(ScrollWindowStateTest, ReloadAtAMissingKeyShowsNothing) {
  state->Reload();
  host.Take();
  state->Refresh(kReloadAtKey, 55);
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETKEY 55", "FETCHEND"}));
  EXPECT_TRUE(state->Rows().empty());
  EXPECT_EQ(state->CurrentIndex(), -1);
  // The selected record stays selected while it is not shown.
  EXPECT_EQ(state->SelectedKey(), 0);

  // Without a key there is nothing to ask for, but the fetch notices still come in a pair.
  state->Refresh(kReloadAtKey, kNoKey);
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "FETCHEND"}));
}

// An unknown count gives a range of 0 to 2 even before anything is loaded. Key 9 lies in the
// middle of 20 records whether it is placed at the top or at the bottom, so both give 1.
TEST_F(ScrollWindowStateTest, ThumbWithAnUnknownCount) {
  const struct {
    int mode;
    int32_t argument;
    int thumb;
  } cases[] = {{kReloadFirst, 0, 0}, {kReloadLast, 0, 2}, {kReloadAtKey, 9, 1}, {kReloadAtKeyEnd, 9, 1}};
  EXPECT_EQ(host.vRange, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    state->Refresh(c.mode, c.argument);
    EXPECT_EQ(host.vThumb, c.thumb);
  }
}

// The range ends at 20 - 5 = 15, the top key when the last record is on the bottom row, so the
// thumb reaches its end exactly there.
TEST_F(ScrollWindowStateTest, ThumbWithAKnownCountIsRowZerosKey) {
  state->SetCount(20);
  EXPECT_EQ(host.vRange, 15);
  state->Refresh(kReloadAtKey, 12);
  EXPECT_EQ(host.vThumb, 12);
  state->Refresh(kReloadLast, 0);
  EXPECT_EQ(host.vThumb, 15);
}

// Positions past 65535 keep their high word: a list of a million records
// places its thumb at row 0's full key.
TEST_F(ScrollWindowStateTest, ThumbOfALargeCountIsNotCutToSixteenBits) {
  Make(0, 1000000);
  state->SetCount(1000000);
  EXPECT_EQ(host.vRange, 999995);
  state->Refresh(kReloadAtKey, 700000);
  // Cut to sixteen bits, 700000 would become 44640.
  EXPECT_EQ(host.vThumb, 700000);
  // One GETKEY and four GETNEXT: the cost follows the visible rows and not the position in the
  // list.
  EXPECT_EQ(host.requests, 5);
}

// Growing from five to seven rows keeps the loaded ones and continues from record 4. Shrinking to
// three drops rows from the bottom without asking the owner for anything.
TEST_F(ScrollWindowStateTest, GrowingLoadsOnlyTheNewRowsAndKeepsTheCurrentRow) {
  state->Reload();
  state->Select(2);
  host.Take();
  host.client.bottom = 70;
  state->Layout();
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETNEXT 4", "GETNEXT 5", "FETCHEND"}));
  EXPECT_EQ(Keys(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(state->CurrentIndex(), 2);
  EXPECT_EQ(state->SelectedKey(), 2);

  host.client.bottom = 30;
  state->Layout();
  EXPECT_TRUE(host.Take().empty());
  EXPECT_EQ(Keys(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(state->VisibleRows(), 3);
}

// A layout change alone must not start a load, since an owner may still be setting itself up when
// the window gets its size.
TEST_F(ScrollWindowStateTest, NothingIsAskedBeforeTheFirstReload) {
  host.client.bottom = 90;
  state->Layout();
  EXPECT_TRUE(host.Take().empty());
  EXPECT_FALSE(state->Loaded());
}

// The width is counted in characters, at least 1, with 16 pixels added: 100 * 8 + 16 = 816, which
// leaves 616 to scroll in a 200-pixel client area. Twenty characters take 176 pixels and fit, so
// the range is 0.
TEST_F(ScrollWindowStateTest, RowWidthAndHorizontalRange) {
  Make(kStyleHScroll);
  state->SetRowWidth(0);
  EXPECT_EQ(state->RowWidthChars(), 1);
  state->SetRowWidth(100);
  EXPECT_EQ(state->RowPixelWidth(), 100 * 8 + 16);
  EXPECT_EQ(host.hRange, 100 * 8 + 16 - 200);
  // Once loaded, a new row width reloads from the first record.
  state->Refresh(kReloadAtKey, 9);
  host.Take();
  state->SetRowWidth(20);
  EXPECT_EQ(Keys(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(host.hRange, 0);
}

// A carriage return separates header lines. Two lines of 12 pixels plus 4 take 28 of the 50
// pixels, leaving 22 and so two whole rows. The ruler adds 16 more. An empty and a null header
// both remove the header, and the rows move up.
TEST_F(ScrollWindowStateTest, HeaderLines) {
  state->SetHeaderMetrics(9, 12);
  state->SetHeader("Name\tCity\rfirst\tsecond");
  EXPECT_EQ(state->HeaderLines(), 2);
  EXPECT_EQ(state->HeaderHeight(), 2 * 12 + 4);
  EXPECT_EQ(state->RowsRect().top, 28);
  EXPECT_EQ(state->VisibleRows(), 2);
  state->ShowRuler(true);
  EXPECT_EQ(state->RowsRect().top, 28 + 16);
  state->SetHeader("");
  EXPECT_EQ(state->HeaderHeight(), 0);
  EXPECT_EQ(state->RowsRect().top, 16);
  state->SetHeader(nullptr);
  EXPECT_EQ(state->HeaderLines(), 0);
  EXPECT_EQ(state->HitZone(3), kHitRuler);
  EXPECT_EQ(state->HitZone(20), kHitRows);
}

// Header and rows share their tab stops, so the wider of the two fonts sets the pixels. The header
// font counts only while there are header lines: stop 80 is at 160 pixels before SetHeader and at
// 240 after it.
TEST_F(ScrollWindowStateTest, TabPixelsFollowTheWiderHeaderFont) {
  const int16_t pairs[] = {40, kTabLeft, 80, kTabRight};
  state->SetTabs(pairs, 2);
  EXPECT_EQ(state->Tabs().At(1).x, 80 * 8 / 4);
  state->SetHeaderMetrics(12, 10);
  EXPECT_EQ(state->Tabs().At(1).x, 80 * 8 / 4);  // no header lines yet
  state->SetHeader("A\tB");
  EXPECT_EQ(state->Tabs().At(1).x, 80 * 12 / 4);
  EXPECT_EQ(state->RowPixelWidth(), 80 * 12 / 4 + 16);
}

// The grid adds 2 pixels to each row. Four rows of 12 fit into 50, and the rows area ends at 48,
// leaving out the strip too small for a row.
TEST_F(ScrollWindowStateTest, GridLinesMakeRowsTaller) {
  state->SetGridLines(true);
  EXPECT_EQ(state->RowHeight(), 12);
  EXPECT_EQ(state->VisibleRows(), 4);
  EXPECT_EQ(state->RowsRect().bottom, 48);
}

// A key in view is selected without a request. Any other key is loaded as the top row first, and
// selecting the selected key again does nothing at all. The answer 0 does not mean the record was
// found: key 99 also answers 0.
TEST_F(ScrollWindowStateTest, SelectLoadsAKeyThatIsNotShown) {
  state->Reload();
  host.Take();
  EXPECT_EQ(state->Select(3), 0);
  EXPECT_EQ(host.Take(), (Log{"SELCHANGE"}));
  EXPECT_EQ(state->CurrentIndex(), 3);

  EXPECT_EQ(state->Select(12), 0);
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETKEY 12", "GETNEXT 12", "GETNEXT 13", "GETNEXT 14",
                              "GETNEXT 15", "FETCHEND", "SELCHANGE"}));
  EXPECT_EQ(state->TopKey(), 12);
  EXPECT_EQ(state->SelectedKey(), 12);

  EXPECT_EQ(state->Select(12), 0);
  EXPECT_TRUE(host.Take().empty());

  // A key the owner cannot supply clears the selection.
  EXPECT_EQ(state->Select(99), 0);
  EXPECT_EQ(state->SelectedKey(), kNoKey);
  EXPECT_EQ(state->Select(kNoKey), -1);
  // The multiple-selection calls answer -1 on a list made without SWS_MULTISELECT.
  EXPECT_EQ(state->SelectMulti(false, 1), -1);
  EXPECT_EQ(state->SelectedCount(), -1);
}

TEST_F(ScrollWindowStateTest, MultipleSelectionMessages) {
  Make(SWS_MULTISELECT);
  state->Reload();
  EXPECT_EQ(state->Select(1), -1);
  EXPECT_EQ(state->SelectedKey(), kNoKey);
  // With shift held, both calls add to the selection, which already holds record 0 from the
  // reload. That is where the leading 0 in the expected keys comes from.
  host.shift = true;
  state->SelectMulti(false, 3);
  state->SelectMulti(false, 1);
  std::vector<int32_t> keys(5, -7);
  EXPECT_EQ(state->GetSelectedKeys(keys.data(), 5), 3);
  // The -7 filler shows that nothing is written past the keys that were copied.
  EXPECT_EQ(keys, (std::vector<int32_t>{0, 3, 1, -7, -7}));
  // The caller's count bounds the copy.
  keys.assign(5, -7);
  EXPECT_EQ(state->GetSelectedKeys(keys.data(), 2), 2);
  EXPECT_EQ(keys, (std::vector<int32_t>{0, 3, -7, -7, -7}));
  EXPECT_TRUE(state->IsKeySelected(3));
  EXPECT_EQ(state->SelectMulti(true, kNoKey), -1);
  EXPECT_EQ(state->SelectedCount(), 3);
  // Deselecting without a key clears the whole selection, while selecting without a key above is
  // refused and changes nothing.
  EXPECT_EQ(state->SelectMulti(false, kNoKey), 0);
  EXPECT_EQ(state->SelectedCount(), 0);
}

// Only a loaded row can be refreshed. For key 2 the owner is asked for that one record and the
// neighbours are left alone, and for key 9 it is not asked at all.
TEST_F(ScrollWindowStateTest, RefreshKey) {
  state->Reload();
  host.Take();
  EXPECT_EQ(state->RefreshKey(9), 0);
  EXPECT_TRUE(host.Take().empty());
  EXPECT_EQ(state->RefreshKey(2), 1);
  EXPECT_EQ(host.Take(), (Log{"FETCHBEGIN", "GETKEY 2", "FETCHEND"}));
  EXPECT_EQ(state->FindKey(2), 2);
  EXPECT_EQ(state->FindKey(9), -1);
}

// With no owner to answer, a reload ends with no rows instead of failing.
TEST_F(ScrollWindowStateTest, NoOwnerMeansNoRequests) {
  host.owner = false;
  state->Reload();
  EXPECT_EQ(host.requests, 0);
  EXPECT_TRUE(state->Rows().empty());
}

// Focus gained before the first load is not reported, and the later reload does not make up for
// it. Once loaded, each change is reported.
TEST_F(ScrollWindowStateTest, FocusNoticesWaitForTheFirstReload) {
  state->FocusChanged(true);
  EXPECT_TRUE(host.Take().empty());
  state->Reload();
  host.Take();
  host.pending = false;
  state->FocusChanged(false);
  state->FocusChanged(true);
  EXPECT_EQ(host.Take(), (Log{"KILLFOCUS", "SETFOCUS"}));
  EXPECT_EQ(host.focusInversions, 1);
  // A second show never inverts the rectangle back.
  state->AfterPaint();
  EXPECT_EQ(host.focusInversions, 1);
  // The counter goes up both when the focus rectangle appears and when it is taken off, since
  // inverting the same pixels twice restores them. Painting has to take it off first, or the next
  // inversion would leave remains.
  state->BeforePaint();
  EXPECT_EQ(host.focusInversions, 2);
}

// The bottom edge is exclusive: 15 to 31 reaches pixel 30 and so includes row 3. A rectangle
// taller than the list is cut to the last loaded row, so painting can index the rows with the
// result.
TEST_F(ScrollWindowStateTest, PaintRangeCoversTheInvalidRows) {
  state->Reload();
  int first;
  int last;
  state->RowsIn(Rect{0, 15, 200, 31}, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 3);
  state->RowsIn(Rect{0, 0, 200, 500}, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 4);
}

}  // namespace
