// The Tables Window in the program: its rows, the system tables toggle,
// record counts that follow change notices, and the commands that define,
// edit, empty, delete, copy, paste, rebuild and convert tables, with their
// questions and refusals.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/BtrieveTable.h"
#include "db/notices/ChangeNotice.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/fields/Field.h"
#include "db/dictionary/TableBlock.h"
#include "dbtools/tables/TableRebuild.h"
#include "dbtools/tables/TableStatusWindow.h"
#include "platform/btrieve/BtrCall.h"
#include "services/files/HostPath.h"
#include "services/process/ProcessList.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/messages/ShellMessages.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/dbtools/RebuildFixture.h"
#include "tests/services/ScreenImage.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

// A directory of the same name does not count: the path must be a regular file. It takes a host
// path, so Windows paths have to be converted before they get here.
bool HostFileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The base of the tests here. Open brings up a database with its Tables Window, Select and Command
// drive that window by messages, and Rows reads the list back as text. AddRecord goes round the
// window and writes to the table's file, so a test can tell a count read from the file from one
// kept by the window.
class TablesWindowTest : public DatabaseTest {
 protected:
  // The assertions end this function, not the test that called it. After a failure here window_
  // may still be null.
  void Open(int userTables) {
    std::string path = MakeDatabase("TBL", "Tables test", userTables);
    StartWith("", path.c_str());
    ASSERT_NE(nullptr, openDatabase);
    // The command is a toggle, so it is called just when the window is missing; on a window
    // already there it would work the other way.
    if (!Frame()->TablesWindow()) Frame()->ToggleTablesWindow();
    Pump();
    window_ = Frame()->TablesWindow();
    ASSERT_NE(nullptr, window_);
  }

  // The rows the window hands its list, in list order.
  std::vector<std::string> Rows() {
    // A row comes as one text that starts with a tab and ends each column with one: "\tT1\tTable
    // T1\tOK\t0\t" is the id, the description, the status and the record count.
    std::vector<std::string> rows;
    ScrollRow row;
    // One ScrollRow serves the whole walk, so its text is copied into a string before the next
    // request fills it again. A zero answer ends the walk, and an empty list gives an empty
    // vector. A row with a null text still counts as a row, with an empty string.
    for (LRESULT got = window_->Send(SWM_GETFIRST, 0, reinterpret_cast<LPARAM>(&row)); got;
         got = window_->Send(SWM_GETNEXT, 0, reinterpret_cast<LPARAM>(&row)))
      rows.push_back(row.text ? row.text : "");
    return rows;
  }

  // The position in the window's row collection is used as the position in the list, so the two
  // must stay in step. An id that is not found selects nothing and raises no failure; the test
  // would go on with the old selection.
  void Select(const char* id) {
    for (int i = 0; i < window_->Rows().Count(); ++i)
      if (window_->Rows().TableId(i) == id) SendMessageA(window_->List(), SWM_SELECT, 0, i);
    Pump();
  }

  // The message is sent, not posted, so the dialogs and message boxes a command runs are over when
  // SendMessageA returns. Anything that decides how they are answered, such as boxAnswer_ or a
  // script, must therefore be set before the call. The window pointer is fetched again because a
  // command may leave the frame with another window or none.
  void Command(int command) {
    SendMessageA(window_->Handle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    Pump();
    window_ = Frame()->TablesWindow();
  }

  // The record goes in through a table object of its own, and no notice is sent. The Tables Window
  // keeps showing its old count until a test broadcasts a notice or runs CM_UPDATE_TABLES_WINDOW.
  void AddRecord(const char* table, const char* code) {
    std::unique_ptr<BtrieveTable> file = openDatabase->GetDictionary()->OpenTable(table);
    ASSERT_EQ(0, file->Open(0));
    file->ClearRecord();
    file->FindField("CODE")->SetText(code);
    int32_t position = 0;
    ASSERT_EQ(0, file->Insert(&position));
    file->Close();
  }

  // Borrowed from the frame, which may close the window; Open and Command refresh it.
  TableStatusWindow* window_ = nullptr;
};

TEST_F(TablesWindowTest, EveryUserTableIsListedWithItsStatusAndCount) {
  std::string path = MakeDatabase("TBL", "Tables test", 2);
  // The file goes before the program opens the database, so the definition of T2 is still there
  // while its file is not. That is what gives the "No File" status.
  ASSERT_EQ(0, std::remove(HostPathOf("TBL/T2.DBF").c_str()));
  StartWith("", path.c_str());
  if (!Frame()->TablesWindow()) Frame()->ToggleTablesWindow();
  Pump();
  window_ = Frame()->TablesWindow();
  ASSERT_NE(nullptr, window_);
  EXPECT_EQ(kKindTablesWindow, window_->Send(kMsgWindowKind));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"\tT1\tTable T1\tOK\t0\t", "\tT2\tTable T2\tNo File\t0\t"}));
  // Two user tables and four system tables make six. The list counts rows it does not hand out,
  // which is why Rows() gives two here and six once the system tables are shown.
  EXPECT_EQ(6, SendMessageA(window_->List(), SWM_GETCOUNT, 0, 0)) << "hidden system tables still counted";

  Command(CM_SHOW_SYSTEM_TABLES);
  EXPECT_EQ(6u, Rows().size());
  // The setting is in the profile as soon as the command has run, without waiting for the program
  // to end.
  EXPECT_EQ("1", ReadProfile("Tavrin", "SystemTables"));
  Command(CM_SHOW_SYSTEM_TABLES);
  EXPECT_EQ(2u, Rows().size());
  EXPECT_EQ("0", ReadProfile("Tavrin", "SystemTables"));
}

