// The Report menu on a copy of the sample database: printing with and
// without a printer (and Printer Setup without one), each recent report's
// Print command, the recent-report count, Read from File of report
// templates, Send Report to File from the chooser to a finished file with
// break order and totals checked against the customer table, the end
// reasons of the send-to-file process, deleting a report with its question,
// design opening the chosen report in the editor, the report list dialog's
// rows and buttons, and styles exported and imported again.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/MemoryStream.h"
#include "db/tables/BtrieveTable.h"
#include "db/notices/ChangeNotice.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "db/dictionary/SystemTables.h"
#include "platform/btrieve/BtrCall.h"
#include "reportdesign/ReportListDialog.h"
#include "reportdesign/styles/TvLabelWin.h"
#include "reports/output/PrinterSettings.h"
#include "reports/run/ReportFileProcess.h"
#include "reports/model/ReportManager.h"
#include "reports/model/ReportStream.h"
#include "reports/windows/SendToFileDialog.h"
#include "reports/model/StyleFile.h"
#include "resources/ResourceIds.h"
#include "services/files/FileDialogs.h"
#include "services/files/HostPath.h"
#include "services/settings/RecentList.h"
#include "services/settings/SettingsStore.h"
#include "services/process/TvProcGauge.h"
#include "tests/base/TempDir.h"
#include "tests/services/InputScript.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/reports/JobText.h"
#include "tests/reports/TestPrinter.h"
#include "tests/services/RealInput.h"
#include "tests/shell/DatabaseFixture.h"

// The file dialogs' control ids; after windows.h.
#include <dlgs.h>

namespace {

std::string ReadText(const std::string& hostPath) {
  const std::vector<uint8_t> bytes = ReadWholeFile(hostPath);
  return std::string(bytes.begin(), bytes.end());
}

void WriteText(const std::string& hostPath, const std::string& text) {
  WriteWholeFile(hostPath, std::vector<uint8_t>(text.begin(), text.end()));
}

void Click(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

std::string Trimmed(const Field* field) {
  char text[64] = "";
  field->GetText(text, sizeof text);
  std::string value = text;
  const size_t begin = value.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return value.substr(begin, value.find_last_not_of(' ') - begin + 1);
}

std::vector<std::string> Split(const std::string& text, const std::string& by) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(by, start)) != std::string::npos; start = at + by.size())
    parts.push_back(text.substr(start, at - start));
  if (start < text.size()) parts.push_back(text.substr(start));
  return parts;
}

class ReportCommandsTest : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    mkdir(HostPathOf("SAMPLE").c_str(), 0777);
    DIR* sample = opendir(TAVRIN_SAMPLE_DIR);
    ASSERT_NE(nullptr, sample);
    while (dirent* entry = readdir(sample)) {
      if (entry->d_name[0] == '.') continue;
      const std::string name = entry->d_name;
      WriteWholeFile(HostPathOf("SAMPLE/" + name),
                     ReadWholeFile(std::string(TAVRIN_SAMPLE_DIR) + "/" + name));
    }
    closedir(sample);
    // The program directory's tables ("$") of this test program.
    char module[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, module, sizeof module);
    const std::string program = HostPath(module);
    DataDictionary dictionary(program.substr(0, program.rfind('/')), nullptr);
    ASSERT_EQ(0, dictionary.Open(HostPathOf("SAMPLE/SAMPLE.DDF").c_str(), kDdRead));
    SystemTables::CreateMissingFiles(dictionary);
  }

  // The host of a report editor among the frame's MDI children, or null.
  HWND ReportEditorHost() const {
    HWND client = Frame() ? Frame()->MdiClientHandle() : nullptr;
    for (HWND child = client ? GetWindow(client, GW_CHILD) : nullptr; child;
         child = GetWindow(child, GW_HWNDNEXT))
      if (FindWindowExA(child, nullptr, "RepEditWnd", nullptr)) return child;
    return nullptr;
  }

  // The process window among the frame's MDI children, or null.
  WProcess* ProcessWindow() const {
    HWND client = Frame() ? Frame()->MdiClientHandle() : nullptr;
    HWND window = client ? FindWindowExA(client, nullptr, "WProcess", nullptr) : nullptr;
    return window ? dynamic_cast<WProcess*>(owl::Window::FromHandle(window)) : nullptr;
  }

  // The change notices posted since the last call: "<table> <scope> <kind>",
  // one for each notice however many windows it was posted to.
  std::vector<std::string> TakeNotices() {
    std::vector<std::string> notices;
    std::vector<LPARAM> seen;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, DbChangeMessage(), DbChangeMessage(), PM_REMOVE)) {
      ChangeNotice notice;
      if (std::find(seen.begin(), seen.end(), msg.lParam) != seen.end() ||
          !app_->ChangeNotifier()->Receive(msg.lParam, notice))
        continue;
      seen.push_back(msg.lParam);
      notices.push_back(notice.tableId + " " + std::to_string(notice.scope) + " " +
                        std::to_string(notice.kind));
    }
    return notices;
  }

  void OpenSample() {
    StartWith("", WindowsPathOf("SAMPLE/SAMPLE.DDF").c_str());
    ASSERT_NE(nullptr, openDatabase);
    boxes_.clear();
  }

  // Sends the frame command and answers the dialogs it opens with the steps,
  // stepping background processes as the idle loop does, until `done`.
  // `beforeIdle` runs after each pass over the waiting messages, before the
  // idle steps.
  void RunCommand(int command, std::vector<DialogStep> steps, const std::function<bool()>& done,
                  const std::function<void()>& beforeIdle = {}) {
    RunInput([&] { PostMessageA(Frame()->Handle(), WM_COMMAND, command, 0); }, std::move(steps), done,
             beforeIdle);
  }

  // The same for what `start` does: a posted command, or keys typed into
  // the frame.
  void RunInput(const std::function<void()>& start, std::vector<DialogStep> steps,
                const std::function<bool()>& done, const std::function<void()>& beforeIdle = {}) {
    InputScript script(steps);
    RunWithScript(start, script, done, [&] {
      Pump();
      if (beforeIdle) beforeIdle();
      while (app_->IdleAction()) Pump();
      Pump();
    });
  }

  // Chooses the last report by description ("Customers by State").
  static DialogStep ChooseLastReport() {
    return {IDC_REPORT_LIST, [](HWND dialog) {
              HWND list = GetDlgItem(dialog, IDC_REPORT_LIST);
              SendMessageA(list, WM_KEYDOWN, VK_END, 0);
              Click(dialog, IDOK);
            }};
  }

  static DialogStep SendTo(const std::string& windowsPath) {
    return {IDC_SEND_FILE_NAME, [windowsPath](HWND dialog) {
              SetDlgItemTextA(dialog, IDC_SEND_FILE_NAME, windowsPath.c_str());
              CheckDlgButton(dialog, IDC_SEND_FILL_TABS, BST_UNCHECKED);
              Click(dialog, IDOK);
            }};
  }
};

