// The Lookup and Valid Values dialogs over the shop database's validation
// records, run modally as a user fills them.
#include "forms/lookups/LookupDialogs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/db/ShopDatabase.h"
#include "tests/base/TempDir.h"
#include "tests/services/DialogTestMain.h"

namespace {

// Runs the two dialogs modally against a temporary shop database, with a script standing in for
// the user. Script installs a hook that gets the shown dialog, and Execute then runs it; so Script
// has to be called before Execute, and the results are checked after it returns. Field supplies
// the definition that tells a dialog which field it serves.
class LookupDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BtrInit("");
    MakeShopDatabase(dir_.Path());
    db_ = std::make_unique<Database>(dir_.File("SHOP").c_str(), dir_.Path(), nullptr);
    ASSERT_TRUE(db_->IsOpen());
  }
  void TearDown() override {
    // The hook goes first, since its script may hold references to locals of the finished test.
    // The database is destroyed before BtrStop, the reverse of the order in SetUp.
    owl::Dialog::SetModalSeam(nullptr);
    db_.reset();
    BtrStop();
  }
  FieldDef Field(const char* id) {
    FieldDef def;
    EXPECT_TRUE(db_->GetDictionary()->FindField(id, def, "CHECKS", nullptr)) << id;
    return def;
  }
  void Script(std::function<void(HWND)> script) {
    // The script is captured by value because the hook outlives this call's parameter.
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      // Messages still waiting are handled before the script looks at the dialog.
      PumpMessages();
      script(shown.Handle());
    });
  }

  // Declared before the database, so the directory is destroyed after it.
  TempDir dir_;
  std::unique_ptr<Database> db_;
};

TEST_F(LookupDialogsTest, TheCurrentCodeIsSelectedAndTheChosenOneReturned) {
  char value[26] = "A";
  std::string caption;
  int selected = -1, rows = 0;
  // Capturing by reference is sound because the script runs inside Execute, while these locals
  // still exist.
  Script([&](HWND d) {
    char text[64] = "";
    GetWindowTextA(d, text, sizeof text);
    caption = text;
    rows = static_cast<int>(SendDlgItemMessageA(d, IDC_LOOKUP_LIST, LB_GETCOUNT, 0, 0));
    selected = static_cast<int>(SendDlgItemMessageA(d, IDC_LOOKUP_LIST, LB_GETCURSEL, 0, 0));
    // Setting the selection by message sends no notification, so the double click below is what
    // makes the dialog take row 1, code "I".
    SendDlgItemMessageA(d, IDC_LOOKUP_LIST, LB_SETCURSEL, 1, 0);
    // A double click acts as OK.
    SendNotify(d, IDC_LOOKUP_LIST, LBN_DBLCLK);
    PumpMessages();
  });
  EXPECT_EQ(
      LookupDialog(&MainWindow(), *db_->GetDictionary(), Field("STATUS"), value, sizeof value).Execute(),
      IDOK);
  EXPECT_EQ(caption, "Valid Values for STATUS");
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(selected, 0);
  EXPECT_STREQ(value, "I");
}

TEST_F(LookupDialogsTest, OkWithoutAChosenRowLeavesTheValue) {
  // "Q" is not among the codes, so no row is selected when OK is pressed.
  char value[4] = "Q";
  Script([](HWND d) { ClickButton(d, IDOK); });
  LookupDialog(&MainWindow(), *db_->GetDictionary(), Field("STATUS"), value, sizeof value).Execute();
  EXPECT_STREQ(value, "Q");
}

TEST_F(LookupDialogsTest, TheValidValuesTextNamesTheRange) {
  std::string text;
  Script([&](HWND d) {
    char shown[256] = "";
    GetDlgItemTextA(d, IDC_VALID_VALUES_TEXT, shown, sizeof shown);
    text = shown;
    ClickButton(d, IDOK);
  });
  ValidValuesDialog(&MainWindow(), *db_->GetDictionary(), Field("AMOUNT"), "Amount").Execute();
  // The recording services read every entry as its number.
  EXPECT_EQ(text, "MSG4060");
}

}  // namespace
