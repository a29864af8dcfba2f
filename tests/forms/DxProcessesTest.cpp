// The import and export process windows over the shop database's PEOPLE
// table, for a form that a small stand-in plays: the options dialogs filled
// as a user would, the counters and end reasons, a record handed to the
// form, and the stop question while the form holds it.
#include "forms/exchange/DxProcesses.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/numeric/NumericPriorityField.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/Application.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MessageBoxes.h"
#include "services/process/ProcessList.h"
#include "tests/db/ShopDatabase.h"
#include "tests/base/TempDir.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/TextIniFile.h"

namespace {

// Plays the form for a process: each call that would change a real form is only recorded in a
// public member for the tests to read. It keeps references to the database and the view, so both
// must outlive it.
class PeopleForm : public DxProcessForm {
 public:
  PeopleForm(Database& db, DatabaseView& view) : db_(db), view_(view) {
    // With this value the export test reads back quoted fields, separated by commas, on lines that
    // end in CR LF.
    tmpl.recordFormat = 2;
    tmpl.fieldNames = "NAME,CITY,AGE";
    // The widths pair with the field names by position: 20 for NAME, 12 for CITY, 6 for AGE. A
    // test that changes the names replaces the widths too.
    tmpl.widths = {20, 12, 6};
  }
  DatabaseView* View() override { return &view_; }
  DataDictionary* Dictionary() override { return db_.GetDictionary(); }
  DxTemplate& Template() override { return tmpl; }
  std::vector<DxOfferedField> OfferedFields() override { return {}; }
  std::vector<DxControlField> ControlFields() override {
    // Every template field gets a control, and each pointer is the view's own field, looked up
    // again on every call.
    std::vector<DxControlField> controls;
    for (const char* name : {"NAME", "CITY", "AGE"})
      controls.push_back({name, view_.FindField(string(name)), true});
    return controls;
  }
  bool CanAdd() override { return true; }
  bool CanEdit() override { return true; }
  void SetProcessMode(int mode) override { modes.push_back(mode); }
  void RunFilter() override {}
  bool HasFilter() override { return false; }
  // Returns at once without deciding anything, so a handed record stays pending until the test
  // calls ResumeFromForm or stops the process.
  void HandToForm(bool isNew) override { handed.push_back(isNew); }
  void DropHandedRecord() override { ++dropped; }
  void ShowDbError(HWND, int status, int) override { errors.push_back(status); }
  void ShowRecordAt(int32_t) override { ++shown; }
  owl::Window* FrameWindow() override { return nullptr; }
  // Close polls this flag and nothing here clears it, so a test that opens a second process must
  // set it back to false first.
  void ProcessGone() override { gone = true; }

  DxTemplate tmpl;
  std::vector<int> modes, errors;
  std::vector<bool> handed;
  int dropped = 0, shown = 0;
  bool gone = false;