// Print from the Report menu: the chosen report goes to the default printer
// as one PostScript job with its title.
TEST_F(ReportCommandsTest, PrintSendsTheChosenReportToTheDefaultPrinter) {
  ASSERT_TRUE(TestPrinter::Install());
  TestPrinter::ClearJob();
  OpenSample();
  RunCommand(CM_PRINT_REPORT, {ChooseLastReport()}, [] { return !TestPrinter::LastJob().empty(); });
  const std::string job = TestPrinter::LastJob();
  EXPECT_NE(job.find("%%Title: Customers by State"), std::string::npos) << job.substr(0, 400);
  EXPECT_NE(job.find("%%Pages:"), std::string::npos);
}

// Regression: with no printer installed, Print Report and Printer Setup did
// nothing and said nothing. Now each says so, once, and nothing else
// happens: no job, no Printer Options dialog, no Printing Report dialog.
TEST_F(ReportCommandsTest, WithoutAPrinterPrintingAndPrinterSetupSaySo) {
  TestPrinter::Remove();
  PrinterSettings::ForgetDefaultPrinter();
  TestPrinter::ClearJob();
  ASSERT_TRUE(InstalledPrinters().empty());
  OpenSample();
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  // F9, then End and Enter in the chooser: the last report by description.
  DialogStep chooseLast = {IDC_REPORT_LIST, [](HWND) {
                             PressKey(VK_END);
                             PressKey(VK_RETURN);
                           }};
  RunInput([] { PressKey(VK_F9); }, {chooseLast}, [&] { return !boxes_.empty(); });
  Pump();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "There are no printers installed.");
  EXPECT_TRUE(TestPrinter::LastJob().empty());
  EXPECT_FALSE(app_->Reports()->IsRunning());
  boxes_.clear();
  // File, Printer Setup. A Printer Options dialog that came up would hold
  // the loop until the deadline cancels it, with no message recorded.
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  RunInput(
      [] {
        PressKey('F', {VK_MENU});
        PressKey('U');
      },
      {}, [&] { return !boxes_.empty(); });
  Pump();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "There are no printers installed.");
  PrinterSettings::ForgetDefaultPrinter();
  ASSERT_TRUE(TestPrinter::Install());
}

// Regression: the recent reports' Print commands did nothing. Each of the
// six prints the report of its entry on the default printer.
TEST_F(ReportCommandsTest, EachRecentReportPrintCommandPrintsItsEntry) {
  ASSERT_TRUE(TestPrinter::Install());
  OpenSample();
  // The reports that ask for start-up values first: OK takes the defaults;
  // label reports ask for the first label: OK starts at the first.
  std::vector<std::string> asking;
  std::vector<std::string> labels;
  {
    // One more report beside the sample's five: a copy of the customer
    // list under its own id and name.
    BtrieveTable reports(openDatabase, "_REPORTS");
    ASSERT_EQ(0, reports.Open(0));
    reports.FindKeyField(string("REPID"))->SetText("CUSTLIST");
    ASSERT_EQ(0, reports.Get(btr::kOpGetEqual, nullptr));
    Field* body = reports.FindField(string("REPORT"));
    std::vector<uint8_t> bytes(static_cast<size_t>(body->GetDataLength()));
    body->GetBytes(bytes.data(), static_cast<int>(bytes.size()));
    for (const char* id : {"COPY1"}) {
      int status = 0;
      std::unique_ptr<Report> report =
          ReadReportStream(bytes.data(), bytes.size(), openDatabase, nullptr, nullptr, &status);
      ASSERT_TRUE(report);
      report->settings.SetId(id);
      report->settings.SetName((std::string("Customers ") + id).c_str());
      std::vector<uint8_t> copy;
      ASSERT_EQ(0, WriteReportStream(*report, openDatabase->GetId().c_str(), copy, nullptr));
      reports.FindField(string("REPID"))->SetText(id);
      reports.FindField(string("REPDESC"))->SetText(report->settings.Name().c_str());
      body->SetBytes(copy.data(), static_cast<int>(copy.size()));
      ASSERT_EQ(0, reports.Insert(nullptr)) << id;
    }
    std::vector<std::pair<std::string, std::string>> all;
    for (int op = btr::kOpGetFirst; reports.Get(op, nullptr) == 0; op = btr::kOpGetNext) {
      all.push_back(
          {Trimmed(reports.FindField(string("REPID"))), Trimmed(reports.FindField(string("REPDESC")))});
      std::vector<uint8_t> stream(static_cast<size_t>(body->GetDataLength()));
      body->GetBytes(stream.data(), static_cast<int>(stream.size()));
      int status = 0;
      std::unique_ptr<Report> report =
          ReadReportStream(stream.data(), stream.size(), openDatabase, nullptr, nullptr, &status);
      if (report && report->settings.HasStartupDialog()) asking.push_back(all.back().second);
      if (report && report->settings.Kind() == kReportLabels) labels.push_back(all.back().second);
    }
    reports.Close();
    ASSERT_EQ(all.size(), 6u);
    for (const auto& [id, description] : all) app_->Reports()->AddRecent(id.c_str(), description.c_str());
  }
  for (int index = 0; index < 6; ++index) {
    std::unique_ptr<RecentList> recent = app_->Reports()->GetRecentList();
    ASSERT_EQ(recent->Count(), 6);
    const std::string entry = recent->Entry(index);
    const std::string description = entry.substr(entry.find(';') + 1);
    TestPrinter::ClearJob();
    std::vector<DialogStep> steps;
    if (std::find(asking.begin(), asking.end(), description) != asking.end())
      steps.push_back({IDOK, [](HWND dialog) { Click(dialog, IDOK); }});
    if (std::find(labels.begin(), labels.end(), description) != labels.end())
      steps.push_back({TvLabelWin::kDirButton, [](HWND window) { Click(window, IDOK); }});
    RunCommand(CM_FIRST_RECENT_REPORT + index, steps, [] { return !TestPrinter::LastJob().empty(); });
    while (app_->Reports()->IsRunning()) Pump();
    EXPECT_EQ(Dsc(TestPrinter::LastJob(), "%%Title:"), description)
        << "command " << CM_FIRST_RECENT_REPORT + index;
    // The printed report comes first in the list.
    EXPECT_EQ(app_->Reports()->GetRecentList()->Entry(0), entry);
  }
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
}

