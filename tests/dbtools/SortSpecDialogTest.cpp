// The Sort Specification dialog run modally over the sales database: a
// script inside its modal loop adds and removes sort fields, clicks their
// Descending and Break boxes, chooses indexes and ends the dialog; the
// view's sort and break lists and its stored bytes are checked afterwards.
#include "dbtools/views/SortSpecDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/fieldlists/DragListLayout.h"
#include "db/views/DataView.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"
#include "tests/dbtools/ReportView.h"
#include "tests/dbtools/ViewDialogsWinSupport.h"

namespace {

// Drives the dialog from inside its own Execute: Run installs a modal seam, the seam calls the
// test's script, and the script works the controls and copies what it sees into locals of the
// test. The checks follow after Execute has returned, when the dialog is gone and the view holds
// the outcome. OK writes the rows to the view's lists, Cancel leaves its stored bytes alone. The
// seam must be set before the dialog runs, and TearDown takes it away again.
std::vector<std::string> Names(FieldListBox* list) {
  std::vector<std::string> names;
  for (int i = 0; i < list->GetCount(); ++i) names.push_back(list->GetFieldName(i).CStr());
  return names;
}

// What a click on a row's box does: the box toggles and tells its row.
void ClickBox(FieldListBox* list, int row, int column) {
  DragListItem* item = list->GetItem(row);
  // Toggling goes by the state the box has now, so a row that the dialog itself ticked is cleared
  // by the next click on it.
  const int state = item->GetGadgetState(column) ^ kGadgetChecked;
  item->SetGadgetState(state, column);
  item->GadgetChanged(column, state);
}

void ChooseIndex(SortSpecDialog& dialog, int row) {
  // LB_SETCURSEL sends no notification to the parent, so the selection change is sent by hand
  // afterwards; without it the dialog would not take over the index's fields.
  SendDlgItemMessageA(dialog.Handle(), IDC_SORT_INDEXES, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendSelChange(dialog.Handle(), IDC_SORT_INDEXES);
}

std::string SortText(const SortSpecDialog& dialog) { return SortTextOfRows(dialog.Rows()); }

class SortSpecDialogTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    view = std::make_unique<DataView>(db.get());
    view->Reset(kDataViewPlain, "ORDERS", "ORDERNO,CUSTNO,QTY,NOTE,CUST.NAME", "V1");
  }
  // The seam holds a script with references to the test's locals, so it must not outlive the test.
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }

  int Run(DataView& edited, std::function<void(SortSpecDialog&)> script) {
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      PumpMessages();
      // The cast to a reference throws if some other dialog is shown.
      script(dynamic_cast<SortSpecDialog&>(shown));
    });
    SortSpecDialog dialog(&MainWindow(), db.get(), &edited);
    return dialog.Execute();
  }

  std::unique_ptr<DataView> view;
};