 private:
  Database& db_;
  DatabaseView& view_;
};

std::string Text(HWND window, int id) {
  // The buffer starts empty, so a control without text reads as an empty string; longer texts are
  // cut at 255 characters.
  char text[256] = "";
  GetWindowTextA(GetDlgItem(window, id), text, sizeof text);
  return text;
}

void WriteText(const std::string& path, const std::string& text) {
  // Binary mode keeps the CR LF pairs of the test lines as they are; text mode on Windows would
  // add a second CR to each.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

// A file that can't be opened reads as empty, so a comparison with expected lines fails as an
// ordinary test failure.
std::string ReadText(const std::string& path) {
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
  }
  return text;
}

class DxProcessesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPriorityFieldMaker(&NumericPriorityField::Make);
    // The order matters from here on: the engine starts before the database files are made, and
    // the database, the view and the form are each built on the one before.
    BtrInit("");
    MakeShopDatabase(dir_.Path());
    db_ = std::make_unique<Database>(dir_.File("SHOP").c_str(), dir_.Path(), nullptr);
    ASSERT_TRUE(db_->IsOpen());
    view_ = std::make_unique<DatabaseView>(db_.get(), string("PEOPLE"), string("NAME,CITY,AGE"), 0);
    ASSERT_EQ(view_->OpenView(0, 0), 0);
    form_ = std::make_unique<PeopleForm>(*db_, *view_);
    ini_ = std::make_unique<TextIniFile>(dir_.File("TAVRIN.INI"));
    // Throws away messages shown so far, so that the exact comparisons in the tests see only those
    // of their own runs.
    TakeShownMessages();
  }
  void TearDown() override {
    // The seam is static and would outlive the test, while its script holds references to locals
    // of a test body that has already returned.
    owl::Dialog::SetModalSeam(nullptr);
    // Takes things down in the reverse order of SetUp: the form refers to the view and the
    // database, the view to the database, and the engine stops only when all three are gone.
    form_.reset();
    view_.reset();
    db_.reset();
    BtrStop();
  }
  // Fills the options dialog with the script, then runs the process as the
  // idle loop would until it ends or waits for the form.
  template <class Process>
  Process* Open(std::function<void(HWND)> script) {
    // The seam is set before the process is made, because the options dialog comes up while the
    // process runs. Waiting messages are pumped first, so the script works on a dialog that has
    // handled them.
    owl::Dialog::SetModalSeam([script](owl::Dialog& shown) {
      PumpMessages();
      script(shown.Handle());
    });
    // No test deletes the process. Close sends its window an OK and waits for the form to be told,
    // and the pointer isn't used after that.
    auto* process = new Process(&MainWindow(), &list_, Services()->Messages(), nullptr, *form_, *ini_);
    EXPECT_NE(owl::Application::Current()->MakeWindow(process), nullptr);
    Idle(process);
    return process;
  }
  void Idle(WProcess* process) {
    // Leaves in either of two states, ended or waiting for the form, so a test that resumes a
    // waiting process must call Idle again. The limit of 1000 rounds turns a process that never
    // gets there into a failed expectation instead of a hang.
    for (int i = 0; i < 1000 && process->State() != kProcEnded && process->State() != kProcWaitingInput;
         ++i) {
      PumpMessages();
      list_.NotifyAll();
    }
    // Handles what the last step left in the queue before a test reads the counters from the
    // window.
    PumpMessages();
  }
  // Walks the view from its first record to the first non-zero status, so an empty table gives an
  // empty list. This moves the view's position, which is why the tests call it only after a run
  // has ended.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int status = view_->Get(btr::kOpGetFirst, nullptr); status == 0;
         status = view_->Get(btr::kOpGetNext, nullptr))
      names.push_back(view_->FindField(string("NAME"))->TextOf());
    return names;
  }
  void Insert(const char* name, const char* city) {
    // Without the clearing, values of the record read or inserted before could stay in fields not
    // set here. AGE stays empty this way and is exported as "".
    view_->ClearRecord();
    view_->FindField(string("NAME"))->SetText(name);
    view_->FindField(string("CITY"))->SetText(city);
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but goes
    // on.
    ASSERT_EQ(view_->Insert(nullptr), 0);
  }
  void Close(WProcess* process) {
    // The flag lives in the form, so it can still be read once the process is gone. If it is
    // already true on entry, the loop doesn't wait at all.
    const bool* gone = &form_->gone;
    SendMessageA(process->Handle(), WM_COMMAND, IDOK, 0);
    for (int i = 0; i < 50 && !*gone; ++i) PumpMessages();
  }

  // Declared first and therefore destroyed last, because the database and the ini file below lie
  // in this directory.
  TempDir dir_;
  std::unique_ptr<Database> db_;
  std::unique_ptr<DatabaseView> view_;
  std::unique_ptr<PeopleForm> form_;
  std::unique_ptr<TextIniFile> ini_;
  ProcessList list_;
};

