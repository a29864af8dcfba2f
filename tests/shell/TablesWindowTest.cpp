// The Tables Window in the program: its rows, the system tables toggle,
// record counts that follow change notices, and the commands that define,
// edit, empty, delete, copy and paste tables, with their questions and
// refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/ScrollProtocol.h"
#include "db/BtrieveTable.h"
#include "db/ChangeNotice.h"
#include "db/DataDictionary.h"
#include "db/Database.h"
#include "db/DbChangeNotifier.h"
#include "db/Field.h"
#include "dbtools/TableStatusWindow.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/ShellMessages.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

bool HostFileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

class TablesWindowTest : public DatabaseTest {
 protected:
  void Open(int userTables) {
    std::string path = MakeDatabase("TBL", "Tables test", userTables);
    StartWith("", path.c_str());
    ASSERT_NE(nullptr, openDatabase);
    if (!Frame()->TablesWindow()) Frame()->ToggleTablesWindow();
    Pump();
    window_ = Frame()->TablesWindow();
    ASSERT_NE(nullptr, window_);
  }

  // The rows the window hands its list, in list order.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    ScrollRow row;
    for (LRESULT got = window_->Send(SWM_GETFIRST, 0, reinterpret_cast<LPARAM>(&row)); got;
         got = window_->Send(SWM_GETNEXT, 0, reinterpret_cast<LPARAM>(&row)))
      rows.push_back(row.text ? row.text : "");
    return rows;
  }

  void Select(const char* id) {
    for (int i = 0; i < window_->Rows().Count(); ++i)
      if (window_->Rows().TableId(i) == id) SendMessageA(window_->List(), SWM_SELECT, 0, i);
    Pump();
  }

  void Command(int command) {
    SendMessageA(window_->Handle(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    Pump();
    window_ = Frame()->TablesWindow();
  }

  void AddRecord(const char* table, const char* code) {
    std::unique_ptr<BtrieveTable> file = openDatabase->GetDictionary()->OpenTable(table);
    ASSERT_EQ(0, file->Open(0));
    file->ClearRecord();
    file->FindField("CODE")->SetText(code);
    int32_t position = 0;
    ASSERT_EQ(0, file->Insert(&position));
    file->Close();
  }

  TableStatusWindow* window_ = nullptr;
};

TEST_F(TablesWindowTest, EveryUserTableIsListedWithItsStatusAndCount) {
  std::string path = MakeDatabase("TBL", "Tables test", 2);
  ASSERT_EQ(0, std::remove(HostPathOf("TBL/T2.DBF").c_str()));
  StartWith("", path.c_str());
  if (!Frame()->TablesWindow()) Frame()->ToggleTablesWindow();
  Pump();
  window_ = Frame()->TablesWindow();
  ASSERT_NE(nullptr, window_);
  EXPECT_EQ(kKindTablesWindow, window_->Send(kMsgWindowKind));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"\tT1\tTable T1\tOK\t0\t", "\tT2\tTable T2\tNo File\t0\t"}));
  EXPECT_EQ(6, SendMessageA(window_->List(), SWM_GETCOUNT, 0, 0)) << "hidden system tables still counted";

  Command(CM_SHOW_SYSTEM_TABLES);
  EXPECT_EQ(6u, Rows().size());
  EXPECT_EQ("1", ReadProfile("Tavrin", "SystemTables"));
  Command(CM_SHOW_SYSTEM_TABLES);
  EXPECT_EQ(2u, Rows().size());
  EXPECT_EQ("0", ReadProfile("Tavrin", "SystemTables"));
}

TEST_F(TablesWindowTest, RecordCountsFollowChangeNoticesWithoutReadingTheFile) {
  Open(1);
  AddRecord("T1", "a");
  DbChangeNotifier* notifier = app_->ChangeNotifier();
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
  boxAnswer_ = IDYES;
  Command(CM_DELETE_TABLE);
  EXPECT_TRUE(Shown("Are you sure you want to remove this table definition from the data dictionary?"));
  EXPECT_FALSE(HostFileExists(HostPathOf("TBL/T1.DBF")));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"\tT2\tTable T2\tOK\t0\t"}));
  TableDef gone;
  EXPECT_LT(openDatabase->GetDictionary()->FindTable("T1", gone), 0);
  DataDictionary stored("/tmp", nullptr);
  ASSERT_EQ(0, stored.Open(HostPathOf("TBL/TBL.DDF").c_str(), kDdRead));
  EXPECT_LT(stored.FindTable("T1", gone), 0) << "the dictionary was saved";
  stored.Close(0);
  EXPECT_EQ(kDdRead, openDatabase->GetDictionary()->OpenMode());
}

