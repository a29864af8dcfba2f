// Opening and closing databases in the program: from the command line, the
// last database, the recent list and the Open dialog; conversion of an old
// dictionary; closing with its confirmation.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "services/settings/SettingsStore.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/notices/DbChangeNotifier.h"
#include "dbtools/tables/TableStatusWindow.h"
#include "services/messages/ShellMessages.h"
#include "resources/ResourceIds.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

// Takes a host path, since stat reads it; a directory, or a path that stat fails on, counts as no
// file.
bool HostFileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Cancels the next Open File dialog of this thread once it shows.
void CALLBACK CancelOpenDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  // Each tick looks the dialog up by the system's dialog class and its title; until it exists the
  // callback returns and the next tick tries again. The timer is killed first, so no second cancel
  // follows, and IDCANCEL is posted rather than sent, so the callback returns before the dialog
  // closes.
  HWND dialog = FindWindowA("#32770", "Open File");
  if (!dialog) return;
  KillTimer(nullptr, timer);
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Follows one open through all it touches: the global openDatabase, the caption, the menu, the
// forms table, the change notifier and the profile. The path is in quotation marks here and bare
// in the other tests; both forms must open.
TEST_F(DatabaseTest, ADatabaseNamedOnTheCommandLineOpens) {
  std::string path = MakeDatabase("ALPHA", "Alpha Trading");
  StartWith("", ("\"" + path + "\"").c_str());
  ASSERT_NE(nullptr, openDatabase);
  EXPECT_EQ("ALPHA", openDatabase->GetId());
  EXPECT_EQ("Tavrin : Alpha Trading", Caption());
  EXPECT_EQ("&Database", MenuText(3)) << "menu 11";
  EXPECT_NE(nullptr, Frame()->FormsTable());
  // The streamed text is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  EXPECT_EQ("ALPHA", app_->ChangeNotifier()->DatabaseId());
  // Only the four system tables: the Tables Window opens.
  EXPECT_NE(nullptr, Frame()->TablesWindow());
  EXPECT_EQ("ALPHA", ReadProfile("Tavrin", "LastDB"));
  EXPECT_EQ(WindowsPathOf("ALPHA"), ReadProfile("Tavrin", "LastDir"));
  // The recent list holds the path in upper case and without an extension. CharUpperA changes the
  // temporary string in place and returns its pointer, which is valid because the temporary lives
  // until the comparison is done.
  EXPECT_EQ(CharUpperA(&WindowsPathOf("ALPHA\\ALPHA")[0]), ReadProfile("Recent DBs", "E0"));
}