// Regression: a setting of 0 gave six recent reports; below 1 is 1, above
// 6 is 6.
TEST_F(ReportCommandsTest, RecentReportCountKeepsToOneToSix) {
  OpenSample();
  for (const auto& [setting, count] :
       std::vector<std::pair<int, int>>{{0, 1}, {-3, 1}, {1, 1}, {4, 4}, {6, 6}, {7, 6}}) {
    ASSERT_EQ(1, app_->Settings()->SetInt(kMaxRecentReports, setting)) << setting;
    EXPECT_EQ(app_->Reports()->GetRecentCount(), count) << setting;
  }
  for (const char* id : {"CUSTLIST", "ORDERS"}) app_->Reports()->AddRecent(id, id);
  ASSERT_EQ(1, app_->Settings()->SetInt(kMaxRecentReports, 0));
  EXPECT_EQ(app_->Reports()->GetRecentList()->Count(), 1);
}

struct TemplateCase {
  const char* title;
  // The stored customer list's stream changed into the file's bytes.
  std::function<void(std::vector<uint8_t>&)> change;
  std::vector<std::string> boxes;
  bool opensEditor;
};

// Regression: Read from File with a report template was ignored without a
// word. A report is read and opened in the report editor; a file that is
// no report, or is damaged, says so and opens nothing; one of another
// database says so and opens.
TEST_F(ReportCommandsTest, ReadFromFileReadsAReportTemplateOrSaysWhy) {
  OpenSample();
  std::vector<uint8_t> stored;
  {
    BtrieveTable reports(openDatabase, "_REPORTS");
    ASSERT_EQ(0, reports.Open(-2));
    reports.FindKeyField(string("REPID"))->SetText("CUSTLIST");
    ASSERT_EQ(0, reports.Get(btr::kOpGetEqual, nullptr));
    Field* body = reports.FindField(string("REPORT"));
    stored.resize(static_cast<size_t>(body->GetDataLength()));
    body->GetBytes(stored.data(), static_cast<int>(stored.size()));
    reports.Close();
  }
  const std::string notReport = "The file you have indicated is not a valid report file.";
  const std::string otherDatabase = "The form you have specified cannot be used with the current database.";
  const std::vector<TemplateCase> cases = {
      {"a report", [](std::vector<uint8_t>&) {}, {}, true},
      {"of another database",
       [](std::vector<uint8_t>& bytes) { std::memcpy(&bytes[7], "OTHERDB", 8); },
       {otherDatabase},
       true},
      {"a wrong signature", [](std::vector<uint8_t>& bytes) { bytes[0] = 'X'; }, {notReport}, false},
      {"cut short", [](std::vector<uint8_t>& bytes) { bytes.resize(bytes.size() / 2); }, {notReport}, false},
      {"a body damaged past its settings",
       [](std::vector<uint8_t>& bytes) {
         for (size_t i = 16 + 170; i < bytes.size(); ++i) bytes[i] = 0xFF;
       },
       {notReport},
       false},
      {"shorter than a header", [](std::vector<uint8_t>& bytes) { bytes.resize(5); }, {notReport}, false},
      {"empty", [](std::vector<uint8_t>& bytes) { bytes.clear(); }, {notReport}, false},
  };
  for (const TemplateCase& c : cases) {
    SCOPED_TRACE(c.title);
    std::vector<uint8_t> bytes = stored;
    c.change(bytes);
    WriteWholeFile(HostPathOf("template.rpt"), bytes);
    boxes_.clear();
    const std::string path = WindowsPathOf("template.rpt");
    DialogStep open = {cmb13, [path](HWND dialog) {
                         SetDlgItemTextA(dialog, cmb13, path.c_str());
                         Click(dialog, IDOK);
                       }};
    RunCommand(CM_READ_TEMPLATE, {open}, [&] {
      return boxes_.size() >= c.boxes.size() && (ReportEditorHost() != nullptr) == c.opensEditor;
    });
    Pump();
    std::vector<std::string> shown;
    for (const ShownBox& box : boxes_) shown.push_back(box.text);
    EXPECT_EQ(shown, c.boxes);
    HWND host = ReportEditorHost();
    EXPECT_EQ(host != nullptr, c.opensEditor);
    if (host) {
      char caption[64] = "";
      GetWindowTextA(host, caption, sizeof caption);
      EXPECT_STREQ(caption, "Report: Customers by State");
      SendMessageA(host, WM_CLOSE, 0, 0);
      Pump();
      EXPECT_EQ(nullptr, ReportEditorHost()) << "an unchanged report closes without a question";
    }
  }
  // Nothing of the stored report changed.
  std::vector<uint8_t> after;
  {
    BtrieveTable reports(openDatabase, "_REPORTS");
    ASSERT_EQ(0, reports.Open(-2));
    reports.FindKeyField(string("REPID"))->SetText("CUSTLIST");
    ASSERT_EQ(0, reports.Get(btr::kOpGetEqual, nullptr));
    Field* body = reports.FindField(string("REPORT"));
    after.resize(static_cast<size_t>(body->GetDataLength()));
    body->GetBytes(after.data(), static_cast<int>(after.size()));
    reports.Close();
  }
  EXPECT_EQ(after, stored);
}