// Run Diagnostics over the database (208) and over the selected table
// (409) show their findings at any level: the first of every table, the
// second of the one selected alone.
TEST_F(TablesWindowTest, DiagnosticsRunOverTheDatabaseOrTheSelectedTable) {
  Open(2);
  // Both tables' key fields lack the Required attribute: the run at the
  // opening showed them.
  const std::string atOpening = TakeDiagnosticsReport("Database Diagnostics: Tables test");
  ASSERT_NE("(none)", atOpening);
  // t1 and t2 say whether the report must name that table. T2 is selected for both commands, so
  // the selection cannot explain why T1 appears in one report and is missing from the other.
  struct Case {
    int command;
    bool t1, t2;
  } cases[] = {{CM_TABLE_DIAGNOSTICS, false, true}, {CM_DATABASE_DIAGNOSTICS, true, true}};
  for (const Case& c : cases) {
    Select("T2");
    Command(c.command);
    const std::string report = TakeDiagnosticsReport("Database Diagnostics: Tables test");
    ASSERT_NE("(none)", report) << c.command;
    EXPECT_EQ(c.t1, report.find("Table T1 Table (ID: T1)") != std::string::npos) << c.command << "\n"
                                                                                 << report;
    EXPECT_EQ(c.t2, report.find("Table T2 Table (ID: T2)") != std::string::npos) << c.command << "\n"
                                                                                 << report;
    EXPECT_NE(report.find("the index does not have the Required attribute"), std::string::npos) << report;
  }
}

TEST_F(TablesWindowTest, RecordCountsFollowChangeNoticesWithoutReadingTheFile) {
  Open(1);
  AddRecord("T1", "a");
  DbChangeNotifier* notifier = app_->ChangeNotifier();
  // The row goes from 0 to 1 by the notice. The two deletes below then take it to 0 and hold it
  // there, although the file still has its one record; that difference shows that record notices
  // are counted and the file is not read. The table notice at the end brings the row back to the
  // file's 1.
  ASSERT_NE(0, notifier->Broadcast(this, kNoticeRecord, kNoticeInsert, "T1", 1, nullptr));
  Pump();
  EXPECT_EQ(Rows()[0], "\tT1\tTable T1\tOK\t1\t");
  ASSERT_NE(0, notifier->Broadcast(this, kNoticeRecord, kNoticeDelete, "T1", 1, nullptr));
  ASSERT_NE(0, notifier->Broadcast(this, kNoticeRecord, kNoticeDelete, "T1", 1, nullptr));
  Pump();
  EXPECT_EQ(Rows()[0], "\tT1\tTable T1\tOK\t0\t") << "never below zero";
  ASSERT_NE(0, notifier->Broadcast(this, kNoticeTable, kNoticeUpdate, "T1", 0, nullptr));
  Pump();
  EXPECT_EQ(Rows()[0], "\tT1\tTable T1\tOK\t1\t") << "a table notice reads the file again";
}

TEST_F(TablesWindowTest, EmptyAsksFirstAndErasesEveryRecord) {
  Open(1);
  AddRecord("T1", "a");
  AddRecord("T1", "b");
  // AddRecord told the window nothing, so this makes the row show the 2 records that the answer No
  // must leave in place.
  Command(CM_UPDATE_TABLES_WINDOW);
  Select("T1");
  boxAnswer_ = IDNO;
  Command(CM_EMPTY_TABLE);
  EXPECT_TRUE(
      Shown("WARNING!  All data in the T1 table will be erased!  Are you sure you want to continue?"));
  EXPECT_EQ(Rows()[0], "\tT1\tTable T1\tOK\t2\t") << "No keeps the records";
  boxAnswer_ = IDYES;
  Command(CM_EMPTY_TABLE);
  EXPECT_EQ(Rows()[0], "\tT1\tTable T1\tOK\t0\t");
}

TEST_F(TablesWindowTest, DeleteRemovesTheDefinitionAndTheFileWhenAsked) {
  Open(2);
  Select("T1");
  // One answer serves both questions, the one about the definition and the one about the file.
  // With Yes to both, the row and the file must go.
  boxAnswer_ = IDYES;
  Command(CM_DELETE_TABLE);
  EXPECT_TRUE(Shown("Are you sure you want to remove this table definition from the data dictionary?"));
  // The question named the file by its host path, which the user does not know.
  EXPECT_TRUE(
      Shown("A file exists for the table you are removing from the Data Dictionary.  Do you want to "
            "delete the file " +
            WindowsPathOf("TBL/T1.DBF") + "?"));
  EXPECT_FALSE(HostFileExists(HostPathOf("TBL/T1.DBF")));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"\tT2\tTable T2\tOK\t0\t"}));
  TableDef gone;
  EXPECT_LT(openDatabase->GetDictionary()->FindTable("T1", gone), 0);
  // A second dictionary object reads the file from disk. The one the program has open would report
  // the table as gone even if the change had stayed in memory.
  DataDictionary stored("/tmp", nullptr);
  ASSERT_EQ(0, stored.Open(HostPathOf("TBL/TBL.DDF").c_str(), kDdRead));
  EXPECT_LT(stored.FindTable("T1", gone), 0) << "the dictionary was saved";
  stored.Close(0);
  // Changing the dictionary must not leave it open for writing: after a successful command, and
  // after a failed one in a later test, it is back in read mode.
  EXPECT_EQ(kDdRead, openDatabase->GetDictionary()->OpenMode());
}

TEST_F(TablesWindowTest, SystemTablesAreRefused) {
  Open(1);
  Command(CM_SHOW_SYSTEM_TABLES);
  Select("_FORMS");
  Command(CM_DELETE_TABLE);
  EXPECT_TRUE(Shown("You cannot change or delete the definition of a database system table."));
  // The message alone would not show that the command stopped in time, so the table's file is
  // checked as well.
  EXPECT_TRUE(HostFileExists(HostPathOf("TBL/TBLF.DD")));
}

