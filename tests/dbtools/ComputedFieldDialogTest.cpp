// The Computed Field dialog run modally over a view of the sales database:
// the type rule of its size and decimals, an equivalent field giving the
// definition, and the caller's field changed only on OK.
#include "dbtools/reportfields/ComputedFieldDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "db/views/DataView.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"
#include "tests/dbtools/ViewDialogsWinSupport.h"

namespace {

// CB_SETCURSEL moves the selection without a notice to the parent, so the CBN_SELCHANGE that a
// user's choice would cause is sent by hand; without it the dialog would not adapt its other
// controls.
void Choose(HWND dialog, int id, int row) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::string Text(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

class ComputedFieldDialogTest : public SalesFixture {
 protected:
  // The base set-up comes first because the view needs its db. The messages are taken at the end
  // to start with an empty record, since a test compares the whole list.
  void SetUp() override {
    SalesFixture::SetUp();
    view = std::make_unique<DataView>(db.get());
    view->Reset(kDataViewPlain, "ORDERS", "ORDERNO,QTY", "V1");
    view->SetFieldListMode(1);
    TakeShownMessages();
  }
  // The seam is static and would outlive the test, with a script that refers to the test's locals.
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }

  // Execute hands the open dialog to the seam, where the script plays the user. Index -1 goes with
  // a field that is not one of the view's.
  int Run(ViewField& field, std::function<void(HWND)> script) {
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      PumpMessages();
      script(shown.Handle());
    });
    ComputedFieldDialog dialog(&MainWindow(), view.get(), -1, &field);
    return dialog.Execute();
  }

  std::unique_ptr<DataView> view;
};

TEST_F(ComputedFieldDialogTest, ATextTypeIsSizedAsAMaximumAndStoredAsText) {
  ViewField field(kViewFieldComputed);
  std::string sizeLabel;
  bool decimalsShown = true;
  int result = Run(field, [&](HWND d) {
    // The type serves as the row number, so the combo box has to list the types in the order of
    // their values.
    Choose(d, IDC_COMPUTED_TYPE, kFieldText);
    sizeLabel = Text(d, IDC_COMPUTED_SIZE_LABEL);
    // The style bit tells whether the control itself is hidden; IsWindowVisible would also depend
    // on its parents.
    decimalsShown = (GetWindowLongA(GetDlgItem(d, IDC_COMPUTED_DECIMALS), GWL_STYLE) & WS_VISIBLE) != 0;
    ClickButton(d, IDOK);  // no name yet
    SetDlgItemTextA(d, IDC_COMPUTED_NAME, "NOTES");
    SetDlgItemTextA(d, IDC_COMPUTED_SIZE, "200");
    SetDlgItemTextA(d, IDC_COMPUTED_EXPRESSION, "QTY*2");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(sizeLabel, "Max Si&ze:");
  EXPECT_FALSE(decimalsShown);
  // One message for two clicks on OK: the first is refused for the empty name and leaves the
  // dialog open, the second is accepted.
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>{"MSG2053"});
  EXPECT_STREQ(field.name.CStr(), "NOTES");
  EXPECT_STREQ(field.expression.CStr(), "QTY*2");
  EXPECT_EQ(field.def.Type(), kFieldText);
  EXPECT_EQ(field.def.Flags(), kFieldComparable | kFieldVariable);
  EXPECT_EQ(field.def.StorageSize(), 6);
  EXPECT_EQ(field.def.Size(), 200);
}

TEST_F(ComputedFieldDialogTest, AnEquivalentFieldGivesTheDefinitionAndCancelLeavesTheFieldAlone) {
  ViewField field(kViewFieldComputed);
  bool typeEnabled = true;
  int shownType = -1;
  int result = Run(field, [&](HWND d) {
    SetDlgItemTextA(d, IDC_COMPUTED_NAME, "DOUBLE");
    Choose(d, IDC_COMPUTED_EQUIVALENT, 2);  // QTY, after "--none--" and ORDERNO
    typeEnabled = IsWindowEnabled(GetDlgItem(d, IDC_COMPUTED_TYPE)) != 0;
    shownType = static_cast<int>(SendDlgItemMessageA(d, IDC_COMPUTED_TYPE, CB_GETCURSEL, 0, 0));
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_FALSE(typeEnabled);
  EXPECT_EQ(shownType, kFieldShort);
  EXPECT_STREQ(field.sourceField.CStr(), "QTY");
  EXPECT_EQ(field.def.Type(), kFieldShort);
  EXPECT_EQ(field.def.StorageSize(), 2);

  // The second run starts from a filled field, so that Cancel has a name and an equivalent to
  // preserve.
  ViewField before = field;
  result = Run(field, [&](HWND d) {
    Choose(d, IDC_COMPUTED_EQUIVALENT, 0);
    SetDlgItemTextA(d, IDC_COMPUTED_NAME, "OTHER");
    ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_STREQ(field.name.CStr(), before.name.CStr());
  EXPECT_STREQ(field.sourceField.CStr(), "QTY");
}

}  // namespace