TEST_F(ReportCommandsTest, CustomersByStateSentToAFileFromTheReportMenu) {
  OpenSample();
  std::map<std::string, std::pair<int, double>> byState;
  double grand = 0;
  int customers = 0;
  {
    BtrieveTable table(openDatabase, "CUSTOMER");
    ASSERT_EQ(0, table.Open(-2));
    for (int op = btr::kOpGetFirst; table.Get(op, nullptr) == 0; op = btr::kOpGetNext) {
      double credit = 0;
      table.FindField(string("CREDIT"))->GetDouble(credit);
      auto& state = byState[Trimmed(table.FindField(string("STATE")))];
      ++state.first;
      state.second += credit;
      grand += credit;
      ++customers;
    }
    table.Close();
  }
  ASSERT_GT(byState.size(), 1u);

  std::string caption;
  bool radiosHidden = false;
  DialogStep choose = ChooseLastReport();
  DialogStep look = {IDC_REPORT_LIST, [&](HWND dialog) {
                       char text[64] = "";
                       GetWindowTextA(dialog, text, sizeof text);
                       caption = text;
                       radiosHidden = !IsWindowVisible(GetDlgItem(dialog, IDC_REPORT_LIST_FILE));
                       choose.act(dialog);
                     }};
  const std::string out = HostPathOf("customers.txt");
  RunCommand(CM_REPORT_TO_FILE, {look, SendTo(WindowsPathOf("customers.txt"))},
             [&] { return !ProcessWindow() && !ReadText(out).empty(); });
  EXPECT_EQ(caption, "Send Report to File");
  EXPECT_TRUE(radiosHidden);
  EXPECT_EQ(nullptr, ProcessWindow()) << "a completed process closes its window";

  const std::vector<std::string> lines = Split(ReadText(out), "\r\n");
  std::vector<std::string> states;
  std::map<std::string, std::pair<int, double>> printed;
  std::string open;
  for (const std::string& line : lines) {
    if (line.rfind("State: ", 0) == 0) {
      open = line.substr(7);
      states.push_back(open);
    } else if (line.find(" customers in ") != std::string::npos) {
      const std::vector<std::string> cells = Split(line, "\t");
      ASSERT_EQ(cells.size(), 5u) << line;
      printed[open] = {std::stoi(cells[1]), std::stod(cells[4])};
    }
  }
  std::vector<std::string> expectedStates;
  for (const auto& entry : byState) expectedStates.push_back(entry.first);
  EXPECT_EQ(states, expectedStates);
  for (const auto& [state, totals] : byState) {
    EXPECT_EQ(printed[state].first, totals.first) << state;
    EXPECT_NEAR(printed[state].second, totals.second, 0.005) << state;
  }
  ASSERT_FALSE(lines.empty());
  const std::vector<std::string> last = Split(lines.back(), "\t");
  ASSERT_EQ(last.size(), 5u) << lines.back();
  EXPECT_EQ(last[1], std::to_string(customers) + " customers");
  EXPECT_NEAR(std::stod(last[4]), grand, 0.005);

  // The report joined the recent list, and the file's name was kept.
  std::unique_ptr<RecentList> recent = app_->Reports()->GetRecentList();
  ASSERT_TRUE(recent);
  ASSERT_EQ(recent->Count(), 1);
  EXPECT_STREQ(recent->EntryName(0), "CUSTLIST");
  EXPECT_EQ(ReadProfile("Report Window", "ReportFile"), WindowsPathOf("customers.txt"));
}

struct EndCase {
  const char* title;
  // The file to give, below the test's directory.
  const char* relative;
  bool cancelDuringRun;
  // > 0: while the report runs, no file may grow past this size.
  long fileSizeLimit;
  const char* reason;  // the gauge's text of a window left open
};