TEST_F(DxProcessesTest, ExportedRecordsImportBackIntoAnEmptyTable) {
  Insert("Adams", "Boston");
  Insert("Baker", "Denver");
  const std::string file = dir_.File("people.dx");
  // The script may capture locals by reference, since the dialog is answered before Open returns.
  auto* exporter = Open<ExportProcess>([&](HWND d) {
    SetDlgItemTextA(d, IDC_DX_OUT_FILE, file.c_str());
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(exporter->EndReason(), kEndCompleted);
  EXPECT_EQ(Text(exporter->Handle(), IDC_PROCESS_FIRST_VALUE), "2");
  EXPECT_EQ(ReadText(file), "\"Adams\",\"Boston\",\"\"\r\n\"Baker\",\"Denver\",\"\"\r\n");
  // The form hears of the mode twice, once when the export begins and once when it is over.
  EXPECT_EQ(form_->modes, (std::vector<int>{DxProcessForm::kExporting, DxProcessForm::kNoProcess}));
  Close(exporter);
  EXPECT_TRUE(form_->gone);

  while (view_->Get(btr::kOpGetFirst, nullptr) == 0) ASSERT_EQ(view_->Delete(), 0);
  // The table has just been emptied, so the names found later can come only from the file. The
  // flag is still true from the exporter and would make the next Close return without waiting.
  form_->gone = false;
  auto* importer = Open<ImportProcess>([&](HWND d) {
    SetDlgItemTextA(d, IDC_DX_IN_FILE, file.c_str());
    CheckRadioButton(d, IDC_DX_NO_EDITING, IDC_DX_EDIT_ALL, IDC_DX_EDIT_ERRORS);
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(importer->EndReason(), kEndCompleted);
  EXPECT_EQ(Text(importer->Handle(), IDC_PROCESS_FIRST_VALUE), "2");
  // Two good lines leave the counters at 2, 2 and 0. In the test of the faulty line the second and
  // third each end at 1, for one record stored and one refused.
  EXPECT_EQ(Text(importer->Handle(), IDC_PROCESS_FIRST_VALUE + 1), "2");
  EXPECT_EQ(Text(importer->Handle(), IDC_PROCESS_FIRST_VALUE + 2), "0");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Adams", "Baker"}));
  // The form is told to show a record once for the whole import, not once per stored record.
  EXPECT_EQ(form_->shown, 1);
  Close(importer);
}

TEST_F(DxProcessesTest, AFaultyLineWaitsForTheFormAndStaysWithItWhenTheUserGoesOn) {
  const std::string file = dir_.File("in.dx");
  const std::string suspense = dir_.File("bad.dx");
  // The template has three fields, so Cole's fourth value makes that line faulty, while Dunn's
  // line fits. Cole comes first, so the run has to stop before it has stored anything.
  WriteText(file, "\"Cole\",\"Reno\",\"1\",\"extra\"\r\n\"Dunn\",\"Oslo\",\"2\"\r\n");
  auto* importer = Open<ImportProcess>([&](HWND d) {
    SetDlgItemTextA(d, IDC_DX_IN_FILE, file.c_str());
    SetDlgItemTextA(d, IDC_DX_SUSPENSE_FILE, suspense.c_str());
    CheckRadioButton(d, IDC_DX_NO_EDITING, IDC_DX_EDIT_ALL, IDC_DX_EDIT_ERRORS);
    CheckRadioButton(d, IDC_DX_NO_SUSPENSE, IDC_DX_OVERWRITE_SUSPENSE, IDC_DX_OVERWRITE_SUSPENSE);
    ClickButton(d, IDOK);
  });
  // The later steps make sense only for a waiting process, hence ASSERT here.
  ASSERT_EQ(importer->State(), kProcWaitingInput);
  EXPECT_EQ(TakeShownMessages(), (std::vector<std::string>{"MSG4306"}));
  // One record was handed over, flagged as new, since the table holds no Cole.
  EXPECT_EQ(form_->handed, (std::vector<bool>{true}));
  // The user asks to stop and then goes on: the record is still with the form.
  QueueAnswers({kAnswerNo});
  // SendMessage comes back only after the command has been handled, so the answer to the stop
  // question had to be queued before it.
  SendMessageA(importer->Handle(), WM_COMMAND, IDCANCEL, 0);
  PumpMessages();
  EXPECT_EQ(importer->State(), kProcWaitingInput);
  EXPECT_EQ(form_->dropped, 0);
  // The form gives the record back as not stored. Cole's line then goes to the suspense file, and
  // the run carries on with Dunn.
  importer->ResumeFromForm(false, 0);
  Idle(importer);
  EXPECT_EQ(importer->EndReason(), kEndCompleted);
  EXPECT_EQ(Text(importer->Handle(), IDC_PROCESS_FIRST_VALUE + 1), "1");
  EXPECT_EQ(Text(importer->Handle(), IDC_PROCESS_FIRST_VALUE + 2), "1");
  // The suspense file gets the line as it was read, with the fourth value that has no place in the
  // template.
  EXPECT_EQ(ReadText(suspense), "\"Cole\",\"Reno\",\"1\",\"extra\"\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Dunn"}));
  Close(importer);
}

TEST_F(DxProcessesTest, StoppingWhileTheFormHoldsARecordDropsIt) {
  const std::string file = dir_.File("in.dx");
  // Two values against three template fields are a fault as well, so this line also ends up with
  // the form.
  WriteText(file, "\"Cole\",\"Reno\"\r\n");
  auto* importer = Open<ImportProcess>([&](HWND d) {
    SetDlgItemTextA(d, IDC_DX_IN_FILE, file.c_str());
    CheckRadioButton(d, IDC_DX_NO_EDITING, IDC_DX_EDIT_ALL, IDC_DX_EDIT_ERRORS);
    ClickButton(d, IDOK);
  });
  ASSERT_EQ(importer->State(), kProcWaitingInput);
  QueueAnswers({kAnswerYes});
  SendMessageA(importer->Handle(), WM_COMMAND, IDCANCEL, 0);
  PumpMessages();
  EXPECT_EQ(importer->State(), kProcEnded);
  EXPECT_EQ(importer->EndReason(), kEndByUser);
  // The stop must take the record back from the form exactly once; in the test above, where the
  // user went on, the count stayed at 0.
  EXPECT_EQ(form_->dropped, 1);
  Close(importer);
}

// Writes that fail (the device is full) end the run as an I/O error, never
// as completed: a suspense file and an export's output; the input that was
// to be deleted after the import stays.
TEST_F(DxProcessesTest, AWriteThatFailsEndsTheRunAsAnIoError) {
  const std::string in = dir_.File("in.dx");
  // Cole's line is good and Dee's has a value too many. As editing is off below, Dee goes to the
  // suspense file instead of the form, and that is the write that fails.
  const std::string lines = "\"Cole\",\"Reno\",\"\"\r\n\"Dee\",\"Oslo\",\"\",\"extra\"\r\n";
  WriteText(in, lines);
  auto* importer = Open<ImportProcess>([&](HWND d) {
    SetDlgItemTextA(d, IDC_DX_IN_FILE, in.c_str());
    // Deletion is asked for, so that the later check of the input shows the failure holding it
    // back.
    CheckDlgButton(d, IDC_DX_DELETE_INPUT, BST_CHECKED);
    CheckRadioButton(d, IDC_DX_NO_EDITING, IDC_DX_EDIT_ALL, IDC_DX_NO_EDITING);
    // On Linux this device can be opened like a file, but writing to it fails as if the disk were
    // full.
    SetDlgItemTextA(d, IDC_DX_SUSPENSE_FILE, "/dev/full");
    CheckRadioButton(d, IDC_DX_NO_SUSPENSE, IDC_DX_OVERWRITE_SUSPENSE, IDC_DX_APPEND_SUSPENSE);
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(importer->State(), kProcEnded);
  EXPECT_EQ(importer->EndReason(), kEndIoError);
  // A deleted input would read as empty here, so this comparison covers both its existence and its
  // content.
  EXPECT_EQ(ReadText(in), lines) << "the input is kept";
  Close(importer);

  // Makes sure that the export has at least one record to write, whatever the failed import left
  // in the table.
  Insert("Adams", "Boston");
  form_->gone = false;
  auto* exporter = Open<ExportProcess>([&](HWND d) {
    SetDlgItemTextA(d, IDC_DX_OUT_FILE, "/dev/full");
    CheckRadioButton(d, IDC_DX_APPEND, IDC_DX_OVERWRITE, IDC_DX_APPEND);
    // Both answers are queued before the click on OK, because questions raised by that click are
    // answered while it is being handled.
    QueueAnswers({kAnswerYes, kAnswerYes});
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(exporter->State(), kProcEnded);
  EXPECT_EQ(exporter->EndReason(), kEndIoError);
  Close(exporter);
}

TEST_F(DxProcessesTest, RunsThatCannotStartSayWhy) {
  // Each row stops at a different point: the user cancels the dialog, SHOE is not a field of the
  // table, the key field NAME is left out, or the input file doesn't exist. The first and the last
  // end without a message.
  const struct {
    const char* names;
    bool cancel;
    const char* file;
    int reason;
    std::vector<std::string> messages;
  } cases[] = {
      {"NAME,CITY", true, "in.dx", kEndByUser, {}},
      {"NAME,SHOE", false, "in.dx", kEndDatabaseError, {"MSG4316"}},
      {"CITY,AGE", false, "in.dx", kEndDatabaseError, {"MSG4311"}},
      {"NAME,CITY", false, "missing.dx", kEndCantOpenFile, {}},
  };
  WriteText(dir_.File("in.dx"), "\"Cole\",\"Reno\"\r\n");
  for (const auto& c : cases) {
    form_->tmpl.fieldNames = c.names;
    // The fixture's template has three widths, but each case here names two fields.
    form_->tmpl.widths = {20, 12};
    form_->gone = false;
    auto* importer = Open<ImportProcess>([&](HWND d) {
      SetDlgItemTextA(d, IDC_DX_IN_FILE, dir_.File(c.file).c_str());
      ClickButton(d, c.cancel ? IDCANCEL : IDOK);
    });
    EXPECT_EQ(importer->EndReason(), c.reason) << c.names << " " << c.file;
    // The messages are taken in each round, so one case can't see those of the case before it.
    EXPECT_EQ(TakeShownMessages(), c.messages) << c.names;
    Close(importer);
  }
  // The input holds a line that could be read, so an empty table shows that no case got as far as
  // storing it.
  EXPECT_TRUE(Names().empty());
}

}  // namespace

int main(int argc, char** argv) { return RunDialogTests(argc, argv, "Data exchange processes"); }
