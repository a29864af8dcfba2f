// The search window's order and synchronisation, and the lookup command's
// choice of help.
#include "forms/lookups/SearchSync.h"

#include <gtest/gtest.h>

#include <string>

#include "db/dictionary/DictRecords.h"
#include "designs/ControlDesc.h"
#include "forms/lookups/LookupCommand.h"

namespace {

// Builds one SearchOrder for the tables below. A null sort gives hasSortList false with an empty
// sortList, which keeps "no sort list" apart from a list that is present. keepColumns isn't set
// here, as the loop checks it on its own.
SearchOrder Search(const char* table, const char* fields, const char* sort, int16_t index) {
  SearchOrder order;
  order.tableId = table;
  order.fieldList = fields;
  order.hasSortList = sort != nullptr;
  order.sortList = sort ? sort : "";
  order.sortIndex = index;
  return order;
}

// Each row gives the form's table and sort, the window's order before the call and the order
// expected after it. A sort taken over from the form goes with index -1 and a sort taken away with
// index 0, while an order that already agrees keeps its index, such as 3 in the first row. In the
// "new sort" row CITY is missing from "CUSTNO,name" and is appended, but NAME- counts as present
// because case and the trailing minus are ignored, so the field list becomes "CUSTNO,name,CITY".
TEST(SearchOrderTest, TheSearchWindowTakesTheFormsOrder) {
  struct Case {
    const char* name;
    const char* formTable;
    const char* formSort;  // null: the form has none
    SearchOrder search;
    SearchOrder expected;
  };
  const Case cases[] = {
      {"same order stays", "CUSTOMER", "NAME", Search("CUSTOMER", "CUSTNO,NAME", "NAME", 3),
       Search("CUSTOMER", "CUSTNO,NAME", "NAME", 3)},
      {"lists compare by item, case and blanks aside", "CUSTOMER", "name, CITY",
       Search("CUSTOMER", "CUSTNO,NAME,CITY", "NAME,city", 3),
       Search("CUSTOMER", "CUSTNO,NAME,CITY", "NAME,city", 3)},
      {"a new sort appends its missing fields and sorts by itself", "CUSTOMER", "CITY,NAME-",
       Search("CUSTOMER", "CUSTNO,name", nullptr, 0),
       Search("CUSTOMER", "CUSTNO,name,CITY", "CITY,NAME-", -1)},
      {"another sort replaces the window's", "CUSTOMER", "ZIP", Search("CUSTOMER", "CUSTNO", "NAME", 2),
       Search("CUSTOMER", "CUSTNO,ZIP", "ZIP", -1)},
      {"no sort on the form takes the window's away", "CUSTOMER", nullptr,
       Search("CUSTOMER", "CUSTNO", "NAME", -1), Search("CUSTOMER", "CUSTNO", nullptr, 0)},
      {"neither sorts: the index stays", "CUSTOMER", nullptr, Search("CUSTOMER", "CUSTNO", nullptr, 2),
       Search("CUSTOMER", "CUSTNO", nullptr, 2)},
      {"a table id differing only in case is the same table", "customer", nullptr,
       Search("CUSTOMER", "CUSTNO", nullptr, 1), Search("CUSTOMER", "CUSTNO", nullptr, 1)},
      {"another table drops fields and sort", "ORDERS", nullptr, Search("CUSTOMER", "CUSTNO", "NAME", -1),
       Search("ORDERS", "", nullptr, 0)},
      {"another table with a sort starts its field list from it", "ORDERS", "ORDDATE,ORDERNO",
       Search("CUSTOMER", "CUSTNO", "NAME", 1), Search("ORDERS", "ORDDATE,ORDERNO", "ORDDATE,ORDERNO", -1)},
  };
  for (const Case& c : cases) {
    // A null formSort travels as a false flag plus an empty text, so the null pointer itself is
    // never turned into a string.
    SearchOrder got =
        PlanSearchOrder(c.formTable, c.formSort != nullptr, c.formSort ? c.formSort : "", c.search);
    // The ids are compared exactly here, so "customer" against "CUSTOMER" passes the first half.
    // The second half then makes the result false, since that row expects the id to stay. Only the
    // two ORDERS rows count as a changed table.
    bool tableChanged =
        std::string(c.formTable) != c.search.tableId && c.expected.tableId != c.search.tableId;
    EXPECT_EQ(got.tableId, c.expected.tableId) << c.name;
    EXPECT_EQ(got.fieldList, c.expected.fieldList) << c.name;
    EXPECT_EQ(got.hasSortList, c.expected.hasSortList) << c.name;
    EXPECT_EQ(got.sortList, c.expected.sortList) << c.name;
    EXPECT_EQ(got.sortIndex, c.expected.sortIndex) << c.name;
    // The window's columns may survive a new sort, but not a change of table.
    EXPECT_EQ(got.keepColumns, !tableChanged) << c.name;
  }
}

// Items are compared in order, after case and surrounding blanks are dropped, and the lists must
// be equally long. The "AB" line rules out a comparison that merely skips commas, and the last one
// shows that the minus of a sort item counts here.
TEST(SearchOrderTest, CommaListsCompareItemByItem) {
  EXPECT_TRUE(SameCommaLists("A,B", " a , b "));
  EXPECT_TRUE(SameCommaLists("", " "));
  EXPECT_FALSE(SameCommaLists("A,B", "B,A"));
  EXPECT_FALSE(SameCommaLists("A", "A,B"));
  EXPECT_FALSE(SameCommaLists("AB", "A,B"));
  EXPECT_FALSE(SameCommaLists("NAME", "NAME-"));
}

// The rows fix which condition wins. Without a window nothing happens, even when forced. A delete
// with a position refreshes its row whether the window is visible or not. Otherwise a visible or
// forced window reselects, and a hidden one is marked stale.
TEST(SearchSyncTest, AHiddenWindowOnlyGoesStaleUntilItIsShownOrForced) {
  struct Case {
    bool hasWindow, visible;
    int32_t position;
    bool deleted, force;
    SearchSyncAction expected;
  };
  const Case cases[] = {
      {false, true, 5, false, true, SearchSyncAction::kNone},
      {true, false, 5, true, false, SearchSyncAction::kRefreshRow},
      {true, true, 5, true, false, SearchSyncAction::kRefreshRow},
      // A delete without a position is a plain change.
      {true, false, -1, true, false, SearchSyncAction::kMarkStale},
      {true, false, 5, false, false, SearchSyncAction::kMarkStale},
      {true, false, -1, false, true, SearchSyncAction::kReselect},
      {true, true, 5, false, false, SearchSyncAction::kReselect},
  };
  // The failure text runs the five inputs together, so the second row would print as 10510:
  // window, hidden, position 5, deleted, not forced.
  for (const Case& c : cases)
    EXPECT_EQ(PlanSearchSync(c.hasWindow, c.visible, c.position, c.deleted, c.force), c.expected)
        << c.hasWindow << c.visible << c.position << c.deleted << c.force;
}

// Besides the chosen action, each row checks whether the save question was put. The "shown closes"
// row has the same last flag set as "stale is re-read" but expects kClose, so closing wins over
// reading again.
TEST(SearchSyncTest, TheSearchCommandShowsHidesOrRefuses) {
  struct Case {
    const char* name;
    SearchToggleState state;
    bool maySave;
    SearchToggle expected;
    // Whether the callback must have been called. That holds only where the window is about to be
    // shown or re-read, including the row in which the answer is no.
    bool asked;
  };
  const Case cases[] = {
      {"new record", {true, false, true, false, false}, true, SearchToggle::kBeep, false},
      {"process runs", {false, true, true, true, false}, true, SearchToggle::kBeep, false},
      {"no window", {false, false, false, false, false}, true, SearchToggle::kNone, false},
      {"shown closes", {false, false, true, true, true}, true, SearchToggle::kClose, false},
      {"hidden shows", {false, false, true, false, false}, true, SearchToggle::kShow, true},
      {"stale is re-read", {false, false, true, false, true}, true, SearchToggle::kResync, true},
      {"record not left", {false, false, true, false, true}, false, SearchToggle::kStay, true},
  };
  for (const Case& c : cases) {
    bool asked = false;
    // The callback records that it ran and answers with maySave. Without the record, a toggle that
    // asked needlessly before a beep or a close would go unnoticed.
    SearchToggle got = PlanSearchToggle(c.state, [&] {
      asked = true;
      return c.maySave;
    });
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_EQ(asked, c.asked) << c.name;
  }
}

// The rows overlap on purpose to fix the order of the checks. "No record" is also disabled but
// beeps, so the record is tested first. "Lookup window" also has kValidateLookup but opens the
// window, so a lookup entry wins over the field's codes. In design mode the window opens without a
// record or an enabled control.
TEST(LookupCommandTest, TheWindowComesFirstThenTheFieldsHelp) {
  // The five leading arguments are all bool, so two swapped ones would still compile; they follow
  // the order of the assignments below. displayOnly isn't set here and is varied in the next test.
  auto state = [](bool design, bool record, bool enabled, bool entry, bool field, int validation, int type,
                  int16_t control) {
    LookupState s;
    s.designMode = design;
    s.hasRecord = record;
    s.controlEnabled = enabled;
    s.hasLookupEntry = entry;
    s.hasField = field;
    s.validation = validation;
    s.fieldType = type;
    s.controlType = control;
    return s;
  };
  struct Case {
    const char* name;
    LookupState state;
    LookupAction expected;
  };
  const Case cases[] = {
      {"no record", state(false, false, true, true, true, 0, 1, kControlEdit), LookupAction::kBeep},
      {"disabled", state(false, true, false, true, true, 0, 1, kControlEdit), LookupAction::kNone},
      {"lookup window", state(false, true, true, true, true, kValidateLookup, 1, kControlEdit),
       LookupAction::kWindow},
      {"design mode window without record", state(true, false, false, true, true, 0, 1, kControlEdit),
       LookupAction::kWindow},
      {"design mode has no dialogs", state(true, true, true, false, true, kValidateRange, 1, kControlEdit),
       LookupAction::kNone},
      {"unbound", state(false, true, true, false, false, 0, 1, kControlEdit), LookupAction::kNone},
      {"codes", state(false, true, true, false, true, kValidateLookup, 1, kControlEdit),
       LookupAction::kCodes},
      {"a combo box lists its codes itself",
       state(false, true, true, false, true, kValidateLookup, 1, kControlCombo), LookupAction::kBeep},
      {"range", state(false, true, true, false, true, kValidateRange, 1, kControlEdit),
       LookupAction::kValidValues},
      {"set in a combo", state(false, true, true, false, true, kValidateSet, 1, kControlCombo),
       LookupAction::kValidValues},
      {"date", state(false, true, true, false, true, 0, kFieldDate, kControlEdit), LookupAction::kCalendar},
      {"a date in a text box", state(false, true, true, false, true, 0, kFieldDate, kControlText),
       LookupAction::kBeep},
      {"plain text", state(false, true, true, false, true, 0, 1, kControlEdit), LookupAction::kBeep},
  };
  // ChooseLookupAction sees only the state, so the rows are independent of each other and of their
  // order.
  for (const Case& c : cases) EXPECT_EQ(ChooseLookupAction(c.state), c.expected) << c.name;
}

// This answer is narrower than ChooseLookupAction: a set in a combo box gives kValidValues there
// but isn't offered here. A lookup entry is not enough by itself either, as the control must be
// bound to a field and not be display only.
TEST(LookupCommandTest, TheLookupButtonsFollowWhatTheFocusedControlOffers) {
  struct Case {
    const char* name;
    bool entry, field, displayOnly;
    int validation, type;
    int16_t control;
    bool offered;
  };
  const Case cases[] = {
      {"lookup entry", true, true, false, 0, 1, kControlEdit, true},
      {"lookup entry, display only", true, true, true, 0, 1, kControlEdit, false},
      {"unbound", true, false, false, 0, 1, kControlEdit, false},
      {"codes in an edit box", false, true, false, kValidateLookup, 1, kControlEdit, true},
      {"range in a text box", false, true, false, kValidateRange, 1, kControlText, true},
      {"a set in a combo box lists itself", false, true, false, kValidateSet, 1, kControlCombo, false},
      {"codes in a check box", false, true, false, kValidateLookup, 1, kControlCheck, false},
      {"date in an edit box", false, true, false, 0, kFieldDate, kControlEdit, true},
      {"date in a text box", false, true, false, 0, kFieldDate, kControlText, false},
      {"plain text", false, true, false, 0, 1, kControlEdit, false},
  };
  for (const Case& c : cases) {
    LookupState s;
    // The record is fixed as present for every row. designMode and controlEnabled keep their
    // defaults, so the rows say nothing about them.
    s.hasRecord = true;
    s.hasLookupEntry = c.entry;
    s.hasField = c.field;
    s.displayOnly = c.displayOnly;
    s.validation = c.validation;
    s.fieldType = c.type;
    s.controlType = c.control;
    EXPECT_EQ(c.offered, LookupOffered(s)) << c.name;
  }
}

// "Lookup " takes 7 of the 32 characters, which leaves 25 for the title. The 30-character title
// would make 37 and loses its last five.
TEST(LookupCommandTest, TheCaptionIsCutToThirtyTwoCharacters) {
  EXPECT_EQ(LookupCaption("Product:"), "Lookup Product:");
  EXPECT_EQ(LookupCaption(""), "Lookup ");
  const std::string title = "A title of thirty characters..";
  EXPECT_EQ(LookupCaption(title), "Lookup A title of thirty charact");
  EXPECT_EQ(LookupCaption(title).size(), 32u);
  // The limit itself: 7 + 25 is exactly 32, so nothing is cut.
  EXPECT_EQ(LookupCaption("Exactly twenty-five chars"), "Lookup Exactly twenty-five chars");
}

}  // namespace
