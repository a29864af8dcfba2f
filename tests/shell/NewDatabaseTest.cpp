// Creating a database: the New Database dialog's checks, its path line and
// directory browser, and the frame's New Database command that builds the
// dictionary with its system tables and files and then opens it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/FMgrMain.h"
#include "services/files/FileDialogs.h"
#include "shell/OpenDatabase.h"
#include "services/windows/WindowHelpers.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "dbtools/dictionary/DatabaseInfoDialog.h"
#include "dbtools/dictionary/NewDatabaseDialog.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "platform/owl/MessageBoxSeam.h"
#include "tests/services/InputScript.h"
#include "tests/services/SentInput.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

// Tests drive the New Database dialog by installing a callback as the modal seam of owl::Dialog;
// Execute hands the callback the dialog, and the callback fills the edits, presses buttons and
// must end the dialog itself. RunDialog wraps this for a dialog built directly, while other tests
// go through the frame's command and then look at openDatabase. Message boxes are answered with
// boxAnswer_ and kept in boxes_, so the answer has to be set before the step that asks. One test
// removes the answerer and sends real keys instead. Files are made and checked through HostPathOf,
// while the dialog is given the same places through WindowsPathOf.
bool HostFileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool HostDirectoryExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// An item without text, or one that doesn't exist, gives an empty string. Text beyond 511
// characters is cut.
std::string ItemText(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Sends the notification a pressed button would send, without mouse input, so the window need not
// be in front. The send returns after the dialog has handled it, including any message box or
// inner dialog it ran.
void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  PumpWindowMessages(dialog);
}

struct Entries {
  std::string id;
  std::string description;
  std::string directory;
};

// Setting text from code is not held to an edit's typing limit. That is how the eight characters
// of "ABCDEFGH" reach the check behind OK, although typing stops at seven.
void Fill(HWND dialog, const Entries& entries) {
  SetDlgItemTextA(dialog, IDC_NEWDB_ID, entries.id.c_str());
  SetDlgItemTextA(dialog, IDC_NEWDB_DESCRIPTION, entries.description.c_str());
  SetDlgItemTextA(dialog, IDC_NEWDB_DIRECTORY, entries.directory.c_str());
}

// What one refused OK left: the focused control, and whether its whole
// text is selected.
struct Refusal {
  int focus = 0;
  bool selected = false;
};

class NewDatabaseTest : public DatabaseTest {
 protected:
  // The program is started here, so a test that needs a database on disk before the start, or the
  // closing question switched on, uses DatabaseTest directly and calls StartWith itself.
  void SetUp() override {
    DatabaseTest::SetUp();
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", "");
  }
  void TearDown() override {
    // The seam is static and outlives a test, while its callback may refer to the test's locals.
    // Clearing it here covers a test that left before its own clearing call.
    owl::Dialog::SetModalSeam(nullptr);
    DatabaseTest::TearDown();
  }

  // Runs the dialog on `request`; `user` acts in it as a user would.
  int RunDialog(NewDatabaseRequest& request, std::function<void(HWND)> user, FileDialogs* dialogs = nullptr) {
    owl::Dialog::SetModalSeam([user](owl::Dialog& dialog) { user(dialog.Handle()); });
    NewDatabaseDialog dialog(Frame(), IDD_NEW_DATABASE, request, dialogs);
    // Returns only once the dialog has ended, so `user` has to finish with an accepted OK or with
    // Cancel. A refused OK leaves the dialog open.
    int result = dialog.Execute();
    owl::Dialog::SetModalSeam(nullptr);
    return result;
  }