TEST_F(SortSpecDialogTest, ANewSortStartsFromThePrimaryKeyAndTheIconShowsWhenNoIndexMatches) {
  std::vector<std::string> available, startRows, afterAdd;
  // -2 is neither a row nor the -1 of no match, and the flags below start as the opposite of what
  // is expected, so a script that did not run fails the checks.
  int startIndex = -2, indexAfterAdd = -2, indexAfterDelete = -2;
  bool warningAtStart = true, warningAfterAdd = false, warningAfterDelete = true;
  int result = Run(*view, [&](SortSpecDialog& d) {
    available = Names(d.AvailableList());
    startRows = Names(d.SelectedList());
    startIndex = d.SelectedIndexRow();
    warningAtStart = d.WarningShown();
    d.AvailableList()->SetSelIndex(2);  // QTY
    SetFocus(d.AvailableList()->Handle());
    ClickButton(d.Handle(), kPickerAdd);
    afterAdd = Names(d.SelectedList());
    indexAfterAdd = d.SelectedIndexRow();
    warningAfterAdd = d.WarningShown();
    // Row 1 is QTY, added behind ORDERNO; with it gone the sort is the primary key's again and
    // index 0 matches.
    d.SelectedList()->SetSelIndex(1);
    ClickButton(d.Handle(), kPickerDelete);
    indexAfterDelete = d.SelectedIndexRow();
    warningAfterDelete = d.WarningShown();
    ClickBox(d.SelectedList(), 0, SortSpecDialog::kDescendingColumn);
    ClickButton(d.Handle(), IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(available, (std::vector<std::string>{"ORDERNO", "CUSTNO", "QTY", "CUST.NAME"}))
      << "no Text field";
  EXPECT_EQ(startRows, std::vector<std::string>{"ORDERNO"});
  EXPECT_EQ(startIndex, 0);
  EXPECT_FALSE(warningAtStart);
  EXPECT_EQ(afterAdd, (std::vector<std::string>{"ORDERNO", "QTY"}));
  EXPECT_EQ(indexAfterAdd, -1);
  EXPECT_TRUE(warningAfterAdd);
  EXPECT_EQ(indexAfterDelete, 0);
  EXPECT_FALSE(warningAfterDelete);
  // The minus sign is the Descending box ticked on row 0 just before OK.
  EXPECT_STREQ(view->GetSortList().CStr(), "ORDERNO-");
}

TEST_F(SortSpecDialogTest, ChoosingAnIndexFillsItsFieldsAndCancelChangesNothing) {
  view->SetSortList("CUSTNO,GONE");
  const std::vector<uint8_t> before = StoredBytes(*view);
  std::vector<std::string> startRows;
  int startIndex = -2, indexAfterClear = -2;
  std::string afterChoice, afterClear = "?";
  bool warningAfterClear = true;
  int result = Run(*view, [&](SortSpecDialog& d) {
    startRows = Names(d.SelectedList());
    startIndex = d.SelectedIndexRow();
    // Row 2 is the index on descending QTY; its field replaces CUSTNO in the rows.
    ChooseIndex(d, 2);
    afterChoice = SortText(d);
    ClickButton(d.Handle(), IDC_SORT_CLEAR_ALL);
    afterClear = SortText(d);
    indexAfterClear = d.SelectedIndexRow();
    warningAfterClear = d.WarningShown();
    ClickButton(d.Handle(), IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(startRows, std::vector<std::string>{"CUSTNO"}) << "a field that no longer exists is dropped";
  EXPECT_EQ(startIndex, 1);
  EXPECT_EQ(afterChoice, "QTY-") << "the index's descending segment";
  EXPECT_EQ(afterClear, "");
  // With no rows left the dialog falls back to the primary key's index but takes none of its
  // fields, so the sort text stays empty.
  EXPECT_EQ(indexAfterClear, 0);
  EXPECT_FALSE(warningAfterClear);
  // The stored sort list still names GONE, though the dialog dropped it from its rows.
  EXPECT_EQ(StoredBytes(*view), before);
}

TEST_F(SortSpecDialogTest, OkAfterClearingStoresAnEmptySortAndTheEntryPointSaysItChanged) {
  view->SetSortList("CUSTNO,GONE");
  owl::Dialog::SetModalSeam([](owl::Dialog& shown) {
    PumpMessages();
    ClickButton(shown.Handle(), IDC_SORT_CLEAR_ALL);
    ClickButton(shown.Handle(), IDOK);
  });
  EXPECT_TRUE(EditSortSpec(&MainWindow(), db.get(), *view));
  EXPECT_STREQ(view->GetSortList().CStr(), "");
  owl::Dialog::SetModalSeam([](owl::Dialog& shown) {
    PumpMessages();
    ClickButton(shown.Handle(), IDCANCEL);
  });
  EXPECT_FALSE(EditSortSpec(&MainWindow(), db.get(), *view));
}

// Regression: Cancel left the break list and the break events as the
// user's clicks had made them.
TEST_F(SortSpecDialogTest, BreakBoxesLeadTheSortAndCancelKeepsTheBreaksAsTheyWere) {
  ReportView report(db.get(), "ORDERNO,CUSTNO,QTY,NOTE,CUST.NAME");
  report.SetSortList("CUSTNO,ORDERNO,QTY-");
  report.SetBreakList("CUSTNO");
  report.SyncBreakEvents();
  // Five standard events and a pair for the break on CUSTNO.
  ASSERT_EQ(report.GetEventCount(), 7);
  // Each event's type, break field and name, in order.
  auto events = [&report] {
    std::vector<std::string> out;
    for (int i = 0; i < report.GetEventCount(); ++i) {
      const ReportViewEvent* event = report.GetEvent(i);
      out.push_back(std::to_string(event->type) + ":" + event->breakField.CStr() + ":" +
                    event->GetName().CStr() + (event->stale ? ":stale" : ""));
    }
    return out;
  };
  const std::vector<std::string> eventsBefore = events();
  const std::vector<uint8_t> before = StoredBytes(report);
  std::vector<bool> afterTick, afterClear;
  auto breaks = [](SortSpecDialog& d) {
    std::vector<bool> out;
    for (const SortRow& row : d.Rows()) out.push_back(row.isBreak);
    return out;
  };
  int result = Run(report, [&](SortSpecDialog& d) {
    // Row 2 was clear; ticking it ticks row 1 above it too, and row 0 was a break already.
    ClickBox(d.SelectedList(), 2, SortSpecDialog::kBreakColumn);
    afterTick = breaks(d);
    // The first click left row 1 ticked, so this one clears it and row 2 below it, while row 0
    // stays.
    ClickBox(d.SelectedList(), 1, SortSpecDialog::kBreakColumn);
    afterClear = breaks(d);
    ClickButton(d.Handle(), IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(afterTick, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(afterClear, (std::vector<bool>{true, false, false}));
  EXPECT_STREQ(report.GetBreakList().CStr(), "CUSTNO");
  EXPECT_EQ(events(), eventsBefore);
  EXPECT_EQ(StoredBytes(report), before);

  // Starts from the list that Cancel left, CUSTNO alone, so one click makes ORDERNO the second
  // break.
  result = Run(report, [&](SortSpecDialog& d) {
    ClickBox(d.SelectedList(), 1, SortSpecDialog::kBreakColumn);
    ClickButton(d.Handle(), IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_STREQ(report.GetSortList().CStr(), "CUSTNO,ORDERNO,QTY-");
  EXPECT_STREQ(report.GetBreakList().CStr(), "CUSTNO,ORDERNO");
  // The 7 events from before and a pair for ORDERNO, whose header follows the old ones at position
  // 7.
  ASSERT_EQ(report.GetEventCount(), 9);
  EXPECT_STREQ(report.GetEvent(7)->GetName().CStr(), "Break Header: ORDERNO");
}

}  // namespace