class SendToFileEnds : public ReportCommandsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SendToFileEnds, EndWithTheirReason) {
  const EndCase& c = GetParam();
  OpenSample();
  boxAnswer_ = IDYES;
  bool cancelled = false;
  rlimit unlimited = {};
  getrlimit(RLIMIT_FSIZE, &unlimited);
  bool limited = false;
  RunCommand(
      CM_REPORT_TO_FILE, {ChooseLastReport(), SendTo(WindowsPathOf(c.relative))},
      [&] {
        WProcess* process = ProcessWindow();
        return process && process->State() == kProcEnded;
      },
      [&] {
        // Queued before the run starts; the run lets it through at its
        // tenth record.
        WProcess* process = ProcessWindow();
        if (!process || process->State() != kProcProcessing) return;
        if (c.cancelDuringRun && !cancelled) {
          PostMessageA(process->Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
          cancelled = true;
        }
        if (c.fileSizeLimit > 0 && !limited) {
          // A full disk: writes past the limit fail (and raise no signal).
          signal(SIGXFSZ, SIG_IGN);
          rlimit tight = unlimited;
          tight.rlim_cur = static_cast<rlim_t>(c.fileSizeLimit);
          setrlimit(RLIMIT_FSIZE, &tight);
          limited = true;
        }
      });
  setrlimit(RLIMIT_FSIZE, &unlimited);
  EXPECT_EQ(cancelled, c.cancelDuringRun);
  EXPECT_EQ(limited, c.fileSizeLimit > 0);
  WProcess* process = ProcessWindow();
  ASSERT_NE(nullptr, process);
  EXPECT_TRUE(IsWindowVisible(process->Handle()));
  EXPECT_EQ(process->Gauge()->Caption(), c.reason);
  SendMessageA(process->Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  Pump();
  EXPECT_EQ(nullptr, ProcessWindow()) << "OK closes an ended process";
}

INSTANTIATE_TEST_SUITE_P(Reasons, SendToFileEnds,
                         ::testing::Values(
                             // A directory passes the dialog as an existing file, then cannot be opened.
                             EndCase{"UnableToOpen", "SAMPLE", false, 0, "Canceled - unable to open file"},
                             EndCase{"DiskError", "full.txt", false, 512, "Canceled - disk error"},
                             EndCase{"CancelledDuringTheRun", "cut.txt", true, 0, "Canceled by user"}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.title);
                         });

TEST_F(ReportCommandsTest, TheDialogAsksBeforeOverwritingAndRefusesBadNames) {
  OpenSample();
  WriteText(HostPathOf("old.txt"), "old");
  ReportFileOptions options;
  options.fileName = "first.txt";
  options.tabWidth = 4;
  SendToFileDialog dialog(Frame(), &options);
  int shownTabs = -1;
  bool tabsDisabled = false;
  bool tabsEnabled = false;
  auto okWith = [&](std::string name, int answer, std::function<void(HWND)> more = {}) {
    return DialogStep{IDC_SEND_FILE_NAME, [this, name, answer, more](HWND window) {
                        SetDlgItemTextA(window, IDC_SEND_FILE_NAME, name.c_str());
                        // As typed by the user.
                        SendDlgItemMessageA(window, IDC_SEND_FILE_NAME, EM_SETMODIFY, TRUE, 0);
                        if (more) more(window);
                        boxAnswer_ = answer;
                        Click(window, IDOK);
                      }};
  };
  // A name in a directory that does not exist is refused without a
  // question; for an existing file No keeps the dialog open, Yes takes it.
  // (A timer message comes only once the posted OK has been handled.)
  const DialogStep nowhere = okWith(WindowsPathOf("nowhere/out.txt"), IDYES);
  std::vector<DialogStep> steps = {
      {IDC_SEND_FILE_NAME,
       [&](HWND window) {
         shownTabs = static_cast<int>(GetDlgItemInt(window, IDC_SEND_TAB_STOPS, nullptr, FALSE));
         tabsDisabled = !IsWindowEnabled(GetDlgItem(window, IDC_SEND_TAB_STOPS));
         nowhere.act(window);
       }},
      okWith(WindowsPathOf("old.txt"), IDNO),
      okWith(WindowsPathOf("old.txt"), IDYES,
             [&](HWND window) {
               SendDlgItemMessageA(window, IDC_SEND_FILL_TABS, BM_CLICK, 0, 0);
               tabsEnabled = IsWindowEnabled(GetDlgItem(window, IDC_SEND_TAB_STOPS)) != FALSE;
               SetDlgItemTextA(window, IDC_SEND_TAB_STOPS, "12");
               SendDlgItemMessageA(window, IDC_SEND_TAB_STOPS, EM_SETMODIFY, TRUE, 0);
             }),
  };
  InputScript script(steps);
  const int answer = RunScripted(script, [&] { return dialog.Execute(); });
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(shownTabs, 4);
  EXPECT_TRUE(tabsDisabled) << "tab stops only while tabs are filled";
  EXPECT_TRUE(tabsEnabled) << "ticking Fill Tabs enables them";
  int asked = 0;
  for (const ShownBox& box : boxes_)
    if (box.text == "The output file exists.  Do you want to overwrite it?") ++asked;
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(options.fileName, WindowsPathOf("old.txt"));
  EXPECT_EQ(options.fillTabs, 1);
  EXPECT_EQ(options.tabWidth, 12);
  EXPECT_EQ(ReadText(HostPathOf("old.txt")), "old") << "the dialog writes nothing";
}

// The Save As dialog answered in code: the chosen name, and the filter the
// caller offered.
class ChosenFile : public FileDialogs {
 public:
  explicit ChosenFile(std::string path) : path_(std::move(path)) {}
  bool RunOpen(OPENFILENAMEA&) override { return false; }
  bool RunSave(OPENFILENAMEA& record) override {
    filter = record.lpstrFilter ? record.lpstrFilter : "";
    std::snprintf(record.lpstrFile, record.nMaxFile, "%s", path_.c_str());
    return true;
  }
  std::string filter;

