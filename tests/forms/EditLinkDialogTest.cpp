// The Edit Link dialog over the sales database: an order list linked to a
// customer form, its pairs chosen as a user would, and the link's filter
// changed only on OK.
#include "forms/links/EditLinkDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/db/SalesDatabase.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/ListBoxRows.h"

namespace {

// Picks a row as a user would. LB_SETCURSEL sends no notification when a program uses it, so
// LBN_SELCHANGE is sent by hand; without it the dialog wouldn't react to the choice.
void Choose(HWND dialog, int id, const char* text) {
  // Starting at -1 searches the whole list. A text that isn't there gives -1, and LB_SETCURSEL
  // then clears the selection.
  const int row = static_cast<int>(SendDlgItemMessageA(
      dialog, id, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
  SendDlgItemMessageA(dialog, id, LB_SETCURSEL, row, 0);
  SendNotify(dialog, id, LBN_SELCHANGE);
}

std::string Summary(HWND dialog) {
  char text[600] = "";
  GetDlgItemTextA(dialog, IDC_LINK_SUMMARY, text, sizeof text);
  return text;
}

class EditLinkDialogTest : public SalesFixture {
 protected:
  void SetUp() override {
    SalesFixture::SetUp();
    master_.SetTableId("CUSTOMER");
    master_.SetFieldList("CUSTNO,NAME,CITY");
    dependent_.SetTableId("ORDERS");
    dependent_.SetFieldList("ORDERNO,CUSTNO");
  }
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }
  // Runs the dialog on the link and returns the result of Execute. The script is called while the
  // dialog is up, so whatever a test wants from its controls must be copied out there.
  int Run(FilterDef& link, bool editable, std::function<void(HWND)> script) {
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      PumpMessages();
      script(shown.Handle());
    });
    return EditLinkDialog(&MainWindow(), *db->GetDictionary(), "Customers", "Orders", master_, dependent_,
                          link, editable)
        .Execute();
  }
  ViewSpec master_, dependent_;
};

TEST_F(EditLinkDialogTest, PairsChosenInTheListsBecomeTheLinkOnOk) {
  FilterDef link;
  std::vector<std::string> offered, forQuantity;
  std::string summary;
  EXPECT_EQ(Run(link, true,
                [&](HWND d) {
                  Choose(d, IDC_LINK_CHILD_FIELDS, "CUSTNO");
                  offered = ListBoxRows(d, IDC_LINK_MASTER_FIELDS);
                  Choose(d, IDC_LINK_MASTER_FIELDS, "CUSTNO");
                  Choose(d, IDC_LINK_CHILD_FIELDS, "QTY");
                  forQuantity = ListBoxRows(d, IDC_LINK_MASTER_FIELDS);
                  summary = Summary(d);
                  ClickButton(d, IDOK);
                }),
            IDOK);
  // Of the master's CUSTNO, NAME and CITY only CUSTNO is offered as a partner, after the row
  // "none" that stands for no pair.
  EXPECT_EQ(offered, (std::vector<std::string>{"none", "CUSTNO"}));
  EXPECT_EQ(forQuantity, (std::vector<std::string>{"none"}));
  EXPECT_EQ(summary, "CUSTNO in Orders matches CUSTNO in Customers\r");
  ASSERT_EQ(link.RuleCount(), 1);
  EXPECT_EQ(link.Rule(0).FieldName(), "CUSTNO");
  // The blob holds just the six characters of the name, without a terminating zero.
  EXPECT_EQ(std::string(link.blob.begin(), link.blob.end()), "CUSTNO");
}

TEST_F(EditLinkDialogTest, CancelAndClearAndAReadOnlyLink) {
  FilterDef link;
  // The braces matter: with parentheses in their place, C++ would read this as the declaration of
  // a function.
  LinkPairs start{FilterDef()};
  start.Set("CUSTNO", "CUSTNO");
  start.WriteTo(link);
  // A copy of the bytes, because the dialog works on the link itself.
  const std::vector<uint8_t> before = link.blob;
  int partnerRow = -1;
  EXPECT_EQ(Run(link, true,
                [&](HWND d) {
                  Choose(d, IDC_LINK_CHILD_FIELDS, "CUSTNO");
                  partnerRow =
                      static_cast<int>(SendDlgItemMessageA(d, IDC_LINK_MASTER_FIELDS, LB_GETCURSEL, 0, 0));
                  // Clears the pair and then cancels, so the link stays whole only if the dialog
                  // holds its changes back until OK.
                  ClickButton(d, IDC_LINK_CLEAR);
                  ClickButton(d, IDCANCEL);
                }),
            IDCANCEL);
  // Row 0 is "none", so the stored partner CUSTNO is selected in row 1.
  EXPECT_EQ(partnerRow, 1);
  EXPECT_EQ(link.RuleCount(), 1);
  EXPECT_EQ(link.blob, before);

  bool okEnabled = true;
  Run(link, false, [&](HWND d) {
    okEnabled = IsWindowEnabled(GetDlgItem(d, IDOK)) != 0;
    ClickButton(d, IDC_LINK_CLEAR);
    ClickButton(d, IDOK);
    // OK is disabled for a link that can't be edited, so Cancel is the click that closes the
    // dialog. The clicks on Clear and OK before it must leave the rule in place.
    ClickButton(d, IDCANCEL);
  });
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(link.RuleCount(), 1);

  // Clearing every pair and OK leaves a link without rules, which unlinks.
  Run(link, true, [](HWND d) {
    ClickButton(d, IDC_LINK_CLEAR);
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(link.RuleCount(), 0);
}

}  // namespace
