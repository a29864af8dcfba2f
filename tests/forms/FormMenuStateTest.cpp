// What the form's menus offer in each state, and where F6 moves.
#include "forms/datawindow/FormMenuState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "designs/FormDef.h"
#include "resources/ResourceIds.h"

namespace {

// A form that runs, is active and can add: every record command but Update
// and Cancel is offered.
FormMenuState Browsing() {
  // Everything not set here keeps its default, so a test case has to name only what differs from
  // plain browsing.
  FormMenuState s;
  s.active = true;
  s.canAdd = true;
  s.hasSearchWindow = true;
  return s;
}

// The result points into the given list and must not outlive it. With a temporary list it can be
// read only within the same expression.
const MenuItemState* Find(const std::vector<MenuItemState>& items, int command) {
  for (const MenuItemState& item : items)
    if (item.command == command) return &item;
  return nullptr;
}

// A command missing from the menu is reported as a failure and then counts as disabled. Without
// the report, a case that expects a disabled item would pass for an item that is not there at all.
bool Enabled(const std::vector<MenuItemState>& items, int command) {
  const MenuItemState* item = Find(items, command);
  EXPECT_NE(nullptr, item) << command;
  return item && item->enabled;
}

struct RunCase {
  const char* name;
  // Applied to a fresh browsing state each time, so the cases do not build on one another and
  // their order does not matter.
  std::function<void(FormMenuState&)> change;
  // Expected for New, Delete, Update, Cancel, Next, Search, Import.
  bool add, remove, update, cancel, next, search, import;
};

TEST(FormMenuStateTest, RunItemsFollowTheRecordPermissionsAndProcesses) {
  // A changed record swaps the offers: New and Delete go, Update and Cancel come, while moving and
  // searching stay. A list's edit form offers Cancel even for an unchanged record, but not Update.
  // Import needs both the exchange and a template.
  const RunCase cases[] = {
      {"browsing", [](FormMenuState&) {}, true, true, false, false, true, true, false},
      {"record changed", [](FormMenuState& s) { s.recordChanged = true; }, false, false, true, true, true,
       true, false},
      {"adding denied", [](FormMenuState& s) { s.permissions = kDenyAdding; }, false, true, false, false,
       true, true, false},
      {"deleting denied", [](FormMenuState& s) { s.permissions = kDenyDeleting; }, true, false, false, false,
       true, true, false},
      {"cannot add", [](FormMenuState& s) { s.canAdd = false; }, false, true, false, false, true, true,
       false},
      {"list edit form", [](FormMenuState& s) { s.listEditForm = true; }, false, false, false, true, true,
       true, false},
      {"process runs",
       [](FormMenuState& s) {
         // The exchange and its template are switched on so that Import would be offered, as in
         // the "template" case below; only the running process can be what disables it.
         s.processRunning = true;
         s.dxEnabled = s.hasTemplate = true;
       },
       false, false, false, false, false, false, false},
      {"sorter order", [](FormMenuState& s) { s.sortsThroughSorter = true; }, false, false, false, false,
       true, true, false},
      {"no search window", [](FormMenuState& s) { s.hasSearchWindow = false; }, true, true, false, false,
       true, false, false},
      {"template", [](FormMenuState& s) { s.dxEnabled = s.hasTemplate = true; }, true, true, false, false,
       true, true, true},
      {"exchange without template", [](FormMenuState& s) { s.dxEnabled = true; }, true, true, false, false,
       true, true, false},
      // A list has the keyboard: nothing of the form is offered.
      {"inactive",
       [](FormMenuState& s) {
         // The changed record would offer Update and Cancel in an active form, so this case shows
         // that being inactive outweighs it.
         s.active = false;
         s.recordChanged = true;
       },
       false, false, false, false, false, false, false},
  };
  for (const RunCase& c : cases) {
    FormMenuState s = Browsing();
    c.change(s);
    std::vector<MenuItemState> items = RunMenuItems(s);
    EXPECT_EQ(c.add, Enabled(items, CM_NEW_RECORD)) << c.name;
    EXPECT_EQ(c.remove, Enabled(items, CM_DELETE_RECORD)) << c.name;
    EXPECT_EQ(c.update, Enabled(items, CM_UPDATE_RECORD)) << c.name;
    EXPECT_EQ(c.cancel, Enabled(items, CM_CANCEL_RECORD)) << c.name;
    // The four moves share one expectation: none of them depends on where the view stands, so
    // First and Previous are not disabled separately.
    for (int move : {CM_NEXT_RECORD, CM_PREVIOUS_RECORD, CM_FIRST_RECORD, CM_LAST_RECORD})
      EXPECT_EQ(c.next, Enabled(items, move)) << c.name << " " << move;
    EXPECT_EQ(c.search, Enabled(items, CM_SEARCH_RECORD)) << c.name;
    EXPECT_EQ(c.import, Enabled(items, CM_IMPORT)) << c.name;
    // Export has no column of its own because it follows the same conditions as Import.
    EXPECT_EQ(c.import, Enabled(items, CM_EXPORT)) << c.name;
  }
}

// Printing and designing need only a report id, while New Page and Close Report need a report that
// is attached. Attaching one is offered in all three cases, even without an id.
TEST(FormMenuStateTest, ReportItemsFollowTheReportIdAndTheAttachedReport) {
  struct Case {
    bool reportId, attached;
    bool print, design, newPage, close;
  } cases[] = {
      {false, false, false, false, false, false},
      {true, false, true, true, false, false},
      {true, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    FormMenuState s = Browsing();
    s.hasReportId = c.reportId;
    s.reportAttached = c.attached;
    std::vector<MenuItemState> items = RunMenuItems(s);
    EXPECT_EQ(c.print, Enabled(items, CM_PRINT_RECORD));
    EXPECT_EQ(c.design, Enabled(items, CM_DESIGN_ATTACHED_REPORT));
    EXPECT_EQ(c.newPage, Enabled(items, CM_NEW_PAGE));
    EXPECT_EQ(c.close, Enabled(items, CM_CLOSE_REPORT));
    EXPECT_TRUE(Enabled(items, CM_ATTACH_REPORT));
  }
}

TEST(FormMenuStateTest, ExactlyTheCurrentNewRecordModeAndAFilterInForceAreTicked) {
  // The order matters: the index of a command here is the mode number that must tick it, so mode 2
  // ticks CM_NEW_DUP_NON_KEY.
  const int modes[] = {CM_NEW_BLANK, CM_NEW_DUP_SELECTED, CM_NEW_DUP_NON_KEY, CM_NEW_DUP_ALL};
  for (int mode = 0; mode < 4; ++mode) {
    FormMenuState s = Browsing();
    s.newRecordMode = mode;
    std::vector<MenuItemState> items = RunMenuItems(s);
    // Ticks are counted over the whole menu, not just the four modes, so a stray tick on another
    // item fails the test too.
    int ticked = 0;
    for (const MenuItemState& item : items)
      if (item.checked) ++ticked;
    EXPECT_EQ(1, ticked) << mode;
    ASSERT_NE(nullptr, Find(items, modes[mode]));
    EXPECT_TRUE(Find(items, modes[mode])->checked) << mode;
    EXPECT_FALSE(Find(items, CM_FILTER)->checked);
    // The item list is a snapshot of the state, so it has to be built again before the filter's
    // tick can show.
    s.filterInForce = true;
    EXPECT_TRUE(Find(RunMenuItems(s), CM_FILTER)->checked);
  }
}

// In design mode an undo entry is enough to offer Save, even with the changed flag clear. Form
// Links is refused in design mode and for an iconic window. An inactive form offers none of the
// three, though its design has changed.
TEST(FormMenuStateTest, FileMenuOffersSaveOnlyForAChangedDesignOfTheActiveForm) {
  struct Case {
    bool active, designMode, designChanged, canUndo, iconic;
    bool save, saveToFile, links;
  } cases[] = {
      {true, false, false, false, false, false, true, true},
      {true, false, true, false, false, true, true, true},
      {true, true, false, true, false, true, true, false},
      {true, false, false, false, true, false, true, false},
      {false, false, true, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    FormMenuState s;
    s.active = c.active;
    s.designMode = c.designMode;
    s.designChanged = c.designChanged;
    s.canUndo = c.canUndo;
    s.iconic = c.iconic;
    std::vector<MenuItemState> items = FileMenuItems(s);
    EXPECT_EQ(c.save, Enabled(items, CM_SAVE));
    EXPECT_EQ(c.saveToFile, Enabled(items, CM_SAVE_TO_FILE));
    EXPECT_EQ(c.links, Enabled(items, CM_FORM_LINKS));
  }
}

TEST(FormMenuStateTest, DesignItemsFollowTheControlsTheSelectionAndTheUndoList) {
  // The first half uses an empty design: Quick Layout is offered only while there are no controls,
  // and Copy has no selection to work on.
  FormMenuState s;
  s.active = true;
  s.designMode = true;
  std::vector<MenuItemState> items = DesignMenuItems(s);
  EXPECT_TRUE(Enabled(items, CM_QUICK_LAYOUT));
  EXPECT_FALSE(Enabled(items, CM_DESIGN_LOOKUP));
  EXPECT_FALSE(Enabled(items, CM_DESIGN_UNDO));
  EXPECT_FALSE(Enabled(items, CM_DX_TEMPLATE));
  EXPECT_FALSE(Find(items, CM_TAB_ORDER)->checked);
  EXPECT_FALSE(Enabled(DesignEditMenuItems(s), CM_EDIT_COPY));

  // Every remaining condition is turned on together, so each item checked below flips from its
  // first answer, Quick Layout to disabled and the others to enabled or ticked.
  s.controlCount = 3;
  s.selectedCount = 1;
  s.selectedLookupEdit = true;
  s.canUndo = true;
  s.tabOrderMode = true;
  s.dxEnabled = s.hasTemplate = true;
  items = DesignMenuItems(s);
  EXPECT_FALSE(Enabled(items, CM_QUICK_LAYOUT));
  EXPECT_TRUE(Enabled(items, CM_DESIGN_LOOKUP));
  EXPECT_TRUE(Enabled(items, CM_DESIGN_UNDO));
  EXPECT_TRUE(Enabled(items, CM_DX_TEMPLATE));
  EXPECT_TRUE(Find(items, CM_TAB_ORDER)->checked);
  std::vector<MenuItemState> edit = DesignEditMenuItems(s);
  EXPECT_TRUE(Enabled(edit, CM_EDIT_COPY));
  EXPECT_TRUE(Enabled(edit, CM_DESIGN_UNDO));
  // These three stay disabled although a control is selected and Copy is offered for it.
  for (int command : {CM_EDIT_CUT, CM_EDIT_PASTE, CM_EDIT_DELETE}) EXPECT_FALSE(Enabled(edit, command));

  // A lookup window is designed for one edit box only.
  s.selectedCount = 2;
  EXPECT_FALSE(Enabled(DesignMenuItems(s), CM_DESIGN_LOOKUP));
}

// The position is that of a submenu, and -1 means no menu. A running list edit form has one only
// as a popup: -1 without, 2 with. In design mode the kind of form decides: 3 for a top-level form,
// 4 for a list edit form and 5 for a dialog form.
TEST(FormMenuStateTest, TheContextPopupDependsOnTheKindOfFormAndTheMode) {
  struct Case {
    FormKind kind;
    bool designMode, popup;
    int position;
  } cases[] = {
      {FormKind::TopLevel, false, false, 2},      {FormKind::TopLevel, true, false, 3},
      {FormKind::ListEditForm, true, false, 4},   {FormKind::DialogForm, true, true, 5},
      {FormKind::ListEditForm, false, false, -1}, {FormKind::ListEditForm, false, true, 2},
      {FormKind::DialogForm, false, true, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.position, ContextPopupPosition(c.kind, c.designMode, c.popup))
        << static_cast<int>(c.kind) << c.designMode << c.popup;
}

// Pane -1 is the form itself and the lists count from 0. Each press starts from the pane the last
// one reached: -1 to 0, 0 to 1, then past the last list back to -1. The answer is 1 when a list
// receives the focus and 0 for the form.
TEST(FormMenuStateTest, F6CyclesTheFormAndItsListsInOrder) {
  // Two lists: form, first, second, form.
  int pane = -1;
  std::vector<int> seen;
  std::vector<int> answers;
  for (int press = 0; press < 3; ++press) {
    PaneMove move = NextPane(false, 2, pane, kNextPane);
    ASSERT_TRUE(move.moves);
    pane = move.pane;
    seen.push_back(pane);
    answers.push_back(move.answer);
  }
  EXPECT_EQ((std::vector<int>{0, 1, -1}), seen);
  EXPECT_EQ((std::vector<int>{1, 1, 0}), answers);

  // The target is either the "next" request or the index of a list. Asking for the active list
  // moves nothing but still answers 1. Index 5 with two lists falls back to the form, which counts
  // as a move and answers 0.
  struct Case {
    bool designMode;
    int count, active, target;
    bool moves;
    int pane, answer;
  } cases[] = {
      {false, 0, -1, kNextPane, false, -1, 0},  // no lists
      {true, 2, -1, kNextPane, false, -1, 0},   // design mode
      {false, 2, 1, 1, false, 1, 1},            // the list asked for is active already
      {false, 2, -1, 1, true, 1, 1},            // a click in the second list
      {false, 2, 0, 5, true, -1, 0},            // a list that is not the form's
  };
  for (const Case& c : cases) {
    PaneMove move = NextPane(c.designMode, c.count, c.active, c.target);
    EXPECT_EQ(c.moves, move.moves) << c.count << c.active << c.target;
    // The pane is compared only after a move, so the pane given in the rows without one is not
    // tested.
    if (move.moves) {
      EXPECT_EQ(c.pane, move.pane);
    }
    EXPECT_EQ(c.answer, move.answer);
  }
}

}  // namespace