// The bytes of the "Table Definition" on the clipboard; empty when none.
std::vector<uint8_t> ClipboardDefinition() {
  std::vector<uint8_t> bytes;
  // A clipboard that cannot be opened gives the same empty result as one without a definition.
  if (!OpenClipboard(nullptr)) return bytes;
  if (HANDLE data = GetClipboardData(RegisterClipboardFormatA("Table Definition"))) {
    const uint8_t* block = static_cast<const uint8_t*>(GlobalLock(data));
    // The handle belongs to the clipboard, so the bytes are copied out before it is closed.
    // GlobalSize can be more than was asked for when the block was allocated, so the vector may
    // have spare bytes at its end; code that decodes it must go by the sizes inside the block.
    if (block) bytes.assign(block, block + GlobalSize(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return bytes;
}

void PutDefinition(const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // SetClipboardData needs movable memory and takes the block over, so it is not freed here. It
  // must be unlocked before it is handed on.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(data), bytes.data(), bytes.size());
  GlobalUnlock(data);
  SetClipboardData(RegisterClipboardFormatA("Table Definition"), data);
  CloseClipboard();
}

// The test tables' key fields lack the Required attribute, which a pasted
// definition must have as a typed one must.
void RequireKeyFields(TableBlock& block) {
  // The flag is added to every field of the block, key or not, and the other flags of each field
  // are kept.
  for (FieldDef& field : block.fields) field.SetFlags(field.Flags() | kFieldRequired);
}

TEST_F(TablesWindowTest, ACopiedDefinitionPastesBackAsATableOfItsOwn) {
  Open(1);
  Select("T1");
  Command(CM_EDIT_COPY);
  ASSERT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatA("Table Definition")));
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Copying puts two formats on the clipboard: the definition itself under its registered name,
  // and a fixed line of plain text. The text handle stays the clipboard's, so it is locked for the
  // comparison and not freed.
  HANDLE text = GetClipboardData(CF_TEXT);
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ("Database Table Definition", static_cast<const char*>(GlobalLock(text)));
  GlobalUnlock(text);
  CloseClipboard();

  Command(CM_EDIT_PASTE);
  EXPECT_EQ(1u, Rows().size()) << "a table of that id exists: nothing changes";

  // The Yes also deletes the table's file. A paste brings back the definition without a file,
  // hence "No File" in the row expected below.
  boxAnswer_ = IDYES;
  Command(CM_DELETE_TABLE);
  ASSERT_TRUE(Rows().empty());
  TableBlock copied;
  const std::vector<uint8_t> bytes = ClipboardDefinition();
  ASSERT_TRUE(copied.Decode(bytes.data(), bytes.size()));
  RequireKeyFields(copied);
  PutDefinition(copied.Encode());
  Command(CM_EDIT_PASTE);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"\tT1\tTable T1\tNo File\t0\t"}));
  TableDef back;
  EXPECT_GE(openDatabase->GetDictionary()->FindTable("T1", back), 0);
}

// A pasted definition named any file name and directory for its table's
// file and went in unchecked; a damaged one was refused without a word.
TEST_F(TablesWindowTest, APastedDefinitionPassesTheEditorsChecks) {
  Open(1);
  Select("T1");
  Command(CM_EDIT_COPY);
  TableBlock copied;
  const std::vector<uint8_t> bytes = ClipboardDefinition();
  ASSERT_TRUE(copied.Decode(bytes.data(), bytes.size()));
  RequireKeyFields(copied);
  boxAnswer_ = IDYES;
  Command(CM_DELETE_TABLE);
  ASSERT_TRUE(Rows().empty());

  // The size inside the block is overwritten, low byte first, with one that is 100 bytes too long.
  // A block of 400 bytes, for example, would claim 500, which is 0x01F4: 0xF4 goes to the first of
  // the two bytes and 0x01 to the second. The block itself keeps its length, so a reader that
  // believed the claim would run past the end.
  std::vector<uint8_t> overrun = copied.Encode();
  const uint16_t claimed = static_cast<uint16_t>(overrun.size() + 100);
  overrun[135] = static_cast<uint8_t>(claimed & 0xFF);
  overrun[136] = static_cast<uint8_t>(claimed >> 8);
  // Works on a copy, so that `copied` stays sound for the last paste of the test.
  auto changed = [&](const char* file, const char* directory) {
    TableBlock block = copied;
    block.table.SetFileName(file);
    block.table.SetDirectory(directory);
    return block.Encode();
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> block;
    std::string message;
    // Left out of a case it is an empty string, and every text begins with that, so the check
    // below then passes by itself.
    std::string start;  // how the text begins, when it matters
  };
  // The first case leads from the database's directory to the one above it, and the message must
  // name the path after that step up. For the second, just the start and the end of the path are
  // compared, so the folder between them may be spelled in another way.
  const Case cases[] = {
      {"a file name that climbs out", changed("..\\EVIL.DBF", ""),
       WindowsPathOf("EVIL.DBF") + " is not a valid file name."},
      {"the system's folder", changed("T1.DBF", "C:\\WINDOWS"), "\\T1.DBF is not a valid file name.", "C:\\"},
      {"a size past the block", overrun,
       "The table definition on the clipboard is damaged and cannot be pasted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutDefinition(c.block);
    // Cleared for each case, so that the single box counted below belongs to this paste.
    boxes_.clear();
    Command(CM_EDIT_PASTE);
    ASSERT_EQ(boxes_.size(), 1u);
    const std::string& shown = boxes_[0].text;
    // Compares the end of the text. The min keeps the start position from going below zero: a text
    // of 10 characters against a message of 30 is taken from position 0 and fails the comparison,
    // where a plain subtraction would wrap round and make substr throw.
    EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), c.message.size())), c.message) << shown;
    EXPECT_EQ(shown.rfind(c.start, 0), 0u) << shown;
    EXPECT_TRUE(Rows().empty());
    TableDef none;
    EXPECT_LT(openDatabase->GetDictionary()->FindTable("T1", none), 0);
  }
  EXPECT_FALSE(HostFileExists(HostPathOf("EVIL.DBF")));
  PutDefinition(copied.Encode());
  Command(CM_EDIT_PASTE);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"\tT1\tTable T1\tNo File\t0\t"}))
      << "a sound definition pastes";
}