TEST_F(TablesWindowTest, SystemTablesAreRefused) {
  Open(1);
  Command(CM_SHOW_SYSTEM_TABLES);
  Select("_FORMS");
  Command(CM_DELETE_TABLE);
  EXPECT_TRUE(Shown("You cannot change or delete the definition of a database system table."));
  EXPECT_TRUE(HostFileExists(HostPathOf("TBL/TBLF.DD")));
}

TEST_F(TablesWindowTest, ACopiedDefinitionPastesBackAsATableOfItsOwn) {
  Open(1);
  Select("T1");
  Command(CM_EDIT_COPY);
  ASSERT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatA("Table Definition")));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE text = GetClipboardData(CF_TEXT);
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ("Database Table Definition", static_cast<const char*>(GlobalLock(text)));
  GlobalUnlock(text);
  CloseClipboard();

  Command(CM_EDIT_PASTE);
  EXPECT_EQ(1u, Rows().size()) << "a table of that id exists: nothing changes";

  boxAnswer_ = IDYES;
  Command(CM_DELETE_TABLE);
  ASSERT_TRUE(Rows().empty());
  Command(CM_EDIT_PASTE);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"\tT1\tTable T1\tNo File\t0\t"}));
  TableDef back;
  EXPECT_GE(openDatabase->GetDictionary()->FindTable("T1", back), 0);
}

// Every name the dictionary's writer tries for its new file is taken, so
// the save after a change fails.
void BlockDictionarySaves(const std::string& dictionaryPath) {
  for (int attempt = 0; attempt < 100; ++attempt)
    mkdir((dictionaryPath + "." + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp").c_str(),
          0777);
}

TEST_F(TablesWindowTest, AChangeThatCannotBeSavedIsShownAndUndone) {
  Open(1);
  BlockDictionarySaves(HostPathOf("TBL/TBL.DDF"));
  Select("T1");
  boxAnswer_ = IDNO;  // keep the file
  Command(CM_EDIT_COPY);
  boxAnswer_ = IDYES;
  Command(CM_DELETE_TABLE);
  bool shown = false;
  for (const ShownBox& box : boxes_)
    shown |= box.text.rfind("Could not save the Data Dictionary file.", 0) == 0;
  EXPECT_TRUE(shown);
  TableDef kept;
  EXPECT_GE(openDatabase->GetDictionary()->FindTable("T1", kept), 0) << "the definition is back in memory";
  EXPECT_EQ(1u, Rows().size());
  EXPECT_EQ(kDdRead, openDatabase->GetDictionary()->OpenMode());
}

class TableDefinitionTest : public TablesWindowTest {
 protected:
  void TearDown() override {
    owl::Dialog::SetModalSeam(nullptr);
    TablesWindowTest::TearDown();
  }
  // Each dialog that opens gets the next script; the seam cancels a dialog
  // a script left open.
  void Script(std::vector<std::function<void(HWND)>> scripts) {
    scripts_ = std::move(scripts);
    owl::Dialog::SetModalSeam([this](owl::Dialog& shown) {
      HWND dialog = shown.Handle();
      if (!scripts_.empty()) {
        auto script = scripts_.front();
        scripts_.erase(scripts_.begin());
        script(dialog);
      }
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
  }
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
  SendDlgItemMessageA(dialog, id, EM_SETMODIFY, TRUE, 0);
}

void Click(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TEST_F(TableDefinitionTest, ANewTableIsSavedListedAndGetsItsEmptyFile) {
  Open(1);
  Script({[](HWND d) {
            TypeText(d, IDC_TABLE_ID, "PETS");
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_TABLE_ID, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(GetDlgItem(d, IDC_TABLE_ID)));
            TypeText(d, IDC_TABLE_NAME, "Pets");
            Click(d, IDC_TABLE_ADD);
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
  file.reset();

  // A longer field needs a rebuild, which is not started here: nothing
  // changes.
  Select("PETS");
  Command(CM_UPDATE_TABLES_WINDOW);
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
  EXPECT_TRUE(Shown("Defining and rebuilding tables is not available in this version of Tavrin."));
  ASSERT_TRUE(StoredOnDisk("PETS", &stored));
  EXPECT_EQ(stored.RecordLength(), 14);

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
  boxAnswer_ = IDOK;
  Command(CM_NEW_TABLE);
  bool asked = false;
  for (const ShownBox& box : boxes_)
    asked |= box.text.find("Do you want to use the existing file?") != std::string::npos;
  EXPECT_TRUE(asked);
  EXPECT_EQ(Rows()[0], "\tSAME\t\tOK\t1\t") << "the record is still there";
}

}  // namespace
