/*
 * Builds small databases in a temporary directory for each test, starts the program on them, and
 * drives its dialogs with window messages. SetUp makes the directory that the path helpers,
 * MakeDatabase and CopySample build on, so they need it to have run. Dialog helpers install a
 * callback through SetModalSeam before sending the command that opens the dialog, and remove it
 * once the command returns. Box texts gathered in boxes_ let Shown and FilterThroughRules see what
 * the program told the user.
 */
#include "tests/shell/DatabaseFixture.h"

#include "controls/fieldlists/FieldListBox.h"
#include "db/filters/FilterDef.h"
#include "forms/datawindow/Form.h"
#include "dbtools/views/EditFilterRuleDialog.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "services/files/HostPath.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/SystemTables.h"

namespace {

// A control's notification carries its id and code in wParam and its handle in lParam. It must be
// sent by hand after a selection made by message, because LB_SETCURSEL makes the list send no
// LBN_SELCHANGE.
void Notify(HWND dialog, int id, int code) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace

void DatabaseTest::SetUp() {
  ShellTest::SetUp();
  char current[MAX_PATH] = "";
  GetCurrentDirectoryA(sizeof current, current);
  startDirectory_ = current;
  temp_ = std::make_unique<TempDir>();
  // A fatal failure here makes googletest skip the test body but still run TearDown.
  ASSERT_FALSE(temp_->Path().empty());
  dir_ = temp_->Path();
}

void DatabaseTest::TearDown() {
  // Set before the base tears down, so an answer the test left behind no longer applies there.
  boxAnswer_ = IDYES;
  ShellTest::TearDown();
  // Out of the folder before it goes; back where the test began, not
  // somewhere that files named without a folder would then reach.
  SetCurrentDirectoryA(startDirectory_.c_str());
  temp_.reset();
}

std::string DatabaseTest::WindowsPathOf(const std::string& relative) const {
  return WindowsPath(HostPathOf(relative));
}

std::string DatabaseTest::MakeDatabase(const char* id, const char* description, int userTables, bool old,
                                       const std::string& parent) {
  std::string relative = parent.empty() ? std::string(id) : parent + "/" + id;
  // The result is ignored, so a second database may share a parent that already exists. mkdir
  // makes one level only.
  if (!parent.empty()) mkdir(HostPathOf(parent).c_str(), 0777);
  std::string directory = HostPathOf(relative);
  mkdir(directory.c_str(), 0777);
  // The program's own tables ("$") of the new database stay in the test's folder.
  DataDictionary dictionary(dir_, nullptr);
  dictionary.Clear();
  dictionary.CreateArrays();
  // With userTables 2 this defines T1 and T2, naming T1.DBF and T2.DBF, each with one field CODE
  // and an index on it. CODE takes bytes 2 to 11 of the 16-byte record.
  for (int i = 0; i < userTables; ++i) {
    std::string table = "T" + std::to_string(i + 1);
    TableDef def;
    def.SetId(table.c_str());
    def.SetDescription(("Table " + table).c_str());
    def.SetType(kTableTypeBtrieve);
    def.SetUserTable(1);
    def.SetRecordLength(16);
    def.SetPageSize(1024);
    def.SetFileName((table + ".DBF").c_str());
    dictionary.Tables()->Append(def);
    FieldDef field;
    field.SetTableId(table.c_str());
    field.SetId("CODE");
    field.SetDescription("Code");
    field.SetType(kFieldCharacter);
    field.SetSize(10);
    field.SetStorageSize(10);
    field.SetOffset(2);
    field.SetFlags(kFieldComparable);
    dictionary.Fields()->Append(field);
    IndexDef index;
    index.SetTableId(table.c_str());
    index.SetName("by Code");
    index.SetSegmentCount(1);
    index.SetSegment(0, "CODE");
    dictionary.Indexes()->Append(index);
  }
  if (old) {
    dictionary.Header().SetDatabaseId(id);
    dictionary.Header().SetDescription(description);
    dictionary.Header().SetVersion(149);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this method returns a
    // string.
    EXPECT_EQ(0, dictionary.SaveAs((directory + "/" + id).c_str()));
  } else {
    EXPECT_EQ(0, SystemTables::Add(dictionary, id, description, directory.c_str()));
  }
  // For id ORDERS below parent P this is the Windows path of P/ORDERS/ORDERS.DDF.
  return WindowsPathOf(relative + "/" + id + ".DDF");
}

void DatabaseTest::StartWith(const std::string& iniLines, const char* cmdLine) {
  // The given lines follow the [Tavrin] header, so they belong to that section until they start
  // another.
  WriteIni("[Tavrin]\r\nWelcome=0\r\n" + iniLines);
  Start(cmdLine);
  Pump();
}

void DatabaseTest::CopySample() {
#ifdef TAVRIN_SAMPLE_DIR
  // SAMPLE must not exist yet: cp -r into an existing directory would put the copy one level
  // deeper.
  std::string copy = "cp -r '" + std::string(TAVRIN_SAMPLE_DIR) + "' '" + HostPathOf("SAMPLE") + "'";
  ASSERT_EQ(0, system(copy.c_str()));
#else
  FAIL() << "built without the sample database";
#endif
}

void DatabaseTest::StartWithSample() {
  // An ASSERT inside CopySample leaves only CopySample, so the failure has to be checked again
  // here.
  ASSERT_NO_FATAL_FAILURE(CopySample());
  StartOnSampleCopy();
}

void DatabaseTest::StartOnSampleCopy() {
  StartWith("[Confirmation]\r\nCloseDatabase=0\r\nUpdateRecord=0\r\n",
            WindowsPathOf("SAMPLE\\SAMPLE.DDF").c_str());
}

void DatabaseTest::StartOnSampleShown(const std::string& settings) {
  // The settings come before [Confirmation], otherwise they would land in that section.
  StartWith(settings + "[Confirmation]\r\nCloseDatabase=0\r\nUpdateRecord=0\r\nDeleteRecord=1\r\n",
            WindowsPathOf("SAMPLE\\SAMPLE.DDF").c_str());
  ASSERT_NE(nullptr, openDatabase);
  ShowWindow(Frame()->Handle(), SW_SHOW);
  Pump();
}

void DatabaseTest::OpenSampleInstead() {
  ASSERT_NO_FATAL_FAILURE(CopySample());
  ASSERT_EQ(1, Frame()->CloseDatabase(false));
  ASSERT_NE(nullptr, Frame()->OpenDatabaseAt(WindowsPathOf("SAMPLE\\SAMPLE.DDF").c_str(), true));
}

void DatabaseTest::RunDialog(int command, const std::function<void(HWND)>& user) {
  // The callback holds `user` by reference, which is sound because it is removed before this
  // method returns.
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) { user(dialog.Handle()); });
  SendMessageA(Frame()->Handle(), WM_COMMAND, command, 0);
  owl::Dialog::SetModalSeam(nullptr);
  Pump();
}