// Every name the dictionary's writer tries for its new file is taken, so
// the save after a change fails.
void BlockDictionarySaves(const std::string& dictionaryPath) {
  // Directories stand where the new file would go, under names like "TBL.DDF.<pid>-0.tmp" up to
  // "-99.tmp". The process id is this one's, as the program runs inside the test. The names must
  // follow the dictionary writer's own scheme and its number of attempts; if either changes, the
  // save succeeds and the test that needs it to fail breaks.
  for (int attempt = 0; attempt < 100; ++attempt)
    mkdir((dictionaryPath + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp").c_str(),
          0777);
}

TEST_F(TablesWindowTest, AChangeThatCannotBeSavedIsShownAndUndone) {
  Open(1);
  // The directories go beside the dictionary, so this has to follow Open, which makes the
  // database. mkdir does not create missing parents.
  BlockDictionarySaves(HostPathOf("TBL/TBL.DDF"));
  Select("T1");
  boxAnswer_ = IDNO;  // keep the file
  Command(CM_EDIT_COPY);
  boxAnswer_ = IDYES;
  Command(CM_DELETE_TABLE);
  // The questions about the deletion are among the boxes too, so the list is searched, and just
  // the start of the text is compared.
  bool shown = false;
  for (const ShownBox& box : boxes_)
    shown |= box.text.rfind("Could not save the Data Dictionary file.", 0) == 0;
  EXPECT_TRUE(shown);
  TableDef kept;
  EXPECT_GE(openDatabase->GetDictionary()->FindTable("T1", kept), 0) << "the definition is back in memory";
  EXPECT_EQ(1u, Rows().size());
  EXPECT_EQ(kDdRead, openDatabase->GetDictionary()->OpenMode());
}

// Adds scripted dialogs to the Tables Window tests. A script plays the user in one dialog, and
// scripts are used up in the order in which the dialogs open: the Tables dialog first, then the
// field and index dialogs it opens.
class TableDefinitionTest : public TablesWindowTest {
 protected:
  void TearDown() override {
    // The seam holds a pointer to this fixture, so it must be gone before the fixture is.
    owl::Dialog::SetModalSeam(nullptr);
    TablesWindowTest::TearDown();
  }
  // Each dialog that opens gets the next script; the seam cancels a dialog
  // a script left open.
  void Script(std::vector<std::function<void(HWND)>> scripts) {
    scripts_ = std::move(scripts);
    owl::Dialog::SetModalSeam([this](owl::Dialog& shown) {
      HWND dialog = shown.Handle();
      // With no script left a dialog is just cancelled, so one that a test did not expect cannot
      // hold it up for ever.
      if (!scripts_.empty()) {
        // The script is copied and taken off the queue before it runs, because running it can open
        // the next dialog. When the Tables dialog's script clicks Add, the seam is entered again
        // for the field dialog while the first script is still at work, and the front of the queue
        // must by then be the field's script.
        auto script = scripts_.front();
        scripts_.erase(scripts_.begin());
        script(dialog);
      }
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
  }
  // Reads the dictionary file with an object of its own, so it sees what was saved and not what
  // the program has in memory. A file that cannot be opened gives false just like a missing table.
  bool StoredOnDisk(const char* id, TableDef* out) {
    DataDictionary stored("/tmp", nullptr);
    if (stored.Open(HostPathOf("TBL/TBL.DDF").c_str(), kDdRead) != 0) return false;
    const bool found = stored.FindTable(id, *out) >= 0;
    stored.Close(0);
    return found;
  }

  std::vector<std::function<void(HWND)>> scripts_;
};

void TypeText(HWND dialog, int id, const char* text) {
  SetDlgItemTextA(dialog, id, text);
  // Setting the text of an edit control clears its modified flag. The flag is set afterwards, so
  // that the dialog takes the text for something typed; in the other order it would be lost.
  SendDlgItemMessageA(dialog, id, EM_SETMODIFY, TRUE, 0);
}

void Click(HWND dialog, int id) {
  // Sends the dialog the message a clicked button would send, but leaves the button's own state
  // alone; scripts set check boxes and radio buttons separately. The call returns after the click
  // has been handled, including any modal dialog that it opened.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TEST_F(TableDefinitionTest, ANewTableIsSavedListedAndGetsItsEmptyFile) {
  Open(1);
  Script({[](HWND d) {
            TypeText(d, IDC_TABLE_ID, "PETS");
            // Setting the text does not move the focus, so the notice of leaving the id box is
            // sent by hand. No file name is typed here, yet the table's file is expected to be
            // PETS.DBF.
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_TABLE_ID, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_TABLE_ID)));
            TypeText(d, IDC_TABLE_NAME, "Pets");
            Click(d, IDC_TABLE_ADD);
            // The same Add button serves fields and indexes. The click before this one opens the
            // field dialog, the click after it the index dialog, which is the order of the two
            // scripts that follow.
            Click(d, IDC_TABLE_SHOW_INDEXES);
            Click(d, IDC_TABLE_ADD);
            Click(d, IDOK);
          },
          [](HWND field) {
            TypeText(field, IDC_FIELD_ID, "NAME");
            TypeText(field, IDC_FIELD_LENGTH, "12");
            CheckDlgButton(field, IDC_FIELD_REQUIRED, BST_CHECKED);
            Click(field, IDOK);
          },
          [](HWND index) {
            SendDlgItemMessageA(index, 1000, LB_SETCURSEL, 0, 0);
            Click(index, 130);
            Click(index, IDOK);
          }});
  Command(CM_NEW_TABLE);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"\tPETS\tPets\tOK\t0\t", "\tT1\tTable T1\tOK\t0\t"}));
  EXPECT_TRUE(HostFileExists(HostPathOf("TBL/PETS.DBF")));
  TableDef stored;
  ASSERT_TRUE(StoredOnDisk("PETS", &stored)) << "the dictionary was saved";
  // The stored record is two bytes longer than its one field: 12 + 2 = 14 here, and 20 + 2 = 22
  // after the field is lengthened below.
  EXPECT_EQ(stored.RecordLength(), 14);
  EXPECT_EQ(stored.UserTable(), 1);
  EXPECT_EQ(kDdRead, openDatabase->GetDictionary()->OpenMode());

  // Records go in through the new definition.
  std::unique_ptr<BtrieveTable> file = openDatabase->GetDictionary()->OpenTable("PETS");
  ASSERT_EQ(0, file->Open(0));
  file->ClearRecord();
  ASSERT_EQ(kFieldOk, file->FindField("NAME")->SetText("Rex"));
  ASSERT_EQ(0, file->Insert(nullptr));
  file->Close();
  // Lets go of the table object made from the old definition before the edit changes that
  // definition and converts the file.
  file.reset();

  // A longer field converts the table's file, and its record stays.
  Select("PETS");
  Command(CM_UPDATE_TABLES_WINDOW);
  // Selected again after the refresh, so that the edit does not depend on the selection having
  // survived it.
  Select("PETS");
  boxes_.clear();
  boxAnswer_ = IDYES;
  Script({[](HWND d) {
            SendDlgItemMessageA(d, IDC_TABLE_ITEMS, LB_SETCURSEL, 0, 0);
            Click(d, IDC_TABLE_EDIT);
            Click(d, IDOK);
          },
          [](HWND field) {
            TypeText(field, IDC_FIELD_LENGTH, "20");
            Click(field, IDOK);
          }});
  Command(CM_EDIT_TABLE);
  ASSERT_TRUE(StoredOnDisk("PETS", &stored));
  EXPECT_EQ(stored.RecordLength(), 22);
  file = openDatabase->GetDictionary()->OpenTable("PETS");
  ASSERT_EQ(0, file->Open(0));
  ASSERT_EQ(0, file->Get(12, nullptr));
  EXPECT_EQ("Rex", file->FindField("NAME")->TextOf());
  file->Close();
  file.reset();

  // A description alone is saved without a rebuild.
  Script({[](HWND d) {
    TypeText(d, IDC_TABLE_NAME, "Our pets");
    Click(d, IDOK);
  }});
  Command(CM_EDIT_TABLE);
  ASSERT_TRUE(StoredOnDisk("PETS", &stored));
  EXPECT_EQ(stored.Description(), "Our pets");
  EXPECT_EQ(kDdRead, openDatabase->GetDictionary()->OpenMode());
}