 private:
  std::string path_;
};

TEST_F(ReportCommandsTest, BrowseTakesTheChosenNameWithoutAnotherQuestion) {
  OpenSample();
  WriteText(HostPathOf("Chosen.TXT"), "old");
  ChosenFile files(WindowsPathOf("Chosen.TXT"));
  ReportFileOptions options;
  SendToFileDialog dialog(Frame(), &options, &files);
  std::string shown;
  std::vector<DialogStep> steps = {
      {IDC_SEND_FILE_NAME, [](HWND window) { SendDlgItemMessageA(window, IDC_SEND_BROWSE, BM_CLICK, 0, 0); }},
      {IDC_SEND_FILE_NAME, [&](HWND window) {
         char text[128] = "";
         GetDlgItemTextA(window, IDC_SEND_FILE_NAME, text, sizeof text);
         shown = text;
         Click(window, IDOK);
       }}};
  InputScript script(steps);
  const int answer = RunScripted(script, [&] { return dialog.Execute(); });
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(files.filter, "Text Files (*.txt)");
  std::string lower = WindowsPathOf("Chosen.TXT");
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(shown, lower);
  EXPECT_EQ(options.fileName, lower);
  EXPECT_TRUE(boxes_.empty()) << "a name just chosen with Browse is not asked about again";
}

TEST_F(ReportCommandsTest, ACancelledDialogClosesTheHiddenProcessWindow) {
  OpenSample();
  bool sawProcess = false;
  bool cancelled = false;
  DialogStep cancel = {IDC_SEND_FILE_NAME, [&](HWND dialog) {
                         cancelled = true;
                         WProcess* process = ProcessWindow();
                         sawProcess = process && !IsWindowVisible(process->Handle());
                         Click(dialog, IDCANCEL);
                       }};
  bool ended = false;
  RunCommand(CM_REPORT_TO_FILE, {ChooseLastReport(), cancel}, [&] {
    if (!cancelled) return false;
    if (!ended) {
      ended = true;
      return false;
    }
    return !ProcessWindow();
  });
  EXPECT_TRUE(sawProcess) << "the process window is hidden while the dialog is up";
  EXPECT_EQ(nullptr, ProcessWindow());
}

TEST_F(ReportCommandsTest, DeleteAsksThenRemovesTheReportAndItsRecentEntry) {
  OpenSample();
  ReportManager* reports = app_->Reports();
  reports->AddRecent("CUSTLIST", "Customers by State");
  reports->AddRecent("CUSTENV", "Customer Envelopes");
  boxAnswer_ = IDNO;
  RunCommand(CM_DELETE_REPORT, {ChooseLastReport()}, [&] { return !boxes_.empty(); });
  EXPECT_TRUE(Shown("Are you sure you want to delete this report?"));
  EXPECT_EQ(0, reports->FindReport("CUSTLIST", 0)) << "No keeps the report";

  boxes_.clear();
  boxAnswer_ = IDYES;
  RunCommand(CM_DELETE_REPORT, {ChooseLastReport()}, [&] { return !boxes_.empty(); });
  Pump();
  EXPECT_NE(0, reports->FindReport("CUSTLIST", 0));
  std::unique_ptr<RecentList> recent = reports->GetRecentList();
  ASSERT_TRUE(recent);
  ASSERT_EQ(recent->Count(), 1);
  EXPECT_STREQ(recent->EntryName(0), "CUSTENV");

  // By key: no question, and the recent list stays; the table's change is
  // announced.
  boxes_.clear();
  TakeNotices();
  EXPECT_EQ(1, reports->DeleteReport("CUSTENV", 0));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(reports->GetRecentList()->Count(), 1);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{"_REPORTS 1 1"});
  EXPECT_EQ(0, reports->DeleteReport("CUSTENV", 0)) << "gone already";

  // A recent entry whose report is gone is named and removed.
  reports->AddRecent("GONE", "Gone Report");
  boxes_.clear();
  EXPECT_EQ(nullptr, reports->LoadRecentReport(0));
  EXPECT_TRUE(Shown("The selected report is no longer in the database (Report ID: GONE)."));
  recent = reports->GetRecentList();
  ASSERT_EQ(recent->Count(), 1);
  EXPECT_STREQ(recent->EntryName(0), "CUSTENV");
}

// The report editor's side of a save, as the editor will do it: the id as
// the key, the fixed fields and the stream; or a failure to write it.
class FakeEditor : public ReportSaver {
 public:
  void SeekReportRecord(BtrieveTable& reports, Report& report) override {
    reports.FindKeyField(string("REPID"))->SetText(report.settings.Id().c_str());
  }
  int StoreReport(BtrieveTable& reports, Report& report, std::vector<uint8_t>& stream) override {
    reports.FindField(string("REPID"))->SetText(report.settings.Id().c_str());
    reports.FindField(string("REPDESC"))->SetText(report.settings.Name().c_str());
    reports.FindField(string("REPTYPE"))->SetLong(report.settings.Kind());
    if (answer < 0) return answer;
    if (oversize)
      stream.assign(kReportStreamLimit + 1, 'x');
    else
      WriteReportStream(report, "SAMPLE", stream, nullptr);
    return answer;
  }
  void MarkSaved(Report& report) override {
    report.modified = 0;
    report.isNew = 0;
  }

  int answer = 1;
  bool oversize = false;
};

struct SaveCase {
  const char* title;
  const char* id;
  const char* name;
  int answer;  // 1 never stored, 2 stored before, -1 the stream failed
  bool oversize;
  int result;
  const char* message;  // null: none
  bool storedAfter;     // a record of that id exists afterwards
};

