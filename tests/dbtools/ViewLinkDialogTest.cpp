// The view's Table Link dialog run modally over a view of ORDERS: a new
// link's defaults and key rows, the checks against the view's links, and
// the caller's link changed only on OK.
#include "dbtools/views/ViewLinkDialog.h"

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

std::string Text(HWND dialog, int id) {
  char text[128] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void Choose(HWND dialog, int id, int row) { ChooseComboRow(dialog, id, row); }

class ViewLinkDialogTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    view = std::make_unique<DataView>(db.get());
    view->Reset(kDataViewPlain, "ORDERS", "ORDERNO,CUSTNO,QTY", "V1");
    view->SetFieldListMode(1);
    // Takes away what was recorded earlier, so the exact lists compared in the tests hold only
    // their own message boxes.
    TakeShownMessages();
  }
  // The seam is static and keeps a copy of the script, which refers to local variables of the
  // finished test; left in place, it would reach them from a later dialog.
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }

  // Execute drives the dialog through the script: the seam gets the shown dialog, lets pending
  // messages run and then hands over its window. The script's last accepted click decides the
  // result. An index of -1 stands for a new link, otherwise it is the link's place in the view.
  int Run(int index, ViewLink& link, std::function<void(HWND)> script) {
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      PumpMessages();
      script(shown.Handle());
    });
    ViewLinkDialog dialog(&MainWindow(), db.get(), view.get(), index, &link);
    return dialog.Execute();
  }

  std::unique_ptr<DataView> view;
};

TEST_F(ViewLinkDialogTest, ANewLinkProposesItsIdAndNameAndJoinsTheChosenField) {
  ViewLink link;
  std::string id, name, keyLabel;
  int keyRows = 0;
  int result = Run(-1, link, [&](HWND d) {
    Choose(d, IDC_LINK_TABLE, 0);  // CUSTOMER
    id = Text(d, IDC_LINK_ID);
    name = Text(d, IDC_LINK_NAME);
    keyLabel = Text(d, IDC_LINK_KEY_FIRST);
    keyRows = static_cast<int>(SendDlgItemMessageA(d, IDC_LINK_FIELD_FIRST, CB_GETCOUNT, 0, 0));
    // No notification goes with this choice, so the dialog has to read the row from the combo box
    // when OK is clicked.
    SendDlgItemMessageA(d, IDC_LINK_FIELD_FIRST, CB_SETCURSEL, 1, 0);  // CUSTNO
    // The first OK meets an empty name and must show one message and leave the dialog open; the
    // second, with a name, closes it.
    SetDlgItemTextA(d, IDC_LINK_NAME, "");
    ClickButton(d, IDOK);
    SetDlgItemTextA(d, IDC_LINK_NAME, "Customer");
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(id, "CUSTOLNK");
  EXPECT_EQ(name, "Link to CUSTOMER");
  EXPECT_EQ(keyLabel, "CUSTNO");
  EXPECT_EQ(keyRows, 2) << "ORDERNO and CUSTNO are long integers like the key";
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>{"MSG2060"});
  EXPECT_EQ(link.def.Id(), "CUSTOLNK");
  EXPECT_EQ(link.def.Name(), "Customer");
  EXPECT_EQ(link.def.AssociatedTable(), "CUSTOMER");
  EXPECT_EQ(link.def.KeyCount(), 1);
  EXPECT_STREQ(link.fields[0].CStr(), "CUSTNO");
}

TEST_F(ViewLinkDialogTest, ASecondLinkOnTheSameFieldsIsRefusedAndCancelLeavesTheLinkAlone) {
  // This link has the id the dialog proposes for CUSTOMER, so accepting the defaults for a second
  // link clashes at once.
  ViewLink first;
  first.def.SetId("CUSTOLNK");
  first.def.SetName("Customer");
  first.def.SetAssociatedTable("CUSTOMER");
  first.def.SetKeyCount(1);
  first.fields[0] = "CUSTNO";
  view->AddLink(std::make_unique<ViewLink>(first));
  const std::vector<uint8_t> before = StoredBytes(*view);
  ViewLink second;
  int result = Run(-1, second, [&](HWND d) {
    Choose(d, IDC_LINK_TABLE, 0);
    ClickButton(d, IDOK);  // CUSTOLNK again
    // A free id gets past the first check, so the next OK reaches the comparison of table and
    // fields. Row 1 is CUSTNO, the field the first link uses.
    SetDlgItemTextA(d, IDC_LINK_ID, "OTHER");
    SendDlgItemMessageA(d, IDC_LINK_FIELD_FIRST, CB_SETCURSEL, 1, 0);
    ClickButton(d, IDOK);  // the same table on the same field
    ClickButton(d, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(TakeShownMessages(), (std::vector<std::string>{"MSG2061", "MSG2062"}));
  // Neither the caller's link nor the view's stored bytes may show any trace of the refused
  // attempts.
  EXPECT_EQ(second.def.Id(), "");
  EXPECT_EQ(StoredBytes(*view), before);

  bool idEnabled = true, tableEnabled = true;
  std::string shownName;
  // Here the dialog works on the view's own link at place 0. Its id and table are fixed once it
  // exists, and OK without a change must pass the checks and keep its field.
  result = Run(0, *view->GetLink(0), [&](HWND d) {
    idEnabled = IsWindowEnabled(GetDlgItem(d, IDC_LINK_ID)) != 0;
    tableEnabled = IsWindowEnabled(GetDlgItem(d, IDC_LINK_TABLE)) != 0;
    shownName = Text(d, IDC_LINK_NAME);
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(result, IDOK) << "an existing link is not its own duplicate";
  EXPECT_FALSE(idEnabled);
  EXPECT_FALSE(tableEnabled);
  EXPECT_EQ(shownName, "Customer");
  EXPECT_STREQ(view->GetLink(0)->fields[0].CStr(), "CUSTNO");
}

}  // namespace