void PumpHere() {
  MSG msg;
  // For scripts that capture nothing and so cannot reach the fixture's Pump. Dispatching a message
  // may run a whole modal dialog, with its own script, before this loop goes on.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

using DialogScript = std::function<void(HWND)>;

DialogScript CodeField() {
  return [](HWND field) {
    TypeText(field, IDC_FIELD_ID, "CODE");
    TypeText(field, IDC_FIELD_LENGTH, "8");
    CheckDlgButton(field, IDC_FIELD_REQUIRED, BST_CHECKED);
    Click(field, IDOK);
  };
}

// A new table in the Tables dialog with one field (the scripts of the
// field dialog and of any dialog it opens) and an index on it.
std::vector<DialogScript> NewTableScripts(const char* id, const char* directory, const char* file = nullptr,
                                          std::vector<DialogScript> fieldScripts = {CodeField()}) {
  // The lambda keeps the pointers and not the texts, so the arguments must outlive the scripts;
  // string literals do. A null file leaves the file box as the dialog has filled it.
  std::vector<DialogScript> scripts = {[=](HWND d) {
    TypeText(d, IDC_TABLE_ID, id);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_TABLE_ID, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_TABLE_ID)));
    if (file) TypeText(d, IDC_TABLE_FILE, file);
    TypeText(d, IDC_TABLE_DIRECTORY, directory);
    Click(d, IDC_TABLE_ADD);
    Click(d, IDC_TABLE_SHOW_INDEXES);
    Click(d, IDC_TABLE_ADD);
    Click(d, IDOK);
  }};
  // The queue must match the order in which the dialogs open: the Tables dialog, the field dialog
  // with whatever it opens, then the index dialog. A field with a range thus gives table, field,
  // range, index.
  scripts.insert(scripts.end(), fieldScripts.begin(), fieldScripts.end());
  scripts.push_back([](HWND index) {
    SendDlgItemMessageA(index, 1000, LB_SETCURSEL, 0, 0);
    Click(index, 130);
    Click(index, IDOK);
  });
  return scripts;
}

// The rows were refreshed before the new table's row was put in, so the
// code table's new record was counted on the row after it: "_DDDATA"
// showed 0 records and "_FORMS" 1 until Update Tables Window.
TEST_F(TableDefinitionTest, ANewTableWithARangeCountsTheCodeRecordOnTheCodeTablesRow) {
  Open(1);
  Command(CM_SHOW_SYSTEM_TABLES);
  std::map<std::string, std::string> before;
  // The search starts at 1 to pass over the leading tab and finds the one after the id.
  // "\tT1\tTable T1\tOK\t0\t" is thus kept under "\tT1", which is why the lookups below have a tab
  // in front.
  for (const std::string& row : Rows()) before[row.substr(0, row.find('\t', 1))] = row;
  Script(NewTableScripts("CODES", "", nullptr,
                         {[](HWND field) {
                            TypeText(field, IDC_FIELD_ID, "QTY");
                            TypeText(field, IDC_FIELD_LENGTH, "4");
                            CheckDlgButton(field, IDC_FIELD_REQUIRED, BST_CHECKED);
                            CheckRadioButton(field, IDC_FIELD_VALID_NONE, IDC_FIELD_VALID_SET,
                                             IDC_FIELD_VALID_RANGE);
                            // Checking the radio button changes just its state; the dialog learns
                            // of the choice from this click.
                            Click(field, IDC_FIELD_VALID_RANGE);
                            PumpHere();  // the posted Edit Validation Values opens the range
                            Click(field, IDOK);
                          },
                          [](HWND range) {
                            TypeText(range, IDC_RANGE_LOW, "1");
                            TypeText(range, IDC_RANGE_HIGH, "9");
                            Click(range, IDOK);
                          }}));
  Command(CM_NEW_TABLE);
  std::map<std::string, std::string> after;
  for (const std::string& row : Rows()) after[row.substr(0, row.find('\t', 1))] = row;
  EXPECT_EQ(after["\tCODES"], "\tCODES\t\tOK\t0\t");
  const std::string codeRow = before["\t_DDDATA"];
  ASSERT_FALSE(codeRow.empty());
  // The last three characters are the count column. They must be "\t0\t" before, so that cutting
  // them off and adding "\t1\t" gives the expected row; a count of two digits would not fit this.
  EXPECT_EQ(codeRow.substr(codeRow.size() - 3), "\t0\t") << codeRow;
  EXPECT_EQ(after["\t_DDDATA"], codeRow.substr(0, codeRow.size() - 3) + "\t1\t") << "the range's record";
  EXPECT_EQ(after["\t_FORMS"], before["\t_FORMS"]);
  EXPECT_EQ(after["\tT1"], before["\tT1"]);
}

