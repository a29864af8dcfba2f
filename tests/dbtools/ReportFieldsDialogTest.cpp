// The Report Fields dialog run modally over a view: the row it opens on
// after the one picked last, its panel, and the index it answers.
#include "dbtools/reportfields/ReportFieldsDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/views/DataView.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"
#include "tests/dbtools/ViewDialogsWinSupport.h"

namespace {

// The view has three fields, so the list rows run from 0 to 2 with the counter TOTAL last. The
// tests drive the real dialog from a script called while it is shown.
class ReportFieldsDialogTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    view = std::make_unique<DataView>(db.get());
    view->Reset(kDataViewPlain, "ORDERS", "ORDERNO,QTY", "V1");
    view->SetFieldListMode(1);
    view->AddField("TOTAL", kViewFieldCounter);
    ViewField* total = view->GetViewField(view->FindField("TOTAL"));
    total->counterMode = 21;
    total->sourceField = "AMOUNT";
  }
  // The seam is static and its script captures locals of the test by reference, so it must not
  // outlive the test.
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }

  // Execute calls the script through the seam, so by the time this returns, `result` and `row`
  // hold what the dialog answered. The script has to click a button that closes the dialog. The
  // cast to a reference throws if some other dialog comes up.
  int Run(int* result, int* row, std::function<void(ReportFieldsDialog&)> script) {
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      PumpMessages();
      script(dynamic_cast<ReportFieldsDialog&>(shown));
    });
    ReportFieldsDialog dialog(&MainWindow(), view.get(), result, row);
    return dialog.Execute();
  }

  std::unique_ptr<DataView> view;
};

TEST_F(ReportFieldsDialogTest, EachOpeningStartsAfterThePickAndOkAnswersTheFieldsIndex) {
  const std::vector<uint8_t> before = StoredBytes(*view);
  // The starting values are ones the dialog should not leave: 7 is no field's index here, and -2
  // would show that the script never ran.
  int result = 7;
  int row = -1;
  int firstRow = -2;
  std::string panel;
  EXPECT_EQ(Run(&result, &row,
                [&](ReportFieldsDialog& d) {
                  firstRow = d.List()->GetSelIndex();
                  d.List()->SetSelIndex(2);
                  // Windows sends no notice for a selection set by the program, so the script
                  // sends it itself; the panel is read after that, and before OK closes the
                  // dialog.
                  SendSelChange(d.Handle(), IDC_REPORT_FIELDS_LIST);
                  char text[128] = "";
                  GetDlgItemTextA(d.Handle(), IDC_REPORT_FIELDS_PANEL, text, sizeof text);
                  panel = text;
                  ClickButton(d.Handle(), IDOK);
                }),
            IDOK);
  EXPECT_EQ(firstRow, 0);
  EXPECT_EQ(panel, "Total Field\r\n\r\n  Average (counting nulls) of AMOUNT");
  // The answer is the field's index in the view, whereas `row` is the place in the list.
  EXPECT_EQ(result, view->FindField("TOTAL"));
  EXPECT_EQ(row, 2);

  // The second run takes over row 2 from the first: 2 + 1 passes the last row and wraps to 0.
  // Cancel replaces the earlier result with -1.
  int reopened = -2;
  EXPECT_EQ(Run(&result, &row,
                [&](ReportFieldsDialog& d) {
                  reopened = d.List()->GetSelIndex();
                  ClickButton(d.Handle(), IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(reopened, 0) << "after the last row the list starts at the top";
  EXPECT_EQ(result, -1);
  EXPECT_EQ(row, 0) << "Cancel still remembers the row";
  EXPECT_EQ(StoredBytes(*view), before) << "picking a field changes nothing in the view";
}

}  // namespace
