// The database diagnostics that run when a database opens, and their
// result window: a damaged database shows its findings, a sound one shows
// nothing at the default level; a modal window offers Cancel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "dbtools/TvDiagWin.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/HelpManager.h"
#include "services/MsgMgr.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

std::string ItemText(HWND window, int id) {
  char text[8192] = "";
  GetDlgItemTextA(window, id, text, sizeof text);
  return text;
}

TEST_F(DatabaseTest, OpeningADatabaseWithADamagedTableShowsItsFindings) {
  // T1's primary key field is not required, and its file is gone.
  std::string path = MakeDatabase("DAMAGED", "Damaged", 1);
  ASSERT_EQ(0, std::remove(HostPathOf("DAMAGED/T1.DBF").c_str()));
  StartWith("", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  Pump();
  HWND window = FindWindowA(nullptr, "Database Diagnostics: Damaged");
  ASSERT_NE(nullptr, window);
  const std::string report = ItemText(window, IDC_DIAG_REPORT);
  EXPECT_NE(report.find("Table T1 Table (ID: T1) errors or warnings:\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\t(E) The file \"" + HostPathOf("DAMAGED/T1.DBF") +
                        "\" (Table T1 Table) could not be found."),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("\t\t(E) Field \"CODE\" the index does not have the Required attribute."),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("There are errors in the Database that must be fixed to avoid unexpected results."),
            std::string::npos);
  EXPECT_EQ(ItemText(window, IDC_DIAG_HEADING)
                .rfind("Diagnostic Report on Database DAMAGED, Damaged\r\nRun on ", 0),
            0u);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(GetWindowLongA(GetDlgItem(window, IDCANCEL), GWL_STYLE) & WS_VISIBLE)
      << "Cancel only in a modal window";
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_FALSE(IsWindow(window)) << "OK closes the modeless window";
}

TEST_F(DatabaseTest, ASoundDatabaseOpensWithoutTheDiagnosticsWindow) {
  std::string path = MakeDatabase("SOUND", "Sound");
  StartWith("", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  Pump();
  EXPECT_EQ(nullptr, FindWindowA(nullptr, "Database Diagnostics: Sound"));
}

TEST_F(DatabaseTest, AModalResultWindowOffersCancelAndAnswersIt) {
  StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", "");
  ASSERT_FALSE(QuitPosted());
  DiagResult result;
  result.modal = true;
  result.caption = "Database Diagnostics: Modal";
  result.heading = "Heading";
  result.body = "\t(E) A finding\r\n";
  bool seen = false;
  unsigned context = 0;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    seen = true;
    // The dialog itself is not shown yet: ask the button alone.
    EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog.Handle(), IDCANCEL), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(ItemText(dialog.Handle(), IDC_DIAG_REPORT), result.body);
    EXPECT_EQ(ItemText(dialog.Handle(), IDC_DIAG_HEADING), "Heading");
    SendMessageA(dialog.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    context = app_->Help()->CurrentContext();
    PostMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  DiagWindowHost host(Frame(), *app_->Messages());
  EXPECT_EQ(host.ShowResult(result), IDCANCEL);
  owl::Dialog::SetModalSeam({});
  EXPECT_TRUE(seen);
  EXPECT_EQ(context, TvDiagWin::kHelpContext);
}

}  // namespace
