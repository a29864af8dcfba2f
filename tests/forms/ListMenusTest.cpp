// A list's menus by role and state: the popups and accelerators it uses,
// and which items of its popups are grayed or checked.
#include "forms/lists/ListMenus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/ResourceIds.h"

namespace {

// "e" enabled, "g" grayed, "c" checked, "-" not prepared.
std::string Marks(const ListMenuState& state, const std::vector<int>& commands) {
  std::vector<MenuItemState> items = ListPopupItems(state);
  std::string marks;
  for (int command : commands) {
    char mark = '-';
    // Checked is tested before enabled, so "c" does not tell whether the item is also enabled.
    for (const MenuItemState& item : items)
      if (item.command == command) mark = item.checked ? 'c' : item.enabled ? 'e' : 'g';
    marks += mark;
  }
  return marks;
}

// Embedded and popup lists share one run-mode popup but have separate ones in design mode, so the
// two name functions cannot be derived from each other.
TEST(ListMenusTest, PopupsAndAcceleratorsFollowTheListsRole) {
  EXPECT_STREQ(ListDesignPopupName(ListMenuRole::kTopLevel), "ListDesPos");
  EXPECT_STREQ(ListDesignPopupName(ListMenuRole::kEmbedded), "CListDesPop");
  EXPECT_STREQ(ListDesignPopupName(ListMenuRole::kPopup), "PListDesPop");
  EXPECT_STREQ(ListRunPopupName(ListMenuRole::kTopLevel), "ListPop");
  EXPECT_STREQ(ListRunPopupName(ListMenuRole::kEmbedded), "CListPop");
  EXPECT_STREQ(ListRunPopupName(ListMenuRole::kPopup), "CListPop");
  EXPECT_STREQ(ListBarPopupName(false), "ListRun");
  EXPECT_STREQ(ListBarPopupName(true), "ListDes");
  EXPECT_STREQ(ListAcceleratorsName(false), "ScrollFormAccel");
  EXPECT_STREQ(ListAcceleratorsName(true), "SearchAccel");
}

TEST(ListMenusTest, RunModeItemsFollowViewPermissionsFilterAndReport) {
  // The order of this list is the order of the marks in each row. Data View and Save stand last
  // and read "-" throughout, because run mode does not prepare them.
  const std::vector<int> commands = {
      CM_NEW_RECORD,   CM_EDIT_RECORD, CM_DELETE_RECORD, CM_DESIGN_MODE,   CM_FILTER,
      CM_PRINT_RECORD, CM_NEW_PAGE,    CM_CLOSE_REPORT,  CM_ATTACH_REPORT, CM_DESIGN_ATTACHED_REPORT,
      CM_DATA_VIEW,    CM_SAVE};
  ListMenuState plain;
  plain.hasView = true;
  // Changes a copy of `plain`, so every row differs from the first one only by what its own change
  // sets.
  auto with = [&](auto change) {
    ListMenuState state = plain;
    change(state);
    return state;
  };
  // The plain row "eeeeegggeg--" grays Print, New Page, Close Report and Design Attached Report. A
  // report id enables the first and last of these; attaching the report as well enables the other
  // two. Losing the view or having its own sort order grays New and Delete but not Edit.
  // Permission values 1, 2 and 4 gray New, Delete and Edit in turn.
  struct Row {
    const char* what;
    ListMenuState state;
    const char* marks;
  } rows[] = {
      {"a plain top-level list", plain, "eeeeegggeg--"},
      {"no view", with([](ListMenuState& s) { s.hasView = false; }), "gegeegggeg--"},
      {"own sort order", with([](ListMenuState& s) { s.ownSortOrder = true; }), "gegeegggeg--"},
      {"adding denied", with([](ListMenuState& s) { s.permissions = 1; }), "geeeegggeg--"},
      {"deleting denied", with([](ListMenuState& s) { s.permissions = 2; }), "eegeegggeg--"},
      {"editing denied", with([](ListMenuState& s) { s.permissions = 4; }), "egeeegggeg--"},
      {"embedded", with([](ListMenuState& s) { s.role = ListMenuRole::kEmbedded; }), "eeegegggeg--"},
      {"filter in force", with([](ListMenuState& s) { s.filterInForce = true; }), "eeeecgggeg--"},
      {"report id", with([](ListMenuState& s) { s.hasReportId = true; }), "eeeeeeggee--"},
      {"report attached", with([](ListMenuState& s) {
         s.hasReportId = true;
         s.reportAttached = true;
       }),
       "eeeeeeeeee--"},
      {"owned popup", with([](ListMenuState& s) { s.ownedPopup = true; }), "eeeeeggggg--"},
  };
  for (const Row& row : rows) EXPECT_EQ(Marks(row.state, commands), row.marks) << row.what;
}

TEST(ListMenusTest, DesignModeItemsAreDataViewAndSave) {
  const std::vector<int> commands = {CM_DATA_VIEW, CM_SAVE, CM_NEW_RECORD, CM_FILTER};
  ListMenuState state;
  state.designMode = true;
  EXPECT_EQ(Marks(state, commands), "eg--");
  // The state is built up: `canSave` stays set for the last check, where a shared view grays Data
  // View and leaves Save enabled.
  state.canSave = true;
  EXPECT_EQ(Marks(state, commands), "ee--");
  state.sharedView = true;
  EXPECT_EQ(Marks(state, commands), "ge--");
}

}  // namespace
