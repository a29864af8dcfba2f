// The Counter Field dialog run modally over a view of the sales database:
// its name checks, the count-only rule for fields that are no numbers, and
// the caller's field changed only on OK.
#include "dbtools/reportfields/CounterFieldDialog.h"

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

class CounterFieldDialogTest : public SalesFixture {
 protected:
  // TOTAL is added so that the view already holds a counter: one test tries its name again, the
  // other edits it in place.
  void SetUp() override {
    SalesFixture::SetUp();
    view = std::make_unique<DataView>(db.get());
    view->Reset(kDataViewPlain, "ORDERS", "ORDERNO,QTY,CUST.NAME", "V1");
    view->SetFieldListMode(1);
    view->AddField("TOTAL", kViewFieldCounter);
    TakeShownMessages();
  }
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }

  int Run(int index, ViewField& field, std::function<void(HWND)> script) {
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      PumpMessages();
      script(shown.Handle());
    });
    CounterFieldDialog dialog(&MainWindow(), view.get(), index, &field);
    return dialog.Execute();
  }

  std::unique_ptr<DataView> view;
};

void ChooseCounted(HWND dialog, int row) { ChooseComboRow(dialog, IDC_COUNTER_COUNTED, row); }

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

TEST_F(CounterFieldDialogTest, NamesAreCheckedInOrderAndANewAverageCountingNullsIsStored) {
  ViewField field(kViewFieldCounter);
  std::vector<std::string> refused;
  bool sumEnabled = false;
  int result = Run(-1, field, [&](HWND d) {
    // Rows follow the view's field list ORDERNO,QTY,CUST.NAME counted from 0. The choice comes
    // before the sum button is looked at, because that button depends on the counted field.
    ChooseCounted(d, 1);  // QTY
    sumEnabled = Enabled(d, IDC_COUNTER_SUM);
    SetDlgItemTextA(d, IDC_COUNTER_NAME, "");
    ClickButton(d, IDOK);
    // Three refusals in turn, each leaving the dialog open: an empty name gives MSG2053, a blank
    // inside it MSG2054, and TOTAL, already in the view, MSG2055.
    SetDlgItemTextA(d, IDC_COUNTER_NAME, "AV G");
    ClickButton(d, IDOK);
    SetDlgItemTextA(d, IDC_COUNTER_NAME, "TOTAL");
    ClickButton(d, IDOK);
    refused = TakeShownMessages();
    SetDlgItemTextA(d, IDC_COUNTER_NAME, "AVG");
    // CheckRadioButton clears the other buttons of the id range and sends no click, so the dialog
    // has to read the buttons when OK comes.
    CheckRadioButton(d, IDC_COUNTER_SUM, IDC_COUNTER_MINIMUM, IDC_COUNTER_AVERAGE);
    CheckDlgButton(d, IDC_COUNTER_NULLS, BST_CHECKED);
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(sumEnabled);
  EXPECT_EQ(refused, (std::vector<std::string>{"MSG2053", "MSG2054", "MSG2055"}));
  EXPECT_STREQ(field.name.CStr(), "AVG");
  EXPECT_STREQ(field.sourceField.CStr(), "QTY");
  // 21 is what the average button and the ticked nulls box store together. The definition is that
  // of the result, numeric with 8 bytes of storage, not a copy of QTY's.
  EXPECT_EQ(field.counterMode, 21);
  EXPECT_EQ(field.def.Type(), kFieldNumeric);
  EXPECT_EQ(field.def.Size(), 20);
  EXPECT_EQ(field.def.StorageSize(), 8);
  EXPECT_EQ(field.event, 0) << "no event chosen";
}

TEST_F(CounterFieldDialogTest, AFieldThatIsNoNumberCanOnlyBeCountedAndCancelLeavesTheFieldAlone) {
  const int index = view->FindField("TOTAL");
  // This is the view's own field, not a copy, so anything written before OK would show in the
  // stored bytes compared at the end.
  ViewField& total = *view->GetViewField(index);
  total.sourceField = "QTY";
  total.counterMode = 0;
  const std::vector<uint8_t> before = StoredBytes(*view);
  bool countTicked = false, sumEnabled = true, averageEnabled = true;
  int result = Run(index, total, [&](HWND d) {
    // CUST.NAME is no number, so the dialog itself moves the tick to the count button and disables
    // sum and average; the script touches none of them.
    ChooseCounted(d, 2);  // CUST.NAME
    countTicked = IsDlgButtonChecked(d, IDC_COUNTER_COUNT) == BST_CHECKED;
    sumEnabled = Enabled(d, IDC_COUNTER_SUM);
    averageEnabled = Enabled(d, IDC_COUNTER_AVERAGE);
    SetDlgItemTextA(d, IDC_COUNTER_NAME, "RENAMED");
    ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(countTicked);
  EXPECT_FALSE(sumEnabled);
  EXPECT_FALSE(averageEnabled);
  EXPECT_STREQ(total.name.CStr(), "TOTAL");
  EXPECT_STREQ(total.sourceField.CStr(), "QTY");
  EXPECT_EQ(total.counterMode, 0);
  EXPECT_EQ(StoredBytes(*view), before);
  EXPECT_TRUE(TakeShownMessages().empty());
}

}  // namespace