class SaveReports : public ReportCommandsTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveReports, StoreOnlyAWholeReport) {
  const SaveCase& c = GetParam();
  OpenSample();
  ReportManager* reports = app_->Reports();
  Report report(kReportStandard, openDatabase);
  report.settings.SetId(c.id);
  report.settings.SetName(c.name);
  FakeEditor editor;
  editor.answer = c.answer;
  editor.oversize = c.oversize;
  EXPECT_EQ(c.result, reports->SaveReport(editor, report));
  if (c.message) {
    EXPECT_TRUE(Shown(c.message)) << (boxes_.empty() ? std::string("no box") : boxes_.front().text);
  } else {
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  }
  EXPECT_EQ(report.modified, c.result ? 0 : 1) << "a failed save leaves the report changed";
  EXPECT_EQ(reports->FindReport(c.id, 0) == 0, c.storedAfter);
  if (c.result) {
    std::unique_ptr<Report> back = reports->LoadReport();
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(back->settings.Name(), c.name);
  }
  // The sample's own report is never lost.
  ASSERT_EQ(0, reports->FindReport("CUSTLIST", 0));
  EXPECT_NE(nullptr, reports->LoadReport());
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveReports,
    ::testing::Values(
        SaveCase{"New", "NEWREP", "A New Report", 1, false, 1, nullptr, true},
        SaveCase{"StoredAgain", "CUSTLIST", "Customers by State", 2, false, 1, nullptr, true},
        SaveCase{"IdInUse", "CUSTLIST", "Another Name", 1, false, 0,
                 "The report ID \"CUSTLIST\" is already in use.  Please change the ID for this report.",
                 true},
        SaveCase{"DescriptionInUse", "NEWREP", "Customers by State", 1, false, 0,
                 "The report cannot be saved because their is already a report in the database with the same "
                 "description.  Change the description for this report.",
                 false},
        SaveCase{"StreamNotWritten", "NEWREP", "A New Report", -1, false, 0,
                 "The report could not be written.  It was not saved.", false},
        SaveCase{"StreamTooLarge", "NEWREP", "A New Report", 1, true, 0,
                 "The report is too large to be stored.  A stored report may hold at most 9999 bytes.",
                 false}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.title); });

TEST_F(ReportCommandsTest, DesignOpensTheChosenReportInTheEditor) {
  OpenSample();
  RunCommand(CM_DESIGN_REPORT, {ChooseLastReport()}, [&] { return ReportEditorHost() != nullptr; });
  HWND host = ReportEditorHost();
  ASSERT_NE(nullptr, host);
  char caption[64] = "";
  GetWindowTextA(host, caption, sizeof caption);
  EXPECT_STREQ(caption, "Report: Customers by State");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ReportCommandsTest, AGivenIdThatIsGoneIsNamed) {
  OpenSample();
  EXPECT_EQ(nullptr, app_->Reports()->SelectReport(kReportActionFile, 0, "NOSUCH", nullptr));
  EXPECT_TRUE(Shown("The selected report is no longer in the database (Report ID: NOSUCH)."));
}

TEST(ReportTypeName, NamesEachStoredTypeAndNumbersOthers) {
  // A type without a name showed as "Report", hiding what was stored.
  const std::pair<int, const char*> cases[] = {{0, "Report"}, {1, "Label Report"},  {2, "Envelope Report"},
                                               {3, "Query"},  {4, "Column Report"}, {9, "9"},
                                               {-1, "-1"}};
  for (const auto& [type, name] : cases) EXPECT_EQ(ReportTypeName(type), name) << type;
}

TEST_F(ReportCommandsTest, TheListShowsEachReportAndTheActionButtons) {
  OpenSample();
  BtrieveTable* table = app_->Reports()->GetReportTable();
  app_->Reports()->SetReportOrder(1);
  struct Case {
    int word;
    int checked;  // 0: the buttons are hidden
  };
  for (const Case& c : {Case{0, IDC_REPORT_LIST_PRINTER}, Case{4, IDC_REPORT_LIST_DESIGN},
                        Case{3, IDC_REPORT_LIST_FILE}, Case{-1, 0}}) {
    ReportSelection selection;
    selection.action = static_cast<int16_t>(c.word);
    ReportListDialog dialog(Frame(), IDD_REPORT_LIST, table, "Print Report", &selection);
    std::vector<std::string> rows;
    int checked = 0;
    bool shown = false;
    std::string caption;
    std::vector<DialogStep> steps = {
        {IDC_REPORT_LIST, [&](HWND window) {
           char text[64] = "";
           GetWindowTextA(window, text, sizeof text);
           caption = text;
           shown = IsWindowVisible(GetDlgItem(window, IDC_REPORT_LIST_PRINTER));
           for (int id = IDC_REPORT_LIST_PRINTER; id <= IDC_REPORT_LIST_DESIGN; ++id)
             if (IsDlgButtonChecked(window, id) == BST_CHECKED) checked = id;
           for (int op = btr::kOpGetFirst; table->Get(op, nullptr) == 0; op = btr::kOpGetNext)
             rows.push_back(dialog.GetRowText());
           // The display choice and then OK.
           CheckRadioButton(window, IDC_REPORT_LIST_PRINTER, IDC_REPORT_LIST_DESIGN, IDC_REPORT_LIST_DISPLAY);
           Click(window, IDOK);
         }}};
    InputScript script(steps);
    const int answer = RunScripted(script, [&] { return dialog.Execute(); });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(caption, "Print Report");
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "\tCustomer Envelopes\tEnvelope Report\t", "\tCustomer List of One State\tReport\t",
                        "\tCustomer Mailing Labels\tLabel Report\t", "\tCustomer Phone List\tReport\t",
                        "\tCustomers by State\tReport\t"}));
    EXPECT_EQ(shown, c.checked != 0) << c.word;
    EXPECT_EQ(checked, c.checked) << c.word;
    EXPECT_EQ(selection.action, c.word < 0 ? c.word : 2) << c.word;
  }
  app_->Reports()->SetReportOrder(0);
}

