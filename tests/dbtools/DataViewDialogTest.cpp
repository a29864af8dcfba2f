// The Data View dialog run modally over views of ORDERS: fields included
// and excluded from the primary table and from a linked table, the checks
// of OK by string number, and Cancel changing nothing.
#include "dbtools/views/DataViewDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/fieldlists/DragListLayout.h"
#include "controls/fieldlists/FieldListLayout.h"
#include "dbtools/reportfields/CounterFieldDialog.h"
#include "dbtools/views/EditFilterRuleDialog.h"
#include "dbtools/views/FilterRulesDialog.h"
#include "dbtools/views/SortSpecDialog.h"
#include "dbtools/views/ViewLinkDialog.h"
#include "db/views/DataView.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"
#include "tests/dbtools/ReportView.h"
#include "tests/dbtools/ViewDialogsWinSupport.h"
#include "tests/services/SentInput.h"

namespace {

constexpr uint16_t kFormFlags = 0x0024;

std::vector<std::string> Rows(DragListBox* list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list->GetCount(); ++i) rows.push_back(list->GetItemText(i).CStr());
  return rows;
}

// What a click on a row's check box does.
void ClickCheck(CheckFieldListBox* list, const char* name) {
  const int row = list->FindField(name);
  ASSERT_GE(row, 0) << name;
  DragListItem* item = list->GetItem(row);
  // The exclusive or turns the tick over, so a second click on a row takes the field out again.
  // The state is stored first and then reported through GadgetChanged, as after a real click.
  const int state = item->GetGadgetState(0) ^ kGadgetChecked;
  item->SetGadgetState(state, 0);
  item->GadgetChanged(0, state);
}

// A name whose row gives no item counts as not ticked, so a misspelled one gives false and no
// failure.
bool Ticked(CheckFieldListBox* list, const char* name) {
  CheckFieldListItem* item = list->GetCheckItem(list->FindField(name));
  return item && item->HasMark(kMarkChecked);
}

// The selection set from code is followed by the notice a user's click would cause, on which the
// dialog refills the tree and the field list for the chosen table.
void ChooseTreeRow(DataViewDialog& dialog, int row) {
  dialog.Tree()->SetSelIndex(row);
  SendSelChange(dialog.Handle(), IDC_VIEW_TREE);
}

class DataViewDialogTest : public SalesFixture {
 protected:
  // The view starts with ORDERNO as its one field, which the expected ticks and lists count on.
  // Messages recorded so far are taken away, so that later comparisons see just the dialog's own.
  void SetUp() override {
    SalesFixture::SetUp();
    view = std::make_unique<DataView>(db.get());
    view->Reset(kDataViewPlain, "ORDERS", "ORDERNO", "V1");
    TakeShownMessages();
  }
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }

  // The seam is called for each modal dialog, and the cast passes over those that are not the Data
  // View, so a script runs on the right class.
  int Run(DataView& edited, uint16_t flags, std::function<void(DataViewDialog&)> script) {
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      PumpMessages();
      if (auto* dialog = dynamic_cast<DataViewDialog*>(&shown)) script(*dialog);
    });
    DataViewDialog dialog(&MainWindow(), db.get(), &edited, flags, nullptr);
    return dialog.Execute();
  }

  std::unique_ptr<DataView> view;
};