// A directory with a drive had the host folder put before it and was
// refused as "not a valid file name"; the refusal named the host path.
TEST_F(TableDefinitionTest, ADirectoryWithADriveIsTakenAndARefusalNamesTheDriveForm) {
  const std::string folder = HostPath("C:\\TAVDATA");
  ASSERT_FALSE(folder.empty());
  // The folder has to be there first: a directory that does not exist is refused, as the "missing"
  // case below shows.
  mkdir(folder.c_str(), 0777);
  Open(1);
  Script(NewTableScripts("DRV", "C:\\TAVDATA"));
  Command(CM_NEW_TABLE);
  // No box is expected at all. Each one that came up is reported with its text, which tells why
  // the table was refused.
  for (const ShownBox& box : boxes_) ADD_FAILURE() << box.text;
  EXPECT_TRUE(HostFileExists(folder + "/DRV.DBF"));
  EXPECT_EQ(Rows()[0], "\tDRV\t\tOK\t0\t");
  // This folder is on the C: drive and not in the test's own directory, so it is removed here.
  // rmdir works just on an empty directory, hence the file first.
  std::remove((folder + "/DRV.DBF").c_str());
  rmdir(folder.c_str());

  struct Case {
    const char* name;
    const char* directory;
    const char* file;
    std::string message;
  };
  const Case cases[] = {
      {"missing", "C:\\NOSUCH", "BAD.DBF", "C:\\NOSUCH\\BAD.DBF is not a valid file name."},
      {"climbing file name", "", "..\\EVIL.DBF", WindowsPathOf("EVIL.DBF") + " is not a valid file name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each refusal is read from the first box, so the boxes of the case before must be gone. The
    // script ends with OK, and the Tables dialog that a refusal leaves open is cancelled by the
    // seam.
    boxes_.clear();
    Script(NewTableScripts("BAD", c.directory, c.file));
    Command(CM_NEW_TABLE);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_[0].text, c.message);
  }
  EXPECT_FALSE(HostFileExists(HostPathOf("EVIL.DBF")));
  TableDef refused;
  EXPECT_LT(openDatabase->GetDictionary()->FindTable("BAD", refused), 0);
}

TEST_F(TableDefinitionTest, NewTableKeepsAFileTheUserChoseToUse) {
  Open(1);
  // T1's file is there; a new table naming it keeps its records.
  AddRecord("T1", "a");
  Script({[](HWND d) {
            TypeText(d, IDC_TABLE_ID, "SAME");
            Click(d, IDC_TABLE_ADD);
            Click(d, IDC_TABLE_SHOW_INDEXES);
            Click(d, IDC_TABLE_ADD);
            TypeText(d, IDC_TABLE_FILE, "T1.DBF");
            Click(d, IDOK);
          },
          [](HWND field) {
            TypeText(field, IDC_FIELD_ID, "CODE");
            TypeText(field, IDC_FIELD_LENGTH, "10");
            CheckDlgButton(field, IDC_FIELD_REQUIRED, BST_CHECKED);
            Click(field, IDOK);
          },
          [](HWND index) {
            SendDlgItemMessageA(index, 1000, LB_SETCURSEL, 0, 0);
            Click(index, 130);
            Click(index, IDOK);
          }});
  // The answer that accepts the existing file. The count of 1 in the new table's row then shows
  // that the file was taken over with its record and not made anew.
  boxAnswer_ = IDOK;
  Command(CM_NEW_TABLE);
  bool asked = false;
  for (const ShownBox& box : boxes_)
    asked |= box.text.find("Do you want to use the existing file?") != std::string::npos;
  EXPECT_TRUE(asked);
  EXPECT_EQ(Rows()[0], "\tSAME\t\tOK\t1\t") << "the record is still there";
}

}  // namespace

// ---- Rebuilding and converting in the background

// The process windows on the desktop (the window-kind query answers 3).
std::vector<HWND> ProcessWindows(HWND client) {
  // Looks at the direct children of the desktop, one level deep and from the top of the Z order
  // down. A window that does not know the query answers with something other than 3 and is passed
  // over.
  std::vector<HWND> found;
  for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (SendMessageA(child, kMsgWindowKind, 0, 0) == 3) found.push_back(child);
  return found;
}

std::string ControlText(HWND window, int id) {
  char text[128] = "";
  GetDlgItemTextA(window, id, text, sizeof text);
  return text;
}

// Counts through a read-only table object of its own, so the result comes from the file and not
// from the window's row. It gives -1 when the table cannot be opened, which keeps a failure apart
// from an empty table's 0.
int RecordCount(Database* database, const char* table) {
  std::unique_ptr<BtrieveTable> file = database->GetDictionary()->OpenTable(table);
  if (!file || file->Open(btr::kModeReadOnly) != 0) return -1;
  int32_t count = -1;
  file->GetRecordCount(&count);
  file->Close();
  return count;
}

// Covers two ways of running the same kind of work. The rebuild command returns while its process
// is still waiting, and RunProcesses has to drive it to the end. ConvertTable runs a loop of its
// own and returns with the result, 1 for done and 0 for not done.
class TableRebuildWindowTest : public TablesWindowTest {
 protected:
  // The application's idle action, with the queue served between, until
  // no rebuild runs (bounded).
  void RunProcesses() {
    // Pump alone does not move a rebuild on; the steps come from NotifyAll. If the bound is
    // reached the function returns without a failure, so tests check RebuildCount afterwards. The
    // last Pump lets a finished process window close.
    for (int pass = 0; pass < 10000 && Frame()->RebuildCount() > 0; ++pass) {
      Pump();
      if (Frame()->Processes()) Frame()->Processes()->NotifyAll();
    }
    Pump();
  }
  // The sample database, copied from the build tree into the test's own
  // directory, opened with the Tables Window.
  void OpenSample() {
    // The tests convert tables and save the dictionary, so they work on a copy and leave the build
    // tree's files as they are. If the sample directory cannot be opened nothing is copied, and
    // the check for an open database below fails.
    mkdir(HostPathOf("SAMPLE").c_str(), 0777);
    if (DIR* dir = opendir(TAVRIN_SAMPLE_DIR)) {
      while (dirent* entry = readdir(dir)) {
        // Leaves out "." and ".." along with hidden files.
        if (entry->d_name[0] == '.') continue;
        std::ifstream in(std::string(TAVRIN_SAMPLE_DIR) + "/" + entry->d_name, std::ios::binary);
        std::ofstream out(HostPathOf("SAMPLE/") + entry->d_name, std::ios::binary);
        out << in.rdbuf();
      }
      closedir(dir);
    }
    StartWith("", WindowsPathOf("SAMPLE/SAMPLE.DDF").c_str());
    ASSERT_NE(nullptr, openDatabase);
    if (!Frame()->TablesWindow()) Frame()->ToggleTablesWindow();
    Pump();
    window_ = Frame()->TablesWindow();
    ASSERT_NE(nullptr, window_);
  }
  std::vector<uint8_t> CustomerBlock(const std::function<void(TableBlock&)>& edit) {
    return EditedBlock(*openDatabase->GetDictionary(), edit, "CUSTOMER");
  }
  static int NameSize(DataDictionary& dictionary) { return FieldSize(dictionary, "CUSTOMER", "NAME"); }
};