// A stored type without a name showed as "Report"; OK with no row chosen
// beeped and tried to position the table on nothing. Now the type shows
// its number, and OK without a row leaves the dialog as it is.
TEST_F(ReportCommandsTest, TheListNumbersOddTypesAndIgnoresOkWithoutARow) {
  OpenSample();
  BtrieveTable* table = app_->Reports()->GetReportTable();
  ASSERT_EQ(0, table->Get(btr::kOpGetFirst, nullptr));
  table->FindField(string("REPTYPE"))->SetLong(9);
  ASSERT_EQ(0, table->Update(nullptr));
  {
    ReportListDialog dialog(Frame(), IDD_REPORT_LIST, table, nullptr, nullptr);
    std::string row;
    InputScript script;
    script.OnWindow("Open Report", [&](HWND d) {
      ASSERT_EQ(0, table->Get(btr::kOpGetFirst, nullptr));
      row = dialog.GetRowText();
      ClickControl(GetDlgItem(d, IDCANCEL));
    });
    script.Start();
    EXPECT_EQ(IDCANCEL, dialog.Execute());
    script.Stop();
    EXPECT_NE(row.find("\t9\t"), std::string::npos) << row;
  }
  // Every report gone: the list has no row to choose.
  while (table->Get(btr::kOpGetFirst, nullptr) == 0) ASSERT_EQ(0, table->Delete());
  ReportSelection selection;
  selection.action = 2;
  ReportListDialog dialog(Frame(), IDD_REPORT_LIST, table, nullptr, &selection);
  bool openAfterOk = false;
  InputScript script;
  script.OnWindow("Open Report", [&](HWND d) {
    ClickControl(GetDlgItem(d, IDC_REPORT_LIST_DESIGN));
    ClickControl(GetDlgItem(d, IDOK));
    PumpUntil([] { return false; }, 300);
    openAfterOk = IsWindow(d) && IsWindowVisible(d);
    ClickControl(GetDlgItem(d, IDCANCEL));
  });
  script.Start();
  EXPECT_EQ(IDCANCEL, dialog.Execute());
  script.Stop();
  EXPECT_TRUE(openAfterOk);
  EXPECT_EQ(selection.action, 2) << "the action word is set only by an OK that chose a report";
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ReportCommandsTest, AStyleExportedAndImportedIntoANewDatabaseIsEqual) {
  OpenSample();
  ReportManager* reports = app_->Reports();
  LabelStyle style;
  uint8_t old[LabelStyle::kOldLayoutSize] = {};
  std::strcpy(reinterpret_cast<char*>(old), "Test Sheet 3x10");
  old[50] = 3;
  old[52] = 10;
  style.FromOldLayout(old);
  reports->DeleteStyle("Test Sheet 3x10");
  reports->DeleteStyle("Test Envelope");
  TakeNotices();
  ASSERT_EQ(1, reports->SaveStyle(&style, 1));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{"_STYLES 1 1"});
  // An envelope style, which the export of label styles leaves out.
  EnvelopeStyle envelope;
  envelope.SetName("Test Envelope");
  ASSERT_EQ(1, reports->SaveStyle(&envelope, 1));
  EXPECT_EQ(-1, reports->FilterStyles(-1, -1)) << "nothing to filter";
  EXPECT_EQ(0, reports->SaveStyle(&style, 1)) << "a new style with a name in use";
  EXPECT_TRUE(
      Shown("The report ID \"Test Sheet 3x10\" is already in use.  Please change the ID for this report."));
  const std::string file = WindowsPathOf("labels.sty");
  ASSERT_EQ(1, reports->ExportStyles(file.c_str(), kStyleLabel, -1));
  const std::string bytes = ReadText(HostPathOf("labels.sty"));
  std::vector<StyleFileEntry> entries;
  ASSERT_EQ(0, ReadStyleFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), entries));
  std::vector<std::string> exported;
  for (const StyleFileEntry& entry : entries) exported.push_back(entry.header.name);
  EXPECT_NE(std::find(exported.begin(), exported.end(), "Test Sheet 3x10"), exported.end());
  EXPECT_EQ(std::find(exported.begin(), exported.end(), "Test Envelope"), exported.end());
  for (const StyleFileEntry& entry : entries) EXPECT_EQ(entry.header.tag, "LABEL");
  // Deleting asks nothing and announces nothing.
  boxes_.clear();
  TakeNotices();
  EXPECT_EQ(0, reports->DeleteStyle("Test Envelope"));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(TakeNotices().empty());

  // The other database shares the program directory's style table, so the
  // style is removed there before the import brings it back.
  const std::string other = MakeDatabase("OTHER", "Other");
  boxAnswer_ = IDYES;
  ASSERT_TRUE(Frame()->CloseDatabase(false));
  boxes_.clear();
  ASSERT_NE(nullptr, Frame()->OpenDatabaseAt(other.c_str(), false));
  EXPECT_EQ(0, reports->DeleteStyle("Test Sheet 3x10"));
  EXPECT_EQ(nullptr, reports->LoadStyle("Test Sheet 3x10"));
  ASSERT_EQ(1, reports->ImportStyles(file.c_str()));
  std::unique_ptr<ReportStyle> back = reports->LoadStyle("Test Sheet 3x10");
  ASSERT_NE(nullptr, back);
  EXPECT_TRUE(back->IsEqual(style));
  EXPECT_EQ(StyleBody(*back), StyleBody(style));

  // A file that is no style file is refused by name; nothing is stored.
  WriteText(HostPathOf("notes.txt"), "just some text that is long enough for a header, really");
  boxes_.clear();
  EXPECT_EQ(0, reports->ImportStyles(WindowsPathOf("notes.txt").c_str()));
  EXPECT_TRUE(Shown("The file " + WindowsPathOf("notes.txt") + " is not a report style file."));
  reports->DeleteStyle("Test Sheet 3x10");
}

}  // namespace