  // Fills the entries, presses OK, notes where the focus went, and cancels.
  Refusal Refused(const Entries& entries) {
    Refusal refusal;
    NewDatabaseRequest request;
    // A marker that no entry uses: if a refused OK or the Cancel wrote to the request, the
    // directory would no longer read "untouched".
    request.directory = "untouched";
    int result = RunDialog(request, [&](HWND dialog) {
      Fill(dialog, entries);
      Click(dialog, IDOK);
      // Focus and selection are read while the dialog is still up, because the Cancel below ends
      // it.
      HWND focus = GetFocus();
      refusal.focus = GetDlgCtrlID(focus);
      DWORD start = 0, end = 0;
      SendMessageA(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      // The selection must run from 0 to the text's length, for example 0 to 6 for "9PARTS". An
      // empty edit gives 0 and 0 and counts as selected too, which the cases with a missing id or
      // description rely on.
      refusal.selected = start == 0 && end == static_cast<DWORD>(GetWindowTextLengthA(focus));
      // Needed to end the dialog after the refusal. Had OK been accepted, the result would be IDOK
      // and the check after the run would fail.
      Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ("untouched", request.directory) << "only OK changes the request";
    EXPECT_EQ("", request.databaseId);
    return refusal;
  }
};

TEST_F(NewDatabaseTest, EachCheckRefusesWithItsMessageAndFocus) {
  mkdir(HostPathOf("TAKEN").c_str(), 0777);
  // An empty file is enough, and its name differs from the PARTS.DDF the case would create: the
  // refusal concerns another database in the directory, not a clash of names.
  FILE* other = fopen(HostPathOf("TAKEN/OTHER.DDF").c_str(), "w");
  ASSERT_NE(nullptr, other);
  fclose(other);
  // This directory is never made. The cases using it fail on the id or the description, and the
  // last check of the test shows that the dialog refused them before creating anything, even with
  // Yes as the standing answer.
  std::string fresh = WindowsPathOf("FRESH");
  struct Case {
    Entries entries;
    const char* message;
    int focus;
  };
  // Each case has one bad entry and good ones before it in the order of the checks, so the message
  // can be tied to that entry. Too long an id gets the same message as one starting with a digit.
  const Case cases[] = {
      {{"", "Parts", fresh}, "You must specify a unique ID for this database.", IDC_NEWDB_ID},
      {{"9PARTS", "Parts", fresh},
       "You entered an invalid Database id.  IDs can contain only letters and digits, and must "
       "start with a letter.",
       IDC_NEWDB_ID},
      {{"ABCDEFGH", "Parts", fresh},
       "You entered an invalid Database id.  IDs can contain only letters and digits, and must "
       "start with a letter.",
       IDC_NEWDB_ID},
      {{"PARTS", "", fresh}, "You must enter a description for this database.", IDC_NEWDB_DESCRIPTION},
      {{"PARTS", "Parts", "Z:\\"},
       "The subdirectory you entered is not a valid subdirectory name.",
       IDC_NEWDB_DIRECTORY},
      {{"PARTS", "Parts", WindowsPathOf("TAKEN")},
       "The subdirectory you specified already contains a database.  Only one database can reside "
       "in a directory.",
       IDC_NEWDB_DIRECTORY},
      {{"PARTS", "Parts", WindowsPathOf("NO\\SUCH\\PLACE")},
       "The subdirectory you specified could not be created.  Make sure you have entered a valid "
       "drive and pathname.",
       IDC_NEWDB_DIRECTORY},
  };
  // Yes carries the NO\SUCH\PLACE case past the question about creating the directory, to the
  // message that creating it failed.
  boxAnswer_ = IDYES;
  for (const Case& c : cases) {
    boxes_.clear();
    Refusal refusal = Refused(c.entries);
    ASSERT_FALSE(boxes_.empty()) << c.message;
    // The last box is compared, since a question may have come before the refusal. Clearing boxes_
    // for each case keeps an earlier message from passing for this one.
    EXPECT_EQ(c.message, boxes_.back().text);
    EXPECT_EQ(c.focus, refusal.focus) << c.message;
    EXPECT_TRUE(refusal.selected) << c.message;
  }
  EXPECT_FALSE(HostDirectoryExists(HostPathOf("FRESH")));
}

TEST_F(NewDatabaseTest, AMissingDirectoryIsMadeOnlyWhenTheUserAgrees) {
  boxAnswer_ = IDNO;
  Refusal refusal = Refused({"PARTS", "Parts", WindowsPathOf("LATER")});
  // Exactly one box: after No the dialog goes back to the directory edit without a further error
  // message.
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_EQ("The subdirectory you specified does not exists.  Do you want to create it?", boxes_[0].text);
  EXPECT_EQ(IDC_NEWDB_DIRECTORY, refusal.focus);
  EXPECT_FALSE(HostDirectoryExists(HostPathOf("LATER")));

  boxAnswer_ = IDYES;
  NewDatabaseRequest request;
  int result = RunDialog(request, [&](HWND dialog) {
    Fill(dialog, {"PARTS", "Parts and Pieces", WindowsPathOf("LATER")});
    Click(dialog, IDOK);
  });
  EXPECT_EQ(IDOK, result);
  // The dialog itself makes the directory on OK. No database is written in this test, since only
  // the request is filled in.
  EXPECT_TRUE(HostDirectoryExists(HostPathOf("LATER")));
  EXPECT_EQ("PARTS", request.databaseId);
  EXPECT_EQ("Parts and Pieces", request.description);
  EXPECT_EQ(WindowsPathOf("LATER"), request.directory);
}

// The id edit took eight characters where the dialog's own help text says
// an id has 1 to 7; the id is taken whole, never cut.
TEST_F(NewDatabaseTest, TypingAnIdStopsAtSevenCharacters) {
  // With the directory in place there is no question about creating it, so a box of any kind
  // counts as a failure below.
  mkdir(HostPathOf("SEVEN").c_str(), 0777);
  NewDatabaseRequest request;
  std::string typed;
  int result = RunDialog(request, [&](HWND dialog) {
    Fill(dialog, {"", "Seven", WindowsPathOf("SEVEN")});
    // Typed keys go to the window with the focus, so the dialog and its id edit are brought
    // forward first, and again before Enter.
    BringToFront(dialog, GetDlgItem(dialog, IDC_NEWDB_ID));
    TypeKeys("ABCDEFGHIJ");
    // Read before Enter, because an accepted OK closes the dialog and its edits with it.
    typed = ItemText(dialog, IDC_NEWDB_ID);
    BringToFront(dialog, GetDlgItem(dialog, IDC_NEWDB_ID));
    TapKey(VK_RETURN);
    // A dialog that Enter left open would wait forever.
    if (IsWindow(dialog)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ("ABCDEFG", typed) << "the limit of the edit";
  for (const ShownBox& box : boxes_) ADD_FAILURE() << box.text;
  EXPECT_EQ(IDOK, result);
  EXPECT_EQ("ABCDEFG", request.databaseId);
}

// Create New Database chosen while a database is open: after Yes the
// database closes and the New Database dialog follows, as it does with no
// database open.
TEST_F(DatabaseTest, NewDatabaseWhileOneIsOpenClosesItAndShowsTheDialog) {
  std::string path = MakeDatabase("OLD", "Old one", 1);
  StartWith("[Confirmation]\r\nCloseDatabase=1\r\n", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  // One Yes serves two questions: closing OLD, and creating NEWDB, which doesn't exist yet.
  boxAnswer_ = IDYES;
  bool seen = false;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    char caption[64] = "";
    GetWindowTextA(dialog.Handle(), caption, sizeof caption);
    // The seam is called for any dialog run while it is installed, so others are passed over by
    // their caption.
    if (std::string(caption) != "New Database") return;
    seen = true;
    // This has to be checked inside the callback: once OK is handled and the command goes on,
    // openDatabase points to the new database.
    EXPECT_EQ(nullptr, openDatabase) << "the old database closed first";
    Fill(dialog.Handle(), {"NEW", "New one", WindowsPathOf("NEWDB")});
    Click(dialog.Handle(), IDOK);
  });
  PostMessageA(Frame()->Handle(), WM_COMMAND, CM_NEW_DATABASE, 0);
  Pump();
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_TRUE(Shown("Are you sure you want to close the database \"OLD\"?"));
  EXPECT_TRUE(seen) << "the New Database dialog showed";
  ASSERT_NE(nullptr, openDatabase);
  EXPECT_EQ("NEW", openDatabase->GetId());
}

// The same as a user does it: Alt+D and N in the Database menu, Enter on
// Yes in the real question box, and the real New Database dialog, which
// must come up over the frame with the old database closed.
TEST_F(DatabaseTest, NewDatabaseFromTheMenuAsksAndThenShowsItsDialog) {
  std::string path = MakeDatabase("OLD", "Old one", 1);
  StartWith("[Confirmation]\r\nCloseDatabase=1\r\n", path.c_str());
  ASSERT_NE(nullptr, openDatabase);
  // Without the answerer the real message box appears, and the script has to answer it.
  owl::SetMessageBoxAnswerer(nullptr);
  ShowWindow(Frame()->Handle(), SW_SHOW);
  Pump();
  // The script's keys reach whatever window is in front, so the test stops here if the frame can't
  // be brought there.
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  std::string question;
  bool closedFirst = false;
  bool dialogShown = false;
  InputScript script;
  script
      .Then([] {
        PressKey('D', {VK_MENU});
        PressKey('N');
        return true;
      })
      .OnWindow("Tavrin",
                [&](HWND box) {
                  char text[256] = "";
                  // 0xFFFF is the id of the text static in a system message box.
                  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
                  question = text;
                  PressKey(VK_RETURN);
                })
      .OnWindow("New Database", [&](HWND dialog) {
        dialogShown = IsWindowVisible(dialog) && GetForegroundWindow() == dialog;
        closedFirst = openDatabase == nullptr;
        // Escape cancels the dialog, which is why no database is open at the end.
        PressKey(VK_ESCAPE);
      });
  // The script's limit is below the 20000 given to PumpUntil, so a stuck script times out first
  // and ends the wait.
  script.Start(15000);
  PumpUntil([&] { return script.Finished() || script.TimedOut(); }, 20000);
  script.Stop();
  Pump();
  EXPECT_EQ("Are you sure you want to close the database \"OLD\"?", question);
  EXPECT_TRUE(dialogShown) << "the New Database dialog showed in front";
  EXPECT_TRUE(closedFirst) << "the old database closed first";
  EXPECT_EQ(nullptr, openDatabase);
  EXPECT_EQ(nullptr, FindThreadWindow("New Database"));
}

TEST_F(NewDatabaseTest, ThePathLineFollowsTheEntriesAndTheHelpTextIsJoined) {
  std::string directory = WindowsPathOf("SHOPDIR");
  mkdir(HostPathOf("SHOPDIR").c_str(), 0777);
  NewDatabaseRequest request;
  request.directory = directory;
  std::string first, afterId, afterDirectory, help;
  RunDialog(request, [&](HWND dialog) {
    // With no id yet, the line is already built from directory, backslash, id and extension,
    // giving "\.DDF" after the directory.
    first = ItemText(dialog, IDC_NEWDB_PATH);
    SetDlgItemTextA(dialog, IDC_NEWDB_ID, "SHOP");
    // No pumping is needed: the path line has been rewritten by the time SetDlgItemTextA returns.
    afterId = ItemText(dialog, IDC_NEWDB_PATH);
    SetDlgItemTextA(dialog, IDC_NEWDB_DIRECTORY, "C:\\windows");
    afterDirectory = ItemText(dialog, IDC_NEWDB_PATH);
    help = ItemText(dialog, IDC_NEWDB_HELP_TEXT);
    Click(dialog, IDCANCEL);
  });
  EXPECT_EQ(directory + "\\.DDF", first);
  EXPECT_EQ(directory + "\\SHOP.DDF", afterId);
  EXPECT_EQ("C:\\windows\\SHOP.DDF", afterDirectory);
  // Position 0 means the text starts with this phrase; the two below may stand anywhere after it.
  EXPECT_EQ(0u, help.find("Enter an ID (1-7 characters, no spaces)"));
  EXPECT_NE(std::string::npos, help.find("does't exist"));
  EXPECT_NE(std::string::npos, help.find("verify  your entries."));
}

// Stands in for the Save As dialog: answers a path and notes what it got.
class ChosenPath : public FileDialogs {
 public:
  explicit ChosenPath(std::string path) : path_(std::move(path)) {}
  bool RunOpen(OPENFILENAMEA&) override { return false; }
  bool RunSave(OPENFILENAMEA& record) override {
    title = record.lpstrTitle ? record.lpstrTitle : "";
    // lpstrFile is both input and output, so the proposed name must be noted before the answer is
    // copied over it.
    initialFile = record.lpstrFile;
    initialDir = record.lpstrInitialDir ? record.lpstrInitialDir : "";
    // The flag and the function are both required; a hook function without OFN_ENABLEHOOK would
    // not be called.
    hooked = (record.Flags & OFN_ENABLEHOOK) && record.lpfnHook;
    // Copies at most nMaxFile - 1 characters and a terminating zero, so a long answer is cut to
    // the caller's buffer.
    lstrcpynA(record.lpstrFile, path_.c_str(), static_cast<int>(record.nMaxFile));
    return true;
  }
  std::string title, initialFile, initialDir;
  bool hooked = false;

 private:
  std::string path_;
};

TEST_F(NewDatabaseTest, BrowsingPutsOnlyTheChosenDirectoryIntoTheEdit) {
  // The last part of the answer stands for a file name and is dropped: "C:\windows\system32\X"
  // puts "C:\windows\system32" into the edit. The dialog proposes the same name X when it opens
  // the chooser.
  ChosenPath browser("C:\\windows\\system32\\X");
  NewDatabaseRequest request;
  request.directory = "C:\\windows";
  std::string directory, path;
  RunDialog(
      request,
      [&](HWND dialog) {
        SetDlgItemTextA(dialog, IDC_NEWDB_ID, "SYS");
        Click(dialog, IDC_NEWDB_BROWSE);
        directory = ItemText(dialog, IDC_NEWDB_DIRECTORY);
        path = ItemText(dialog, IDC_NEWDB_PATH);
        Click(dialog, IDCANCEL);
      },
      &browser);
  EXPECT_EQ("Browse Directories", browser.title);
  EXPECT_EQ("X", browser.initialFile);
  EXPECT_EQ("C:\\windows", browser.initialDir);
  EXPECT_TRUE(browser.hooked);
  EXPECT_EQ("C:\\windows\\system32", directory);
  EXPECT_EQ("C:\\windows\\system32\\SYS.DDF", path);
}

// The directory chooser as the system shows it, looked at from a thread
// timer that its own loop runs, then cancelled.
struct Chooser {
  bool seen = false;
  LONG directoryStyle = 0;
  std::string directory;
};
// A timer callback gets no pointer of the caller's, so the result is reached through this global.
// Null tells the callback to do nothing.
Chooser* chooser = nullptr;

void CALLBACK LookAtChooser(HWND, UINT, UINT_PTR, DWORD) {
  HWND dialog = FindWindowA(nullptr, "Browse Directories");
  // The timer keeps firing, both before the chooser exists and after it was looked at. Only the
  // first call that finds the window goes on.
  if (!chooser || chooser->seen || !dialog) return;
  chooser->seen = true;
  HWND current = GetDlgItem(dialog, 1088);
  chooser->directoryStyle = GetWindowLongA(current, GWL_STYLE);
  chooser->directory = ItemText(dialog, 1088);
  // Posted rather than sent, so the chooser closes from its own loop after this callback has
  // returned.
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Regression: a long directory showed its beginning and lost its end, the
// directory's own name, in the edit, in the dictionary path and in the
// directory chooser.
TEST_F(NewDatabaseTest, LongPathsKeepTheirEndInSight) {
  std::string parent = WindowsPathOf("a directory whose name is far too long for the edit");
  std::string longDirectory = parent + "\\LAST";
  // CreateDirectoryA makes one level only, so the parent comes first.
  ASSERT_TRUE(CreateDirectoryA(parent.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(longDirectory.c_str(), nullptr));
  NewDatabaseRequest request;
  request.directory = longDirectory;
  int firstVisible = 0;
  LONG pathStyle = 0;
  Chooser seen;
  RunDialog(request, [&](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_NEWDB_ID, "SYS");
    // For a single-line edit this message gives the index of the first visible character, so a
    // value above 0 means the text has scrolled towards its end.
    firstVisible =
        static_cast<int>(SendDlgItemMessageA(dialog, IDC_NEWDB_DIRECTORY, EM_GETFIRSTVISIBLELINE, 0, 0));
    pathStyle = GetWindowLongA(GetDlgItem(dialog, IDC_NEWDB_PATH), GWL_STYLE);
    // The pointer is set before the timer starts and cleared after it is killed, so the callback
    // never meets a pointer to a finished local.
    chooser = &seen;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, LookAtChooser);
    // No FileDialogs was passed, so the system's chooser runs. This call doesn't return until the
    // timer's callback has cancelled it.
    Click(dialog, IDC_NEWDB_BROWSE);
    KillTimer(nullptr, timer);
    chooser = nullptr;
    Click(dialog, IDCANCEL);
  });
  EXPECT_GT(firstVisible, 0) << "the edit shows the end of the directory";
  // The ellipsis kinds share a field of several bits, so the field is masked out and compared
  // whole; testing a single bit could match another kind.
  EXPECT_EQ(pathStyle & SS_ELLIPSISMASK, SS_PATHELLIPSIS) << "the path static keeps the file's name";
  ASSERT_TRUE(seen.seen) << "the chooser never showed";
  EXPECT_EQ(seen.directoryStyle & SS_ELLIPSISMASK, SS_PATHELLIPSIS);
  std::string shown = seen.directory;
  // The chooser may show the name in another case than it was created with, so a copy is raised to
  // upper case before the search.
  CharUpperA(&shown[0]);
  EXPECT_NE(shown.find("LAST"), std::string::npos) << seen.directory;
}

TEST_F(NewDatabaseTest, NewDatabaseMakesTheDatabaseAndOpensIt) {
  boxAnswer_ = IDYES;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    Fill(dialog.Handle(), {"ACME", "Acme Parts", WindowsPathOf("ACMEDB")});
    Click(dialog.Handle(), IDOK);
  });
  // Called directly, not through a menu message, so the return value can be checked: 1 when the
  // database was made and opened, 0 when it failed.
  EXPECT_EQ(1, Frame()->NewDatabase());
  owl::Dialog::SetModalSeam(nullptr);
  ASSERT_NE(nullptr, openDatabase);
  EXPECT_EQ("ACME", openDatabase->GetId());
  EXPECT_EQ("Tavrin : Acme Parts", Caption());
  // Each file name is the id with a fixed ending, so the id ACME gives ACME.DDF for the dictionary
  // and ACMED.DD, ACMEF.DD and ACMER.DD beside it.
  for (const char* file : {"ACME.DDF", "ACMED.DD", "ACMEF.DD", "ACMER.DD"})
    EXPECT_TRUE(HostFileExists(HostPathOf(std::string("ACMEDB/") + file))) << file;
  EXPECT_NE(nullptr, Frame()->FormsTable());
  EXPECT_NE(nullptr, Frame()->TablesWindow());
  EXPECT_EQ("1", ReadProfile("Tavrin", "TableWindowOpen"));
  EXPECT_EQ("ACME", ReadProfile("Tavrin", "LastDB"));
  DataDictionary* dictionary = openDatabase->GetDictionary();
  // The test adds no table of its own; a new database starts with these four.
  EXPECT_EQ(4, openDatabase->GetTableCount());
  EXPECT_EQ("Acme Parts", dictionary->Header().Description());
  EXPECT_EQ(kDictionaryVersion, dictionary->Header().Version());
}

TEST_F(NewDatabaseTest, ADictionaryThatCannotBeWrittenIsReportedAndNothingOpens) {
  // A directory where the dictionary file should go: the name exists, so
  // the dialog takes it, but the file cannot be written.
  mkdir(HostPathOf("BLOCKED").c_str(), 0777);
  mkdir(HostPathOf("BLOCKED/BLOCKED.DDF").c_str(), 0777);
  boxAnswer_ = IDYES;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    Fill(dialog.Handle(), {"BLOCKED", "Blocked", WindowsPathOf("BLOCKED")});
    Click(dialog.Handle(), IDOK);
  });
  EXPECT_EQ(0, Frame()->NewDatabase());
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ(nullptr, openDatabase);
  ASSERT_FALSE(boxes_.empty());
  // Only the start is compared, since the rest of the message depends on the file error.
  EXPECT_EQ(0u, boxes_.back().text.find("Could not save the Data Dictionary file.  File error -"))
      << boxes_.back().text;
  EXPECT_EQ("Tavrin", Caption());
}

TEST_F(NewDatabaseTest, TheInformationDialogChangesTheTextOnlyOnOk) {
  std::string text = "Old words";
  owl::Dialog::SetModalSeam([](owl::Dialog& dialog) {
    // This text has 36 characters. Cancel must discard it whole, while OK below keeps the first
    // 32, ending in "thirty".
    SetDlgItemTextA(dialog.Handle(), IDC_DBINFO_DESCRIPTION, "A description longer than thirty-two");
    Click(dialog.Handle(), IDCANCEL);
  });
  DatabaseInfoDialog cancelled(Frame(), IDD_DATABASE_INFO, text);
  EXPECT_EQ(IDCANCEL, cancelled.Execute());
  EXPECT_EQ("Old words", text);
  std::string shown;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    // Read before the new text is set: it shows that the second dialog starts from the caller's
    // string, which the cancelled one left alone.
    shown = ItemText(dialog.Handle(), IDC_DBINFO_DESCRIPTION);
    SetDlgItemTextA(dialog.Handle(), IDC_DBINFO_DESCRIPTION, "A description longer than thirty-two");
    Click(dialog.Handle(), IDOK);
  });
  DatabaseInfoDialog accepted(Frame(), IDD_DATABASE_INFO, text);
  EXPECT_EQ(IDOK, accepted.Execute());
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ("Old words", shown);
  EXPECT_EQ("A description longer than thirty", text);
}

}  // namespace