TEST_F(TableRebuildWindowTest, RebuildRunsInAProcessWindowAndKeepsEveryRecord) {
  Open(1);
  for (const char* code : {"a", "b", "c"}) AddRecord("T1", code);
  Command(CM_UPDATE_TABLES_WINDOW);
  Select("T1");
  boxAnswer_ = IDYES;
  Command(CM_REBUILD_TABLE);
  EXPECT_TRUE(Shown("Are you sure you want to rebuild the T1 table?"));
  // The command has returned, but the process has not been driven yet. Its window can therefore be
  // examined at rest, with the 3 records counted and the row marked "Rebuilding".
  const std::vector<HWND> processes = ProcessWindows(Frame()->MdiClientHandle());
  ASSERT_EQ(1u, processes.size());
  char caption[64] = "";
  GetWindowTextA(processes[0], caption, sizeof caption);
  EXPECT_STREQ("Rebuilding T1", caption);
  EXPECT_EQ("Total Records", ControlText(processes[0], 120));
  EXPECT_EQ("Percent Complete", ControlText(processes[0], 123));
  EXPECT_EQ("3", ControlText(processes[0], 130));
  EXPECT_EQ(Rows()[0], "\tT1\tTable T1\tRebuilding\t3\t");
  EXPECT_EQ(1, Frame()->RebuildCount());
  ScreenImage screen;
  // The picture is for a person to look at. Without a display it is left out, and the test goes
  // on.
  if (screen.Capture()) screen.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/rebuild-process-screen.png");

  SendMessageA(window_->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_EQ(window_, Frame()->TablesWindow()) << "the window stays while a rebuild runs";
  boxes_.clear();
  Command(CM_REBUILD_TABLE);
  EXPECT_TRUE(Shown("The action you specified cannot be performed because the table is being rebuilt."));

  RunProcesses();
  EXPECT_EQ(0, Frame()->RebuildCount());
  EXPECT_TRUE(ProcessWindows(Frame()->MdiClientHandle()).empty()) << "a completed rebuild closes its window";
  EXPECT_EQ(Rows()[0], "\tT1\tTable T1\tOK\t3\t");
  EXPECT_EQ(3, RecordCount(openDatabase, "T1"));
}

// Records the texts of the counters (controls 130 to 133) of a process
// window captioned "Converting ...", with the caption, while a conversion
// runs in its own loop.
class ProcessWatch {
 public:
  ProcessWatch() {
    watch_ = this;
    // The hook sees messages sent to this thread's windows before the windows do. It is needed
    // because ConvertTable comes back after the counters have run their course, too late to read
    // them from the controls. The callback is static and finds its object through watch_, so just
    // one watch may exist at a time.
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Proc, nullptr, GetCurrentThreadId());
  }
  ~ProcessWatch() {
    // The hook goes first, so that no call can arrive for an object that is being destroyed.
    UnhookWindowsHookEx(hook_);
    watch_ = nullptr;
  }

  std::set<std::string> captions;
  std::map<int, std::vector<std::string>> counters;

 private:
  static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The text is taken from the message, as the control itself does not have it yet. A null text
    // is passed over.
    if (code >= 0 && watch_ && call->message == WM_SETTEXT && call->lParam) {
      const std::string text = reinterpret_cast<const char*>(call->lParam);
      char parent[64] = "";
      GetWindowTextA(GetParent(call->hwnd), parent, sizeof parent);
      const int id = GetDlgCtrlID(call->hwnd);
      // The parent's caption tells a process window from other windows that happen to use the same
      // control ids. Texts set before the window has its caption are not recorded.
      if (std::string(parent).rfind("Converting ", 0) == 0 && id >= 130 && id <= 133) {
        // Every setting is kept in order, so front() is the first text a counter showed and back()
        // the last.
        watch_->counters[id].push_back(text);
        watch_->captions.insert(parent);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static ProcessWatch* watch_;
  HHOOK hook_;
};
ProcessWatch* ProcessWatch::watch_ = nullptr;

TEST_F(TableRebuildWindowTest, LengtheningACustomerFieldConvertsTheSampleTable) {
  OpenSample();
  const int records = RecordCount(openDatabase, "CUSTOMER");
  ASSERT_GT(records, 0);
  ASSERT_EQ(30, NameSize(*openDatabase->GetDictionary()));
  const std::vector<uint8_t> block = CustomerBlock([](TableBlock& b) {
    for (FieldDef& field : b.fields)
      if (field.Id() == "NAME") field.SetSize(40);
  });
  ASSERT_FALSE(block.empty());
  std::string firstName;
  {
    std::unique_ptr<BtrieveTable> file = openDatabase->GetDictionary()->OpenTable("CUSTOMER");
    ASSERT_EQ(0, file->Open(btr::kModeReadOnly));
    int32_t position = 0;
    // Remembers the name in the first record, reached by position in the file and not through an
    // index. The same step after the conversion must give the same name, which shows that the data
    // came across and not just the number of records.
    ASSERT_EQ(0, file->Step(btr::kOpStepFirst, &position));
    char text[64] = "";
    file->FindField("NAME")->GetText(text, sizeof text);
    firstName = text;
    file->Close();
  }

  // Must exist before the conversion starts, as the whole run takes place inside the next call.
  ProcessWatch watch;
  EXPECT_EQ(1, window_->ConvertTable("CUSTOMER", block, 0));
  EXPECT_EQ(std::set<std::string>{"Converting CUSTOMER"}, watch.captions);
  ASSERT_FALSE(watch.counters[130].empty());
  EXPECT_EQ(std::to_string(records), watch.counters[130].back()) << "Total Records";
  ASSERT_FALSE(watch.counters[131].empty());
  EXPECT_EQ("0", watch.counters[131].front()) << "Records Read, before the first step";
  EXPECT_EQ(std::to_string(records), watch.counters[131].back());
  EXPECT_EQ(std::to_string(records), watch.counters[132].back()) << "Records Written";
  EXPECT_EQ("100 %", watch.counters[133].back()) << "Percent Complete";
  EXPECT_EQ(0, Frame()->RebuildCount());
  Pump();  // the window closes after the message that ended the process
  EXPECT_TRUE(ProcessWindows(Frame()->MdiClientHandle()).empty());
  EXPECT_EQ(40, NameSize(*openDatabase->GetDictionary()));
  EXPECT_EQ(kDdRead, openDatabase->GetDictionary()->OpenMode());
  EXPECT_EQ(records, RecordCount(openDatabase, "CUSTOMER"));
  DataDictionary stored("/tmp", nullptr);
  ASSERT_EQ(0, stored.Open(HostPathOf("SAMPLE/SAMPLE.DDF").c_str(), kDdRead));
  EXPECT_EQ(40, NameSize(stored)) << "the dictionary was saved";
  // Opened through the dictionary read from disk, so this also shows that the saved definition
  // fits the converted file.
  std::unique_ptr<BtrieveTable> file = stored.OpenTable("CUSTOMER");
  ASSERT_EQ(0, file->Open(btr::kModeReadOnly));
  int32_t position = 0;
  ASSERT_EQ(0, file->Step(btr::kOpStepFirst, &position));
  char text[64] = "";
  file->FindField("NAME")->GetText(text, sizeof text);
  EXPECT_EQ(firstName, text);
  file->Close();
  stored.Close(0);
}

TEST_F(TableRebuildWindowTest, AConversionThatLosesRecordsIsRefusedAndKeepsTheTable) {
  OpenSample();
  const int records = RecordCount(openDatabase, "CUSTOMER");
  auto indexCount = [this] {
    // GetIndex works on the selected table, so CUSTOMER is selected on each call. Positions are
    // tried from 0 until one is refused, and the first refused position equals the number of
    // indexes.
    openDatabase->GetDictionary()->SelectTable("CUSTOMER");
    int count = 0;
    IndexDef index;
    while (openDatabase->GetDictionary()->GetIndex(kGetAt, count, index) >= 0) ++count;
    return count;
  };
  const int indexes = indexCount();
  // A unique index on the state: most customers share one.
  const std::vector<uint8_t> block = CustomerBlock([](TableBlock& b) {
    // Starts from a copy of the first index, so that whatever is not set below keeps a usable
    // value. Being a copy, it is not affected when push_back moves the vector's contents.
    IndexDef byState = b.indexes[0];
    byState.SetName("by State");
    byState.SetFlags(0);
    byState.SetSegmentCount(1);
    byState.SetSegment(0, "STATE");
    b.indexes.push_back(byState);
  });
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(0, window_->ConvertTable("CUSTOMER", block, kRebuildRefuse));
  bool told = false;
  // The message goes on after "Only ", so just its beginning is compared.
  for (const ShownBox& box : boxes_) told |= box.text.rfind("CUSTOMER could not be rebuilt. Only ", 0) == 0;
  EXPECT_TRUE(told);
  EXPECT_EQ(0, Frame()->RebuildCount());
  EXPECT_EQ(records, RecordCount(openDatabase, "CUSTOMER"));
  EXPECT_EQ(indexes, indexCount()) << "the old definition stays";
}

TEST_F(TableRebuildWindowTest, ASystemTableIsClosedWhileItIsRebuiltAndOpenedAfter) {
  Open(1);
  Command(CM_SHOW_SYSTEM_TABLES);
  Select("_FORMS");
  // The table has to be open beforehand, or the null pointer found during the rebuild would prove
  // nothing.
  ASSERT_NE(nullptr, Frame()->FormsTable());
  boxAnswer_ = IDYES;
  Command(CM_REBUILD_TABLE);
  ASSERT_EQ(1, Frame()->RebuildCount());
  EXPECT_EQ(nullptr, Frame()->FormsTable()) << "the frame lets go of the file";
  RunProcesses();
  EXPECT_EQ(0, Frame()->RebuildCount());
  EXPECT_NE(nullptr, Frame()->FormsTable()) << "and opens it again after";
}

TEST_F(TableRebuildWindowTest, TheProgramEndingLeavesTheConversionsLoopAndTheOldTable) {
  OpenSample();
  const int records = RecordCount(openDatabase, "CUSTOMER");
  const std::vector<uint8_t> block = CustomerBlock([](TableBlock& b) {
    for (FieldDef& field : b.fields)
      if (field.Id() == "NAME") field.SetSize(40);
  });
  ASSERT_FALSE(block.empty());
  DIR* before = opendir(HostPathOf("SAMPLE").c_str());
  // "." and ".." are counted too, before and after alike, so the comparison still holds.
  int filesBefore = 0;
  while (readdir(before)) ++filesBefore;
  closedir(before);
  // The quit is waiting before the conversion starts, so its loop meets it while the work is
  // unfinished. The loop must stop with 0 and also leave the quit to be found again, or the
  // application would never end.
  PostQuitMessage(0);
  EXPECT_EQ(0, window_->ConvertTable("CUSTOMER", block, 0));
  Pump();
  EXPECT_TRUE(QuitPosted()) << "the quit stays for the application's loop";
  // The program ends: the process window goes with the desktop, unfinished.
  const std::vector<HWND> processes = ProcessWindows(Frame()->MdiClientHandle());
  ASSERT_EQ(1u, processes.size());
  // Destroying the window ends the unfinished process. The checks below then look for the old
  // state: no rebuild counted, a field size of 30 and not 40, the same records and the same number
  // of files.
  DestroyWindow(processes[0]);
  Pump();
  EXPECT_EQ(0, Frame()->RebuildCount());
  EXPECT_EQ(30, NameSize(*openDatabase->GetDictionary()));
  EXPECT_EQ(records, RecordCount(openDatabase, "CUSTOMER"));
  DIR* after = opendir(HostPathOf("SAMPLE").c_str());
  int filesAfter = 0;
  while (readdir(after)) ++filesAfter;
  closedir(after);
  EXPECT_EQ(filesBefore, filesAfter) << "no temporary file or journal is left";
}
