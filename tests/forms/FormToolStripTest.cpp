// Which buttons a form's tool strip holds, and which buttons a record state
// enables on the strip and among the form's own push buttons.
#include "forms/datawindow/FormToolStrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "designs/FormDef.h"
#include "resources/ResourceIds.h"

namespace {

// A top-level form in run mode that may add and delete and has a search
// window.
FormMenuState Browsing() {
  // Fields not set here keep their defaults, and the cases below count on them: run mode, no owned
  // popup, nothing denied, an unchanged record, no report and no filter.
  FormMenuState s;
  s.canAdd = true;
  s.hasSearchWindow = true;
  return s;
}

// The strip as text: command ids, "_" for a 5-pixel gap, "__" for 10.
std::string Layout(const std::vector<ToolStripItem>& items) {
  std::ostringstream out;
  for (const ToolStripItem& item : items) {
    if (out.tellp() > 0) out << ' ';
    // A gap of some other width is written as "gap" with its number, so a wrong width shows up in
    // the failure text instead of passing for a command id.
    if (item.gap == kToolStripGap)
      out << '_';
    else if (item.gap == kToolStripWideGap)
      out << "__";
    else if (item.gap)
      out << "gap" << item.gap;
    else
      out << item.id;
  }
  return out.str();
}

// Gaps are skipped before the id is compared, so a gap's id is not looked at. The answer points
// into `items` and is valid only while that vector lives; it is null when the strip has no such
// button.
const ToolStripItem* Item(const std::vector<ToolStripItem>& items, int id) {
  for (const ToolStripItem& item : items)
    if (!item.gap && item.id == id) return &item;
  return nullptr;
}

// `change` is applied to a fresh Browsing() state, and `layout` is the expected strip in Layout's
// notation.
struct LayoutCase {
  const char* name;
  std::function<void(FormMenuState&)> change;
  const char* layout;
};

// Leaving out a button does not always leave out the gap beside it. Without Delete (309) its two
// gaps stay side by side, "318 _ _ 307"; only when adding is off as well does one of them go, "318
// _ 307". An owned popup loses the record movement and search buttons even though Browsing() has a
// search window.
TEST(FormToolStripTest, ItemsFollowModePopupAndPermissions) {
  const LayoutCase cases[] = {
      {"browsing", [](FormMenuState&) {}, "304 303 302 305 306 _ 301 318 _ 309 _ 307 310 __ 319 _ 321"},
      {"no search window", [](FormMenuState& s) { s.hasSearchWindow = false; },
       "304 303 302 305 306 _ 318 _ 309 _ 307 310 __ 319 _ 321"},
      {"cannot add", [](FormMenuState& s) { s.canAdd = false; },
       "304 303 302 305 _ 301 318 _ 309 _ 307 310 __ 319 _ 321"},
      {"deleting denied", [](FormMenuState& s) { s.permissions = kDenyDeleting; },
       "304 303 302 305 306 _ 301 318 _ _ 307 310 __ 319 _ 321"},
      // Deleting moves to a neighbour, which a sorter's order has not.
      {"sorted by a view sorter", [](FormMenuState& s) { s.sortsThroughSorter = true; },
       "304 303 302 305 306 _ 301 318 _ _ 307 310 __ 319 _ 321"},
      {"neither adds nor deletes",
       [](FormMenuState& s) {
         s.canAdd = false;
         s.permissions = kDenyDeleting;
       },
       "304 303 302 305 _ 301 318 _ 307 310 __ 319 _ 321"},
      {"owned popup", [](FormMenuState& s) { s.ownedPopup = true; }, "318 _ 307 310 __ 321"},
      {"design mode", [](FormMenuState& s) { s.designMode = true; }, "304 303 302 305 _ 301 318 _ _"},
      {"design mode, owned popup",
       [](FormMenuState& s) {
         // The two states together are not the sum of their single rows: 310 stays here, though
         // design mode alone drops it.
         s.designMode = true;
         s.ownedPopup = true;
       },
       "318 _ 310 _"},
  };
  for (const LayoutCase& c : cases) {
    FormMenuState s = Browsing();
    c.change(s);
    // Layout returns a std::string, so the comparison is by text and not by pointer.
    EXPECT_EQ(c.layout, Layout(FormToolStripItems(s))) << c.name;
  }
}

// These are the states the buttons are created with. Update, Cancel, Lookup and Print start
// disabled, and only Previous and Next repeat. The second half changes the same state step by
// step, so each later check also carries the earlier changes.
TEST(FormToolStripTest, ImagesRepeatAndInitialStates) {
  FormMenuState s = Browsing();
  const std::vector<ToolStripItem> items = FormToolStripItems(s);
  const struct {
    int id, image;
    bool repeat, disabled;
  } expected[] = {
      {CM_FIRST_RECORD, 0, false, false},  {CM_PREVIOUS_RECORD, 1, true, false},
      {CM_NEXT_RECORD, 2, true, false},    {CM_LAST_RECORD, 3, false, false},
      {CM_SEARCH_RECORD, 4, false, false}, {CM_NEW_RECORD, 5, false, false},
      {CM_UPDATE_RECORD, 6, false, true},  {CM_CANCEL_RECORD, 7, false, true},
      {CM_DELETE_RECORD, 8, false, false}, {CM_LOOKUP, 9, false, true},
      {CM_PRINT_RECORD, 10, false, true},  {CM_FILTER, kFilterOffImage, false, false},
  };
  for (const auto& e : expected) {
    const ToolStripItem* item = Item(items, e.id);
    // The assertion ends the test when a button is missing, because the lines after it dereference
    // the pointer.
    ASSERT_NE(nullptr, item) << e.id;
    EXPECT_EQ(e.image, item->image) << e.id;
    EXPECT_EQ(e.repeat, item->repeat) << e.id;
    EXPECT_EQ(e.disabled, item->disabled) << e.id;
  }

  s.filterInForce = true;
  s.hasReportId = true;
  // The strip is computed from the state at the time of the call, so the changed state needs a new
  // list; `items` still holds the old one.
  const std::vector<ToolStripItem> filtered = FormToolStripItems(s);
  EXPECT_EQ(kFilterOnImage, Item(filtered, CM_FILTER)->image);
  // A report id is enough to have Print start enabled; no report is attached here.
  EXPECT_FALSE(Item(filtered, CM_PRINT_RECORD)->disabled);

  // An owned popup can always cancel: it closes the popup.
  s.ownedPopup = true;
  // The temporary list lives until the whole condition has been evaluated, so the pointer into it
  // is still good when `disabled` is read.
  EXPECT_FALSE(Item(FormToolStripItems(s), CM_CANCEL_RECORD)->disabled);
}

// "+" enabled, "-" disabled, "." not set, for each command in `order`.
std::string Marks(const std::vector<MenuItemState>& states, const std::vector<int>& order) {
  std::string marks;
  for (int command : order) {
    char mark = '.';
    // The search does not stop at the first match: if a command were listed twice, its last entry
    // would give the mark. A command that is not listed keeps ".", which is different from being
    // disabled.
    for (const MenuItemState& state : states)
      if (state.command == command) mark = state.enabled ? '+' : '-';
    marks += mark;
  }
  return marks;
}

// One state change with the expected marks for both button groups. The `buttons` texts are written
// as two literals of four marks, which the compiler joins into one text of eight.
struct StateCase {
  const char* name;
  std::function<void(FormMenuState&)> change;
  int flags;
  // Update, Cancel, Delete, Search, Print on the strip.
  const char* strip;
  // New, Lookup, Print, New Page, Update, Cancel, Search, Delete among the
  // form's own buttons.
  const char* buttons;
};

// For a changed existing record the strip reads "++..-": Update and Cancel on, Print off, and no
// entry at all for Delete and Search. A changed new record reads "++---", where those two are
// explicitly disabled. Denied deleting leaves the strip's Delete mark at "+", since
// FormToolStripItems already leaves that button out; among the form's own buttons it turns Delete
// off.
TEST(FormToolStripTest, RecordStateEnablesButtons) {
  const std::vector<int> stripOrder = {CM_UPDATE_RECORD, CM_CANCEL_RECORD, CM_DELETE_RECORD, CM_SEARCH_RECORD,
                                       CM_PRINT_RECORD};
  // Search comes before Delete here, the reverse of the strip order, so "--+-" in the second half
  // means Search on and Delete off.
  const std::vector<int> buttonOrder = {CM_NEW_RECORD,    CM_LOOKUP,        CM_PRINT_RECORD,
                                        CM_NEW_PAGE,      CM_UPDATE_RECORD, CM_CANCEL_RECORD,
                                        CM_SEARCH_RECORD, CM_DELETE_RECORD};
  // Shared by the "changed" and "buttons only" rows, which differ only in the flag: the form's
  // buttons get the same marks, while the strip gets no entries.
  auto changed = [](FormMenuState& s) { s.recordChanged = true; };
  const StateCase cases[] = {
      {"unchanged", [](FormMenuState&) {}, 0, "--++-",
       "..--"
       "--++"},
      {"changed", changed, 0, "++..-",
       "..--"
       "++++"},
      {"changed new record",
       [](FormMenuState& s) {
         s.recordChanged = true;
         s.newRecord = true;
       },
       0, "++---",
       "..--"
       "++--"},
      // Only a changed new record turns Delete and Search off.
      {"new record, unchanged", [](FormMenuState& s) { s.newRecord = true; }, 0, "--++-",
       "..--"
       "--++"},
      {"owned popup", [](FormMenuState& s) { s.ownedPopup = true; }, 0, "-+++-",
       "..--"
       "-++-"},
      {"report id and open report",
       [](FormMenuState& s) {
         // Both fields are set, and Print and New Page are then enabled together; with neither set
         // both are disabled.
         s.hasReportId = true;
         s.reportAttached = true;
       },
       0, "--+++",
       "..++"
       "--++"},
      {"deleting denied", [](FormMenuState& s) { s.permissions = kDenyDeleting; }, 0, "--++-",
       "..--"
       "--+-"},
      {"sorted by a view sorter", [](FormMenuState& s) { s.sortsThroughSorter = true; }, 0, "--++-",
       "..--"
       "--+-"},
      {"no search window", [](FormMenuState& s) { s.hasSearchWindow = false; }, 0, "--++-",
       "..--"
       "---+"},
      {"with New and Lookup", [](FormMenuState&) {}, kToolbarNewAndLookup, "--++-",
       "+---"
       "--++"},
      {"New in an owned popup", [](FormMenuState& s) { s.ownedPopup = true; }, kToolbarNewAndLookup, "-+++-",
       "----"
       "-++-"},
      {"cannot add", [](FormMenuState& s) { s.canAdd = false; }, kToolbarNewAndLookup, "--++-",
       "----"
       "--++"},
      {"design mode", [](FormMenuState& s) { s.designMode = true; }, kToolbarNewAndLookup, "--++-",
       "++++"
       "++++"},
      {"buttons only", changed, kToolbarButtonsOnly, ".....",
       "..--"
       "++++"},
  };
  for (const StateCase& c : cases) {
    // Each row starts from a new state, so no change leaks into the next row.
    FormMenuState s = Browsing();
    c.change(s);
    const ToolbarStates states = ToolbarStatesFor(s, c.flags);
    EXPECT_EQ(c.strip, Marks(states.strip, stripOrder)) << c.name;
    EXPECT_EQ(c.buttons, Marks(states.formButtons, buttonOrder)) << c.name;
    // The buttons-only flag must both empty the strip list, as the marks show, and clear
    // `updateStrip`.
    EXPECT_EQ((c.flags & kToolbarButtonsOnly) == 0, states.updateStrip) << c.name;
    // In design mode all eight of the form's own buttons are enabled, whatever the record's state;
    // `allFormButtons` has to say so too.
    EXPECT_EQ(s.designMode, states.allFormButtons) << c.name;
    // An attached report counts only when the strip is being updated as well.
    EXPECT_EQ(s.reportAttached && states.updateStrip, states.reportButtons) << c.name;
  }
}

}  // namespace