// The last directory was kept in at most 80 characters, so a database
// deeper down could not be opened again as the last one.
TEST_F(DatabaseTest, ADeepDirectoryIsRememberedWhole) {
  std::string parent(90, 'd');
  std::string path = MakeDatabase("DEEP", "Deep", 0, false, parent);
  StartWith("", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  std::string directory = WindowsPathOf(parent + "/DEEP");
  ASSERT_GT(directory.size(), 100u);
  EXPECT_EQ(directory, ReadProfile("Tavrin", "LastDir"));
  boxAnswer_ = IDYES;
  CloseFrame();
  // The first run has to be over before the second starts. Start gets no path, so only the LastDB
  // and LastDir stored by the first run can lead back to DEEP.
  app_.reset();
  Start("");
  Pump();
  ASSERT_NE(nullptr, openDatabase) << "opened again as the last database";
  EXPECT_EQ("DEEP", openDatabase->GetId());
}

TEST_F(DatabaseTest, TheTablesWindowOpensForFewTablesOrWhenItWasOpen) {
  // One user table and the four system tables make five, one more than ALPHA had, which is enough
  // to keep the Tables Window from opening by itself.
  std::string path = MakeDatabase("WIDE", "Five tables", 1);
  StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  EXPECT_EQ(nullptr, Frame()->TablesWindow()) << "five tables, TableWindowOpen 0";
  EXPECT_EQ(1, Frame()->CloseDatabase(false));
  // The stored setting outweighs the count: the same five tables now bring the window up.
  app_->Settings()->SetInt(kTableWindowOpen, 1);
  ASSERT_NE(nullptr, Frame()->OpenDatabaseAt(path.c_str(), true));
  ASSERT_NE(nullptr, Frame()->TablesWindow());
  // Regression: the stand-in answered the window-kind query with 0.
  EXPECT_EQ(kKindTablesWindow, Frame()->TablesWindow()->Send(kMsgWindowKind));
  EXPECT_FALSE(Frame()->AnyDataWindowOpen()) << "the Tables Window is no data window";
}

TEST_F(DatabaseTest, ABadCommandLineIsReportedAndTheLastDatabaseOpens) {
  MakeDatabase("BETA", "Beta Supply");
  std::string missing = WindowsPathOf("NOWHERE\\NONE.DDF");
  StartWith("OpenLastDB=1\r\nLastDB=BETA\r\nLastDir=" + WindowsPathOf("BETA") + "\r\n", missing.c_str());
  EXPECT_TRUE(Shown("The database \"" + missing + "\" cannot be opened.")) << boxes_.size();
  ASSERT_NE(nullptr, openDatabase);
  EXPECT_EQ("BETA", openDatabase->GetId());
  EXPECT_EQ("Tavrin : Beta Supply", Caption());
}

TEST_F(DatabaseTest, WithoutOpenLastDbNothingOpensAfterABadCommandLine) {
  MakeDatabase("BETA", "Beta Supply");
  StartWith("OpenLastDB=0\r\nLastDB=BETA\r\nLastDir=" + WindowsPathOf("BETA") + "\r\n",
            WindowsPathOf("NONE.DDF").c_str());
  EXPECT_EQ(nullptr, openDatabase);
  EXPECT_EQ("Tavrin", Caption());
  EXPECT_EQ("", app_->ChangeNotifier()->DatabaseId());
  EXPECT_EQ(1u, boxes_.size());
}

TEST_F(DatabaseTest, TheRecentListKeepsFourNewestFirstAndOpensItsEntries) {
  const char* ids[] = {"DB1", "DB2", "DB3", "DB4", "DB5"};
  StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", "");
  for (const char* id : ids) {
    std::string path = MakeDatabase(id, id);
    // On the first pass no database is open, and CloseDatabase must still answer 1.
    ASSERT_EQ(1, Frame()->CloseDatabase(false));
    ASSERT_NE(nullptr, Frame()->OpenDatabaseAt(path.c_str(), true)) << id;
    // OpenDatabaseAt needs this explicit call to put the path in the list; the menu commands
    // further down update it without one.
    Frame()->RememberDatabase();
  }
  auto entry = [this](int i) { return ReadProfile("Recent DBs", ("E" + std::to_string(i)).c_str()); };
  auto upper = [this](const char* id) {
    std::string path = WindowsPathOf(std::string(id) + "\\" + id);
    return std::string(CharUpperA(&path[0]));
  };
  EXPECT_EQ(upper("DB5"), entry(0));
  EXPECT_EQ(upper("DB4"), entry(1));
  EXPECT_EQ(upper("DB3"), entry(2));
  EXPECT_EQ(upper("DB2"), entry(3));
  EXPECT_EQ("", entry(4));

  // The first entry is the open database: choosing it does nothing.
  Database* before = openDatabase;
  Frame()->OpenDatabaseCmd(CM_FIRST_RECENT_DATABASE);
  EXPECT_EQ(before, openDatabase);
  // The third moves to the front.
  Frame()->OpenDatabaseCmd(CM_FIRST_RECENT_DATABASE + 2);
  ASSERT_NE(nullptr, openDatabase);
  EXPECT_EQ("DB3", openDatabase->GetId());
  EXPECT_EQ(upper("DB3"), entry(0));
  EXPECT_EQ(upper("DB5"), entry(1));
}

TEST_F(DatabaseTest, ARecentEntryThatNoLongerOpensIsRemoved) {
  std::string gone = WindowsPathOf("GONE\\GONE");
  MakeDatabase("KEPT", "Kept");
  std::string kept = WindowsPathOf("KEPT\\KEPT");
  StartWith("[Recent DBs]\r\nE0=" + kept + "\r\nE1=" + gone + "\r\n", "");
  ASSERT_EQ(nullptr, openDatabase);
  // Index 1 is the path with no database behind it. The failed open drops just that entry: E0
  // stays as it was and LastDB is not written.
  Frame()->OpenDatabaseCmd(CM_FIRST_RECENT_DATABASE + 1);
  EXPECT_EQ(nullptr, openDatabase);
  EXPECT_TRUE(Shown("The database \"" + gone + "\" cannot be opened."));
  EXPECT_EQ(kept, ReadProfile("Recent DBs", "E0"));
  EXPECT_EQ("", ReadProfile("Recent DBs", "E1"));
  EXPECT_EQ("", ReadProfile("Tavrin", "LastDB"));
}

// The limit of four applies when the list is written, not when it is read.
TEST_F(DatabaseTest, SixHandWrittenEntriesShowSixMenuItemsUntilTheNextOpen) {
  std::string lines = "[Recent DBs]\r\n";
  for (int i = 0; i < 6; ++i) lines += "E" + std::to_string(i) + "=C:\\D" + std::to_string(i) + "\\X\r\n";
  StartWith(lines, "");
  HMENU file = GetSubMenu(GetMenu(Frame()->Handle()), 0);
  SendMessageA(Frame()->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  for (int i = 0; i < 6; ++i) {
    char text[64] = "";
    EXPECT_GT(GetMenuStringA(file, CM_FIRST_RECENT_DATABASE + i, text, sizeof text, MF_BYCOMMAND), 0) << i;
  }
  std::string path = MakeDatabase("NEWEST", "Newest");
  ASSERT_NE(nullptr, Frame()->OpenDatabaseAt(path.c_str(), true));
  Frame()->RememberDatabase();
  EXPECT_EQ("", ReadProfile("Recent DBs", "E4"));
  // The new path takes E0 and pushes D0, D1 and D2 down to E1, E2 and E3; D3 and the rest no
  // longer fit.
  EXPECT_EQ("C:\\D2\\X", ReadProfile("Recent DBs", "E3"));
}

TEST_F(DatabaseTest, CancellingTheOpenDialogOpensNothingAndSaysNothing) {
  StartWith("", "");
  // OpenDatabaseCmd(0) does not return while its dialog is up, so the cancel has to come from a
  // timer of this thread, which the dialog's own message loop dispatches.
  UINT_PTR timer = SetTimer(nullptr, 0, 100, CancelOpenDialog);
  Frame()->OpenDatabaseCmd(0);
  // Stops the timer also when no dialog appeared, so that it cannot fire into a later test.
  KillTimer(nullptr, timer);
  EXPECT_EQ(nullptr, openDatabase);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ("", ReadProfile("Tavrin", "LastDB"));
  char current[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof current, current);
  EXPECT_EQ(current, ReadProfile("Tavrin", "LastDir"));
}

TEST_F(DatabaseTest, AnOldDictionaryIsConvertedWhenItOpens) {
  std::string path = MakeDatabase("OLD", "Old Books", 1, true);
  StartWith("", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  DataDictionary* dictionary = openDatabase->GetDictionary();
  EXPECT_EQ(kDictionaryVersion, dictionary->Header().Version());
  for (const char* id : {"_DDDATA", "_FORMS", "_REPORTS", "_STYLES"}) {
    TableDef table;
    ASSERT_GE(dictionary->FindTable(id, table), 0) << id;
    EXPECT_EQ(0, table.UserTable()) << id;
    EXPECT_TRUE(HostFileExists(dictionary->FilePath(table))) << id;
  }
  EXPECT_TRUE(HostFileExists(HostPathOf("OLD/T1.DBF"))) << "a missing file of a user table";
  EXPECT_NE(nullptr, Frame()->FormsTable());

  // The file holds the converted dictionary.
  DataDictionary reread("/tmp", nullptr);
  // A second DataDictionary reads the file itself, so a conversion kept only in the open
  // database's memory would fail here. Open answers 0 on success.
  ASSERT_EQ(0, reread.Open(HostPathOf("OLD/OLD.DDF").c_str(), kDdRead));
  EXPECT_EQ(kDictionaryVersion, reread.Header().Version());
  TableDef forms;
  EXPECT_GE(reread.FindTable("_FORMS", forms), 0);
}

TEST_F(DatabaseTest, ClosingAsksFirstAndNoKeepsTheDatabaseOpen) {
  std::string path = MakeDatabase("GAMMA", "Gamma Goods");
  StartWith("", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  boxes_.clear();
  boxAnswer_ = IDNO;
  // CloseDatabase answers 0 when the user refuses and 1 once the database is closed.
  EXPECT_EQ(0, Frame()->CloseDatabase(true));
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ("Are you sure you want to close the database \"GAMMA\"?", boxes_[0].text);
  EXPECT_NE(nullptr, openDatabase);
  EXPECT_EQ("Tavrin : Gamma Goods", Caption());
  // No also refuses the commands that needed the close.
  std::string other = MakeDatabase("DELTA", "Delta");
  // With No still the answer, the command ends at the confirmation and does not reach the Open
  // dialog, which would wait here for a user.
  Frame()->OpenDatabaseCmd(0);
  EXPECT_EQ("GAMMA", openDatabase->GetId());

  boxAnswer_ = IDYES;
  EXPECT_EQ(1, Frame()->CloseDatabase(true));
  EXPECT_EQ(nullptr, openDatabase);
  EXPECT_EQ(nullptr, Frame()->FormsTable());
  EXPECT_EQ(nullptr, Frame()->TablesWindow());
  EXPECT_EQ("Tavrin", Caption());
  EXPECT_NE("&Database", MenuText(3)) << "menu 10";
  // GAMMA has only its system tables, so its Tables Window was up. Closing stores that as 1, the
  // value that makes a later open show the window whatever the table count.
  EXPECT_EQ("1", ReadProfile("Tavrin", "TableWindowOpen")) << "it was open";
}

TEST_F(DatabaseTest, WithoutTheConfirmationClosingAsksNothing) {
  std::string path = MakeDatabase("QUIET", "Quiet");
  StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  boxes_.clear();
  EXPECT_EQ(1, Frame()->CloseDatabase(true));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(nullptr, openDatabase);
}

TEST_F(DatabaseTest, WithoutItsFormsTableADatabaseStillOpens) {
  std::string path = MakeDatabase("NOFORMS", "No forms");
  ASSERT_EQ(0, remove(HostPathOf("NOFORMS/NOFORMSF.DD").c_str()));
  StartWith("", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  // The lost file costs the forms alone, so code that calls FormsTable must expect null even while
  // a database is open.
  EXPECT_EQ(nullptr, Frame()->FormsTable());
  EXPECT_TRUE(
      Shown("The Forms Table could not be found or could not be opened.  Forms cannot be "
            "stored in or retrieved from the database."));
}

}  // namespace