TEST_F(DataViewDialogTest, FieldsOfThePrimaryTableAndOfALinkedTableAreIncludedByTheirChecks) {
  std::vector<std::string> tree, treeOnLink;
  bool orderTicked = false, qtyTicked = false;
  int result = Run(*view, kFormFlags, [&](DataViewDialog& d) {
    tree = Rows(d.Tree());
    orderTicked = Ticked(d.Fields(), "ORDERNO");
    ClickCheck(d.Fields(), "QTY");
    qtyTicked = Ticked(d.Fields(), "QTY");
    // ORDERNO was ticked at the start, so this click excludes it. The ticks of ORDERS have to
    // survive the move to CUST in the tree, as the result QTY,CUST.NAME spans both tables.
    ClickCheck(d.Fields(), "ORDERNO");
    ChooseTreeRow(d, 1);  // CUST
    treeOnLink = Rows(d.Tree());
    ClickCheck(d.Fields(), "CUST.NAME");
    ClickButton(d.Handle(), IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // Tabs before a row give its depth in the tree: none for the primary table, one for its links,
  // two for a link of a linked table.
  EXPECT_EQ(tree, (std::vector<std::string>{"ORDERS\tORDERS", "\tCUST->CUSTOMER\tCUSTOMER",
                                            "\tITEM->ITEMS\tITEMS"}));
  EXPECT_EQ(treeOnLink, (std::vector<std::string>{"ORDERS\tORDERS", "\tCUST->CUSTOMER\tCUSTOMER",
                                                  "\t\tREG->REGIONS\tREGIONS"}))
      << "the sibling link goes, the linked table's own link comes";
  EXPECT_TRUE(orderTicked);
  EXPECT_TRUE(qtyTicked);
  EXPECT_EQ(view->GetFieldListMode(), 0);
  EXPECT_STREQ(view->GetFieldList().CStr(), "QTY,CUST.NAME");
}

TEST_F(DataViewDialogTest, OkRefusesAViewWithoutTableOrFieldsAndCancelChangesNothing) {
  const std::vector<uint8_t> before = StoredBytes(*view);
  owl::Dialog::SetModalSeam([](owl::Dialog& shown) {
    PumpMessages();
    auto& d = dynamic_cast<DataViewDialog&>(shown);
    ClickCheck(d.Fields(), "ORDERNO");
    ClickButton(d.Handle(), IDOK);  // no database field left
    // Something has to differ when Cancel comes, or the comparison of bytes below would prove
    // nothing.
    ClickCheck(d.Fields(), "CUSTNO");
    ClickButton(d.Handle(), IDCANCEL);
  });
  EXPECT_FALSE(EditDataView(&MainWindow(), db.get(), *view, kFormFlags));
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>{"MSG2050"});
  EXPECT_EQ(StoredBytes(*view), before);

  // A view without a table has no fields either, yet just MSG2049 appears: the table check comes
  // first and ends the checks.
  DataView empty(db.get());
  int result = Run(empty, kFormFlags, [](DataViewDialog& d) {
    ClickButton(d.Handle(), IDOK);
    ClickButton(d.Handle(), IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>{"MSG2049"});
}

TEST_F(DataViewDialogTest, ACounterWithoutAUsableTargetIsShownAmongTheSelectedFields) {
  ReportView report(db.get());
  report.SetFieldListMode(1);
  report.AddField("ORDERNO", kViewFieldDatabase);
  ViewField& counter = *report.GetViewField(report.AddField("TOTAL", kViewFieldCounter));
  counter.sourceField = "BOGUS";
  counter.event = kEventReportHeader;
  bool selectedOnly = false;
  std::string selected;
  std::vector<std::string> rows;
  int result = Run(report, 0x0020, [&](DataViewDialog& d) {
    // The refused OK changes the dialog: it switches to the selected fields and selects the
    // counter at fault, so the state is read between the two clicks.
    ClickButton(d.Handle(), IDOK);
    selectedOnly = IsDlgButtonChecked(d.Handle(), IDC_VIEW_SELECTED_ONLY) == BST_CHECKED;
    selected = d.Fields()->GetSelFieldName().CStr();
    rows.clear();
    for (int i = 0; i < d.Fields()->GetCount(); ++i) rows.push_back(d.Fields()->GetFieldName(i).CStr());
    ClickButton(d.Handle(), IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>{"MSG2052"});
  EXPECT_TRUE(selectedOnly);
  EXPECT_EQ(selected, "TOTAL");
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"ORDERNO", "TOTAL"})) << "the report field and the view's field";
}

TEST_F(DataViewDialogTest, InsertFieldHandsBackTheChosenNameAndEndsAsOk) {
  std::string name = "ORDERNO";
  // The question mark tells a script that never ran from a name the dialog has emptied.
  std::string atSetup = "?";
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    PumpMessages();
    auto& d = dynamic_cast<DataViewDialog&>(shown);
    atSetup = name;
    ClickButton(d.Handle(), IDC_VIEW_INSERT_FIELD);
  });
  // The name works both ways: it goes in as the row to select, and the Insert button writes the
  // selected field into it again and closes the dialog with IDOK.
  DataViewDialog dialog(&MainWindow(), db.get(), view.get(), kFormFlags | kViewInsertField, &name);
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(atSetup, "") << "the name selects its row and is emptied";
  EXPECT_EQ(name, "ORDERNO");
}

TEST_F(DataViewDialogTest, AnotherPrimaryTableIsRefusedUnlessTheUserAgrees) {
  std::string shownTable;
  int result = Run(*view, kFormFlags, [&](DataViewDialog& d) {
    HWND combo = GetDlgItem(d.Handle(), IDC_VIEW_PRIMARY);
    SendMessageA(combo, CB_SETCURSEL, 0, 0);  // CUSTOMER
    SendMessageA(d.Handle(), WM_COMMAND, MAKEWPARAM(IDC_VIEW_PRIMARY, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    // The row is read back after the notice, because a refusal makes the dialog select the old
    // table again and the 0 set above no longer holds.
    const int row = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    char text[64] = "";
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
    shownTable = text;
    ClickButton(d.Handle(), IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>{"MSG2056"}) << "the recorded box answers no";
  EXPECT_EQ(shownTable.substr(0, 6), "ORDERS");
  EXPECT_STREQ(view->GetPrimaryTable().CStr(), "ORDERS");
  EXPECT_STREQ(view->GetFieldList().CStr(), "ORDERNO");
}

TEST_F(DataViewDialogTest, FieldsAreListedByIdUnlessTheOrderInTheTableIsChosen) {
  std::vector<std::string> byId, inTable;
  auto names = [](CheckFieldListBox* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetFieldName(i).CStr());
    return out;
  };
  int result = Run(*view, kFormFlags, [&](DataViewDialog& d) {
    byId = names(d.Fields());
    // Sent as a menu sends it, with zero in the high word and in lParam. The dialog refills the
    // list at once, so both orders come from a single run.
    SendMessageA(d.Handle(), WM_COMMAND, MAKEWPARAM(181, 0), 0);  // Order in Table
    inTable = names(d.Fields());
    ClickButton(d.Handle(), IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(byId, (std::vector<std::string>{"CUSTNO", "ITEMNO", "NOTE", "ORDERNO", "QTY"}));
  EXPECT_EQ(inTable, (std::vector<std::string>{"ORDERNO", "CUSTNO", "ITEMNO", "QTY", "NOTE"}));
}

// The dialogs opened from Data View change its copy: each one's OK is kept
// only by the Data View's OK, and its Cancel leaves the view's bytes as
// they were.
TEST_F(DataViewDialogTest, WhatTheInnerDialogsKeptGoesWithCancelAndStaysWithOk) {
  struct Case {
    int closeWith;
    bool changed;
  };
  // The same script runs twice, on a new report each time, and differs in the last button alone:
  // Cancel has to undo the work of all inner dialogs, OK has to keep it.
  for (const Case c : {Case{IDCANCEL, false}, Case{IDOK, true}}) {
    SCOPED_TRACE(c.closeWith);
    ReportView report(db.get(), "ORDERNO,CUSTNO,QTY");
    report.SetFieldListMode(1);
    const std::vector<uint8_t> before = StoredBytes(report);
    std::vector<std::string> opened;
    // One seam serves all the dialogs. A click that opens an inner dialog comes back only when
    // that one has closed, and meanwhile the seam is entered again, one level deeper; the casts
    // find which dialog it is.
    owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
      PumpMessages();
      HWND d = shown.Handle();
      if (dynamic_cast<SortSpecDialog*>(&shown)) {
        opened.push_back("sort");
        SendDlgItemMessageA(d, IDC_SORT_INDEXES, LB_SETCURSEL, 1, 0);  // by customer
        SendSelChange(d, IDC_SORT_INDEXES);
        ClickButton(d, IDOK);
      } else if (dynamic_cast<FilterRulesDialog*>(&shown)) {
        opened.push_back("filter");
        // Opens the rule dialog from inside the filter dialog, hence "rule" after "filter" in the
        // order checked below; the filter's OK comes once the rule is made.
        ClickButton(d, IDC_FILTER_ADD_RULE);
        ClickButton(d, IDOK);
      } else if (auto* rule = dynamic_cast<EditFilterRuleDialog*>(&shown)) {
        opened.push_back("rule");
        rule->FieldList()->SelectField("QTY");
        SendSelChange(d, IDC_RULE_FIELDS);
        // The operator's value serves as its row number, so the list has to keep the operators in
        // the order of their values.
        SendDlgItemMessageA(d, IDC_RULE_OPERATORS, LB_SETCURSEL, kFilterGe, 0);
        SendSelChange(d, IDC_RULE_OPERATORS);
        SetDlgItemTextA(d, IDC_RULE_VALUE, "2");
        ClickButton(d, IDOK);
      } else if (dynamic_cast<CounterFieldDialog*>(&shown)) {
        opened.push_back("counter");
        ChooseComboRow(d, IDC_COUNTER_COUNTED, 1);
        SetDlgItemTextA(d, IDC_COUNTER_NAME, "QTYSUM");
        ClickButton(d, IDOK);
      } else if (dynamic_cast<ViewLinkDialog*>(&shown)) {
        opened.push_back("link");
        ChooseComboRow(d, IDC_LINK_TABLE, 0);                              // CUSTOMER
        SendDlgItemMessageA(d, IDC_LINK_FIELD_FIRST, CB_SETCURSEL, 1, 0);  // CUSTNO
        SetDlgItemTextA(d, IDC_LINK_NAME, "Customer again");
        ClickButton(d, IDOK);
      } else if (dynamic_cast<DataViewDialog*>(&shown)) {
        opened.push_back("view");
        ClickButton(d, IDC_VIEW_SORT);
        ClickButton(d, IDC_VIEW_FILTER);
        SendMessageA(d, WM_COMMAND, 231, 0);  // New Field: Counter
        SendMessageA(d, WM_COMMAND, 105, 0);  // Links: Add
        ClickButton(d, c.closeWith);
      }
    });
    EXPECT_EQ(c.changed, EditDataView(&MainWindow(), db.get(), report, 0));
    // The seam refers to this round's locals, which end with the loop body, so it is removed here
    // and not left to TearDown.
    owl::Dialog::SetModalSeam(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"view", "sort", "filter", "rule", "counter", "link"}));
    EXPECT_TRUE(TakeShownMessages().empty());
    // After Cancel the stored bytes cover all four changes at once; the checks further down apply
    // to OK alone.
    if (!c.changed) {
      EXPECT_EQ(StoredBytes(report), before);
      continue;
    }
    EXPECT_STREQ(report.GetSortList().CStr(), "CUSTNO,ORDERNO") << "the index's fields";
    ASSERT_EQ(report.GetFilter().RuleCount(), 1);
    EXPECT_EQ(report.GetFilter().Rule(0).FieldName(), "QTY");
    EXPECT_GE(report.FindField("QTYSUM"), 0);
    EXPECT_EQ(report.GetLinkCount(), 1);
  }
}

// Gives the control's place in the dialog's own coordinates: GetWindowRect yields screen
// coordinates, and MapWindowPoints from the null window converts the rectangle as two points.
// Places from separate runs can then be compared wherever each dialog opened.
RECT ItemRect(HWND dialog, int id) {
  RECT rect = {};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Selected-only mode left the field list where it was, under the hidden
// tree, instead of stretching it up to the label.
TEST_F(DataViewDialogTest, SelectedOnlyModeStretchesTheFieldListUpToTheLabel) {
  RECT normal = {}, stretched = {}, back = {}, label = {};
  Run(*view, kFormFlags, [&](DataViewDialog& d) {
    normal = ItemRect(d.Handle(), IDC_VIEW_FIELDS);
    label = ItemRect(d.Handle(), IDC_VIEW_PRIMARY_LABEL);
    // CheckDlgButton sets the tick without a notice, so the click has to follow for the dialog to
    // move its controls.
    CheckDlgButton(d.Handle(), IDC_VIEW_SELECTED_ONLY, BST_CHECKED);
    ClickButton(d.Handle(), IDC_VIEW_SELECTED_ONLY);
    stretched = ItemRect(d.Handle(), IDC_VIEW_FIELDS);
    CheckDlgButton(d.Handle(), IDC_VIEW_SELECTED_ONLY, BST_UNCHECKED);
    ClickButton(d.Handle(), IDC_VIEW_SELECTED_ONLY);
    back = ItemRect(d.Handle(), IDC_VIEW_FIELDS);
    ClickButton(d.Handle(), IDCANCEL);
  });
  // Only the top edge moves, to 4 below the label; the other three edges have to stay.
  EXPECT_EQ(stretched.top, label.bottom + 4);
  EXPECT_EQ(stretched.left, normal.left);
  EXPECT_EQ(stretched.right, normal.right);
  EXPECT_EQ(stretched.bottom, normal.bottom);
  EXPECT_EQ(back.top, normal.top) << "the tree's place given back";
  EXPECT_EQ(back.bottom, normal.bottom);

  RECT atSetup = {};
  // The label's place is the one measured in the first run. Here the list is stretched already
  // when the script begins, without a click.
  Run(*view, kFormFlags | kViewSelectedOnly, [&](DataViewDialog& d) {
    atSetup = ItemRect(d.Handle(), IDC_VIEW_FIELDS);
    ClickButton(d.Handle(), IDCANCEL);
  });
  EXPECT_EQ(atSetup.top, label.bottom + 4) << "the mode chosen by the caller";
}

// Holding Insert or Delete while moving through the field list included or
// excluded nothing.
TEST_F(DataViewDialogTest, HoldingInsertOrDeleteWhileMovingIncludesOrExcludesTheFieldsPassed) {
  std::vector<std::string> names;
  std::vector<bool> afterInsert, afterDelete;
  Run(*view, kFormFlags, [&](DataViewDialog& d) {
    CheckFieldListBox* list = d.Fields();
    for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->GetFieldName(i).CStr());
    // Starting from row 0, the two Downs with Insert held move on to rows 1 and 2 and tick them;
    // row 0 is left, not entered, and stays as it was. With the names listed by id these are
    // ITEMNO and NOTE.
    list->SetSelIndex(0);
    // The keys go to the window that has the focus, so the list has to get it before the first one
    // is sent.
    BringToFront(d.Handle(), list->Handle());
    KeyDown(VK_INSERT);
    TapKey(VK_DOWN);
    TapKey(VK_DOWN);
    KeyUp(VK_INSERT);
    TapKey(VK_DOWN);  // nothing held: nothing changes
    for (const std::string& name : names) afterInsert.push_back(Ticked(list, name.c_str()));
    // Delete goes down on row 3, ORDERNO, which keeps its tick; the two Ups then pass rows 2 and 1
    // and clear them.
    KeyDown(VK_DELETE);
    TapKey(VK_UP);
    TapKey(VK_UP);
    KeyUp(VK_DELETE);
    for (const std::string& name : names) afterDelete.push_back(Ticked(list, name.c_str()));
    ClickButton(d.Handle(), IDCANCEL);
  });
  // Rows 1 and 2 are used by index below, and the third Down needs a row 3 to move to.
  ASSERT_GE(names.size(), 4u);
  const auto ticked = [&](const std::vector<bool>& marks) {
    std::vector<std::string> on;
    for (size_t i = 0; i < marks.size(); ++i)
      if (marks[i]) on.push_back(names[i]);
    std::sort(on.begin(), on.end());
    return on;
  };
  // ORDERNO was ticked from the start. Should it be one of the two rows passed, it would stand
  // here twice, hence the sort and then unique.
  std::vector<std::string> expected = {"ORDERNO", names[1], names[2]};
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  EXPECT_EQ(ticked(afterInsert), expected);
  std::vector<std::string> left = {"ORDERNO", names[1], names[2]};
  left.erase(std::remove(left.begin(), left.end(), names[1]), left.end());
  left.erase(std::remove(left.begin(), left.end(), names[2]), left.end());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(ticked(afterDelete), left) << "rows 2 and 1 passed with Delete held";
}

// Taking a counter's break field out of the sort showed nothing until OK.
TEST_F(DataViewDialogTest, ASortThatLeavesACountersEventStaleIsToldAtOnce) {
  ReportView report(db.get(), "ORDERNO,CUSTNO,QTY");
  report.SetFieldListMode(1);
  report.SetSortList(string("CUSTNO,ORDERNO"));
  report.SetBreakList(string("CUSTNO"));
  report.SyncBreakEvents();
  // The id of a break event is given by the report, so it is looked up by its type after the sync.
  int breakHeader = -1;
  for (int i = 0; i < report.GetEventCount(); ++i)
    if (report.GetEvent(i)->type == kEventBreakHeader) breakHeader = report.GetEvent(i)->id;
  ASSERT_GE(breakHeader, 0);
  ViewField& counter = *report.GetViewField(report.AddField("QTYSUM", kViewFieldCounter));
  counter.sourceField = "QTY";
  // Ties the counter to the break on CUSTNO. Sorting by order number takes CUSTNO out of the
  // breaks, and this id then names no event.
  counter.event = breakHeader;
  std::vector<std::string> afterSort;
  bool selectedOnly = false;
  std::string selected;
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    PumpMessages();
    HWND d = shown.Handle();
    if (dynamic_cast<SortSpecDialog*>(&shown)) {
      SendDlgItemMessageA(d, IDC_SORT_INDEXES, LB_SETCURSEL, 0, 0);  // by order number
      SendSelChange(d, IDC_SORT_INDEXES);
      ClickButton(d, IDOK);
    } else if (auto* view = dynamic_cast<DataViewDialog*>(&shown)) {
      // Empties the record so that afterSort holds just what the sort brought up; the Data View's
      // own OK is never clicked here.
      TakeShownMessages();
      ClickButton(d, IDC_VIEW_SORT);
      afterSort = TakeShownMessages();
      selectedOnly = IsDlgButtonChecked(d, IDC_VIEW_SELECTED_ONLY) == BST_CHECKED;
      selected = view->Fields()->GetSelFieldName().CStr();
      ClickButton(d, IDCANCEL);
    }
  });
  EditDataView(&MainWindow(), db.get(), report, 0);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ(afterSort, std::vector<std::string>{"MSG2051"});
  EXPECT_TRUE(selectedOnly);
  EXPECT_EQ(selected, "QTYSUM");
}

// Each option flag takes away or grants its part of the dialog.
TEST_F(DataViewDialogTest, TheOptionFlagsChooseWhatTheDialogOffers) {
  struct Offer {
    // The table and its enabled state are kept apart because a locked table is still shown.
    bool table, tableEnabled, sort, filter, links, newField, insert, selectedOnly;
    bool operator==(const Offer& o) const {
      return table == o.table && tableEnabled == o.tableEnabled && sort == o.sort && filter == o.filter &&
             links == o.links && newField == o.newField && insert == o.insert &&
             selectedOnly == o.selectedOnly;
    }
  };
  struct Case {
    const char* name;
    uint16_t flags;
    Offer offer;
  };
  // Against the first row, a fixed table also takes the sort and the filter away, while a locked
  // one stays visible but disabled and leaves both. The last two rows add something instead of
  // removing it.
  const Case cases[] = {
      {"all", 0, {true, true, true, true, true, true, false, false}},
      {"table fixed", kViewTableFixed, {false, false, false, false, true, true, false, false}},
      {"table locked", kViewTableLocked, {true, false, true, true, true, true, false, false}},
      {"no sort, no filter",
       kViewNoSort | kViewNoFilter,
       {true, true, false, false, true, true, false, false}},
      {"no links", kViewNoLinks, {true, true, true, true, false, true, false, false}},
      {"no report fields", kViewNoReportFields, {true, true, true, true, true, false, false, false}},
      {"no field edits", kViewNoFieldEdits, {true, true, true, true, true, false, false, false}},
      {"insert field", kViewInsertField, {true, true, true, true, true, true, true, false}},
      {"selected only", kViewSelectedOnly, {true, true, true, true, true, true, false, true}},
  };
  // A control that is missing and one that is hidden both count as not offered. The style bit
  // belongs to the control alone, while IsWindowVisible would also look at its parents.
  auto shown = [](HWND d, int id) {
    HWND item = GetDlgItem(d, id);
    return item && (GetWindowLongA(item, GWL_STYLE) & WS_VISIBLE) != 0;
  };
  for (const Case& c : cases) {
    ReportView report(db.get(), "ORDERNO,QTY");
    Offer seen{};
    owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
      PumpMessages();
      HWND d = dialog.Handle();
      seen.table = GetDlgItem(d, IDC_VIEW_PRIMARY) != nullptr;
      seen.tableEnabled = seen.table && IsWindowEnabled(GetDlgItem(d, IDC_VIEW_PRIMARY));
      seen.sort = shown(d, IDC_VIEW_SORT);
      seen.filter = shown(d, IDC_VIEW_FILTER);
      seen.links = shown(d, IDC_VIEW_LINKS);
      seen.newField = shown(d, IDC_VIEW_NEW_FIELD);
      seen.insert = shown(d, IDC_VIEW_INSERT_FIELD);
      seen.selectedOnly = IsDlgButtonChecked(d, IDC_VIEW_SELECTED_ONLY) == BST_CHECKED;
      ClickButton(d, IDCANCEL);
    });
    std::string name;
    DataViewDialog dialog(&MainWindow(), db.get(), &report, c.flags, &name);
    EXPECT_EQ(dialog.Execute(), IDCANCEL) << c.name;
    owl::Dialog::SetModalSeam(nullptr);
    // The values are spelled out because Offer has no output operator, and a failure would not
    // tell which part differs.
    EXPECT_TRUE(seen == c.offer) << c.name << ": table " << seen.table << seen.tableEnabled << " sort "
                                 << seen.sort << " filter " << seen.filter << " links " << seen.links
                                 << " new field " << seen.newField << " insert " << seen.insert
                                 << " selected only " << seen.selectedOnly;
  }
}

}  // namespace