std::string DatabaseTest::MenuText(int position) const {
  char text[64] = "";
  GetMenuStringA(GetMenu(Frame()->Handle()), static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

std::string DatabaseTest::Caption() const { return Frame()->GetCaption(); }

bool DatabaseTest::Shown(const std::string& text) const {
  for (const ShownBox& box : boxes_)
    if (box.text == text) return true;
  return false;
}

std::string DatabaseTest::TakeDiagnosticsReport(const char* caption) {
  Pump();
  HWND window = FindWindowA(nullptr, caption);
  if (!window) return "(none)";
  char report[8192] = "";
  GetDlgItemTextA(window, IDC_DIAG_REPORT, report, sizeof report);
  SendMessageA(window, WM_COMMAND, IDOK, 0);
  Pump();
  return report;
}

// The callback runs for both dialogs: clicking Add Rule in the outer one opens the rule editor,
// whose callback runs while the outer one is still inside that click.
void DatabaseTest::FilterThroughRules(HWND window, const char* field, const char* value, bool clear,
                                      std::string* caption) {
  size_t boxes = boxes_.size();
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    HWND dialog = shown.Handle();
    if (auto* edit = dynamic_cast<EditFilterRuleDialog*>(&shown)) {
      // By name, whether the list shows names or descriptions.
      FieldListBox* fields = edit->FieldList();
      for (int i = 0; i < fields->GetCount(); ++i)
        if (std::string(fields->GetFieldName(i).CStr()) == field) fields->SetSelIndex(i);
      EXPECT_STREQ(field, fields->GetSelFieldName().CStr());
      Notify(dialog, IDC_RULE_FIELDS, LBN_SELCHANGE);
      // The operator's constant serves as its list index, so the list must keep the order of the
      // constants.
      SendDlgItemMessageA(dialog, IDC_RULE_OPERATORS, LB_SETCURSEL, kFilterEq, 0);
      Notify(dialog, IDC_RULE_OPERATORS, LBN_SELCHANGE);
      SetDlgItemTextA(dialog, IDC_RULE_VALUE, value);
      SendMessageA(dialog, WM_COMMAND, IDOK, 0);
      // A refused rule must not leave the dialog waiting for a user.
      if (boxes_.size() > boxes) {
        ADD_FAILURE() << "the rule was refused: " << boxes_.back().text;
        SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      }
      return;
    }
    if (caption) {
      char text[256] = "";
      GetWindowTextA(dialog, text, sizeof text);
      *caption = text;
    }
    if (clear) Notify(dialog, IDC_FILTER_CLEAR_ALL, BN_CLICKED);
    // Counted again just before adding, so that a box shown while clearing is not taken for a
    // refused rule.
    boxes = boxes_.size();
    Notify(dialog, IDC_FILTER_ADD_RULE, BN_CLICKED);
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  SendMessageA(window, WM_COMMAND, CM_FILTER, 0);
  owl::Dialog::SetModalSeam(nullptr);
  Pump();
}

void DatabaseTest::RunExchange(Form* form, const ExchangeRun& run) {
  const bool import = run.command == CM_IMPORT;
  const char* caption = import ? "Data Import" : "Data Export";
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    char shown[64] = "";
    GetWindowTextA(dialog.Handle(), shown, sizeof shown);
    HWND d = dialog.Handle();
    if (std::string(shown) == caption) {
      SetDlgItemTextA(d, import ? IDC_DX_IN_FILE : IDC_DX_OUT_FILE, run.file.c_str());
      if (import) {
        CheckRadioButton(d, IDC_DX_NO_EDITING, IDC_DX_EDIT_ALL, run.editOption);
        SetDlgItemTextA(d, IDC_DX_SUSPENSE_FILE, run.suspenseFile.c_str());
        if (!run.suspenseFile.empty())
          CheckRadioButton(d, IDC_DX_NO_SUSPENSE, IDC_DX_OVERWRITE_SUSPENSE, IDC_DX_OVERWRITE_SUSPENSE);
      }
    }
    // Any other dialog shown during the run is answered with OK too.
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  });
  SendMessageA(form->Handle(), WM_COMMAND, run.command, 0);
  // The process starts from its own posted message, asks its dialog, then
  // runs one record per idle pass.
  bool started = false;
  // The limit keeps a process that never ends from hanging the test.
  for (int i = 0; i < 2000; ++i) {
    Pump();
    // A process that waits for the form stays busy: the pass ends anyway.
    for (int step = 0; step < 100 && app_->IdleAction(); ++step) Pump();
    if (run.eachPass) run.eachPass();
    // The mode is 0 both before the process starts and after it ends, so only a 0 that follows
    // another value ends the loop.
    if (form->ProcessMode() != 0) started = true;
    if (started && form->ProcessMode() == 0) break;
  }
  owl::Dialog::SetModalSeam(nullptr);
  Pump();
}
