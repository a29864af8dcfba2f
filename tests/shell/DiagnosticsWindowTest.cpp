// The database diagnostics that run when a database opens, and their
// result window: a damaged database shows its findings, a sound one shows
// nothing at the default level; a modal window offers Cancel.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictRecords.h"
#include "dbtools/diagnostics/TvDiagWin.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "dbtools/tables/TableStatusWindow.h"
#include "services/help/HelpManager.h"
#include "services/messages/MsgMgr.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

std::string ItemText(HWND window, int id) {
  char text[8192] = "";
  GetDlgItemTextA(window, id, text, sizeof text);
  return text;
}

// The flags word of T2's CODE as stored in the dictionary.
int StoredCodeFlags(const std::string& ddf) {
  DataDictionary reader("/tmp", nullptr);
  if (reader.Open(ddf.c_str(), kDdRead) != 0) return -1;
  int flags = -1;
  for (int i = 0; i < reader.Fields()->Count(); ++i) {
    const FieldDef* field = reader.Fields()->At(i);
    if (field->TableId() == "T2" && field->Id() == "CODE") flags = field->Flags();
  }
  reader.Close(0);
  return flags;
}

// The report is shown from its first line with nothing selected.
void ExpectAtTheStart(HWND window) {
  HWND report = GetDlgItem(window, IDC_DIAG_REPORT);
  DWORD start = 1, end = 1;
  SendMessageA(report, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u) << "nothing selected";
  EXPECT_EQ(SendMessageA(report, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  SCROLLINFO info = {sizeof info, SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(report, SB_VERT, &info));
  EXPECT_EQ(info.nPos, 0);
  EXPECT_GT(info.nMax, static_cast<int>(info.nPage)) << "the report is longer than its box";
}

TEST_F(DatabaseTest, OpeningADatabaseWithADamagedTableShowsItsFindings) {
  // Neither table's key field is required nor marked as in the primary
  // key; T1's file is gone, and T2's definition gives another record
  // length than its file was made with.
  std::string path = MakeDatabase("DAMAGED", "Damaged", 8);
  const std::string ddf = HostPathOf("DAMAGED/DAMAGED.DDF");
  ASSERT_EQ(0, std::remove(HostPathOf("DAMAGED/T1.DBF").c_str()));
  // T3's file is no table file at all.
  FILE* junk = std::fopen(HostPathOf("DAMAGED/T3.DBF").c_str(), "wb");
  ASSERT_NE(nullptr, junk);
  std::fputs("not a table", junk);
  std::fclose(junk);
  {
    DataDictionary dictionary("/tmp", nullptr);
    ASSERT_EQ(0, dictionary.Open(ddf.c_str(), kDdReadWrite));
    for (int i = 0; i < dictionary.Tables()->Count(); ++i)
      if (dictionary.Tables()->At(i)->Id() == "T2") dictionary.Tables()->At(i)->SetRecordLength(20);
    ASSERT_EQ(0, dictionary.Save());
    dictionary.Close(0);
  }
  ASSERT_EQ(kFieldComparable, StoredCodeFlags(ddf));
  StartWith("", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  Pump();
  HWND window = FindWindowA(nullptr, "Database Diagnostics: Damaged");
  ASSERT_NE(nullptr, window);
  const std::string report = ItemText(window, IDC_DIAG_REPORT);
  // The files were named by their host paths, which the user does not know.
  const std::string expected[] = {
      "Table T1 Table (ID: T1) errors or warnings:\r\n",
      "\t(E) The file \"" + WindowsPathOf("DAMAGED/T1.DBF") + "\" (Table T1 Table) could not be found.",
      "Table T2 Table (ID: T2) errors or warnings:\r\n",
      "\t(E) The file \"" + WindowsPathOf("DAMAGED/T2.DBF") +
          "\" (Table T2 Table) holds records of 16 bytes, but the table is defined with 20.",
      "\t(F) The file \"" + WindowsPathOf("DAMAGED/T3.DBF") +
          "\" (Table T3 Table) could not be opened.  Error code ",
      "There are fatal errors that must be corrected before using the Database.",
  };
  for (const std::string& line : expected)
    EXPECT_NE(report.find(line), std::string::npos) << line << "\nin\n" << report;
  // Both tables' key fields lack the Required attribute.
  const std::string required = "\t\t(E) Field \"CODE\" the index does not have the Required attribute.";
  const size_t first = report.find(required);
  ASSERT_NE(first, std::string::npos) << report;
  EXPECT_NE(report.find(required, first + 1), std::string::npos) << report;
  EXPECT_EQ(ItemText(window, IDC_DIAG_HEADING)
                .rfind("Diagnostic Report on Database DAMAGED, Damaged\r\nRun on ", 0),
            0u);
  EXPECT_TRUE(IsWindowVisible(window));
  // The report opened scrolled to its end.
  ExpectAtTheStart(window);
  EXPECT_FALSE(GetWindowLongA(GetDlgItem(window, IDCANCEL), GWL_STYLE) & WS_VISIBLE)
      << "Cancel only in a modal window";
  // The window over the frame, for the screenshot.
  ShowWindow(Frame()->Handle(), SW_SHOW);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  Pump();
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  GdiFlush();
  ScreenImage screen;
  if (screen.Capture())
    screen.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/database-diagnostics-screen.png");
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  Pump();
  EXPECT_FALSE(IsWindow(window)) << "OK closes the modeless window";
  // The key flags were brought in line with the primary key and saved.
  EXPECT_EQ(kFieldComparable | kFieldPrimarySegment, StoredCodeFlags(ddf));
}

// Regression: the report of the start-up database was shown while the
// frame was still hidden; the frame then came up over it and took the
// keyboard, so Enter went to the Tables Window behind the report.
TEST_F(DatabaseTest, TheReportOfTheStartUpDatabaseComesUpInFrontOfTheFrame) {
  std::string path = MakeDatabase("DAMAGED", "Damaged", 2);
  ASSERT_EQ(0, std::remove(HostPathOf("DAMAGED/T1.DBF").c_str()));
  StartWith("", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  Pump();
  HWND window = FindWindowA(nullptr, "Database Diagnostics: Damaged");
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(IsWindowVisible(Frame()->Handle()));
  EXPECT_EQ(window, GetActiveWindow());
  bool above = false;
  for (HWND w = GetWindow(Frame()->Handle(), GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV))
    above = above || w == window;
  EXPECT_TRUE(above) << "the report stands above the frame";
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  Pump();
}

// The report of a damaged database stayed open after Create New Database
// had closed the database it describes.
TEST_F(DatabaseTest, TheReportOfADatabaseClosesWithTheDatabase) {
  std::string path = MakeDatabase("DAMAGED", "Damaged", 2);
  ASSERT_EQ(0, std::remove(HostPathOf("DAMAGED/T1.DBF").c_str()));
  StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  Pump();
  HWND window = FindWindowA(nullptr, "Database Diagnostics: Damaged");
  ASSERT_NE(nullptr, window);
  bool newDialog = false;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    newDialog = true;
    EXPECT_EQ(nullptr, openDatabase);
    EXPECT_FALSE(IsWindow(window)) << "the report went with its database";
    PostMessageA(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey('D', {VK_MENU});
  PressKey('N');
  PumpInput();
  Pump();
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_TRUE(newDialog);
  EXPECT_EQ(nullptr, openDatabase);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(nullptr, FindWindowA(nullptr, "Database Diagnostics: Damaged"));
}

// Run from the menu the window opened with its whole report selected.
TEST_F(DatabaseTest, DiagnosticsFromTheMenuOpenAtTheStartOfTheReport) {
  std::string path = MakeDatabase("MENU", "Menu run", 8);
  StartWith("TableWindowOpen=1\r\n", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  Pump();
  if (HWND opening = FindWindowA(nullptr, "Database Diagnostics: Menu run")) {
    SendMessageA(opening, WM_COMMAND, IDOK, 0);
    Pump();
  }
  if (!Frame()->TablesWindow()) Frame()->ToggleTablesWindow();
  Pump();
  ASSERT_NE(nullptr, Frame()->TablesWindow());
  SendMessageA(Frame()->TablesWindow()->Handle(), WM_COMMAND, CM_DATABASE_DIAGNOSTICS, 0);
  Pump();
  HWND window = FindWindowA(nullptr, "Database Diagnostics: Menu run");
  ASSERT_NE(nullptr, window);
  ExpectAtTheStart(window);
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  Pump();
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
