// A quick column report made on a copy of the sample as a person makes it,
// every step pressed and clicked through the input queue: New, Quick Report
// Setup, the Data View with a sort that breaks on the state and a counter
// of the credit per state, Report Columns; a region for the state totals
// from the Regions dialog and an element in it from the Elements dialog,
// whose text takes the state and the counter by Insert Field. The report is
// saved, closed, opened again from the File menu's Design Report, printed
// and sent to a text file: the totals printed and written are the table's.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/fields/Field.h"
#include "db/tables/BtrieveTable.h"
#include "platform/btrieve/BtrCall.h"
#include "reportdesign/editor/RepEditWnd.h"
#include "reportdesign/texteditor/EditWin.h"
#include "reports/model/Report.h"
#include "reports/model/ReportManager.h"
#include "resources/ResourceIds.h"
#include "services/windows/TvMDIChild.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "tests/base/TempDir.h"
#include "tests/reports/JobText.h"
#include "tests/reports/TestPrinter.h"
#include "tests/services/RealInput.h"
#include "tests/shell/ReportDesignFixture.h"
#include "tests/shell/ReportDesignSteps.h"
#include "tests/shell/ScreenShot.h"

namespace {

constexpr char kReportId[] = "CREDST";
constexpr char kReportName[] = "Customer Credit by State";
// The sort dialog's column of break boxes.
constexpr int kBreakColumn = 1;

std::string Amount(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

bool Enabled(HWND dialog) { return IsWindowEnabled(dialog) != FALSE; }

std::string FileText(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

class ColumnReportTest : public ReportDesignTest {
 protected:
  // The credit of the sample's customers by state, read from the table.
  std::map<std::string, double> CreditByState(int* count) {
    std::map<std::string, double> credit;
    *count = 0;
    BtrieveTable customers(openDatabase, "CUSTOMER");
    EXPECT_EQ(0, customers.Open(-2));
    for (int op = btr::kOpGetFirst; customers.Get(op, nullptr) == 0; op = btr::kOpGetNext) {
      char state[8] = "";
      char amount[32] = "";
      customers.FindField(string("STATE"))->GetText(state, sizeof state);
      customers.FindField(string("CREDIT"))->GetText(amount, sizeof amount);
      credit[state] += std::atof(amount);
      ++*count;
    }
    customers.Close();
    return credit;
  }

  // Shift+F9 and the new report, first by description, in the chooser.
  RepEditWnd* DesignTheNewReport() {
    DialogStep first = {IDC_REPORT_LIST, [](HWND) {
                          PressKey(VK_HOME);
                          PressKey(VK_RETURN);
                        }};
    RunInput([] { PressKey(VK_F9, {VK_SHIFT}); }, {first}, [&] { return !Editors().empty(); });
    return Editors().empty() ? nullptr : Editors().front();
  }
};

// The steps of New: the quick set-up, the data view with its sort and
// counter, and three columns.
std::vector<DialogStep> NewColumnReportSteps() {
  // Each column once the one before it stands in the chosen list.
  auto column = [](const char* name, int before) {
    return DialogStep{IDC_COLUMNS_DATA_VIEW,
                      [name](HWND dialog) {
                        HWND available = GetDlgItem(dialog, 1000);
                        ArrowToRow(available, FieldRow(available, name));
                        ClickItem(dialog, 130);  // "< &Add"
                      },
                      [before](HWND dialog) { return RowCount(dialog, 1001) == before; }};
  };
  auto enabled = [](HWND dialog) { return IsWindowEnabled(dialog) != FALSE; };
  return {
      {IDC_NEW_OBJECT_LIST,
       [](HWND dialog) {
         ArrowToRow(GetDlgItem(dialog, IDC_NEW_OBJECT_LIST),
                    RowWith(GetDlgItem(dialog, IDC_NEW_OBJECT_LIST), "Report (Quick Setup)"));
         PressKey(VK_RETURN);
       }},
      {IDC_QUICK_TITLE,
       [](HWND dialog) {
         ClickItem(dialog, IDC_QUICK_TITLE);
         TypeText("Credit by State");
         ClickItem(dialog, IDC_QUICK_DATE);
         ClickItem(dialog, IDC_QUICK_PAGE);
         ClickItem(dialog, IDC_QUICK_NAME);
         TypeText(kReportName);
         ClickItem(dialog, IDC_QUICK_ID);
         TypeText("credst");
         PressKey(VK_RETURN);
       }},
      // The primary table drops down by itself for a view without one.
      {IDC_VIEW_SELECTED_ONLY,
       [](HWND dialog) {
         ChooseInCombo(dialog, IDC_VIEW_PRIMARY, "CUSTOMER");
         ClickItem(dialog, IDC_VIEW_SELECT_ALL);
         ClickItem(dialog, IDC_VIEW_SORT);
       }},
      {IDC_SORT_BREAK_LABEL,
       [](HWND dialog) {
         HWND indexes = GetDlgItem(dialog, IDC_SORT_INDEXES);
         ClickRow(indexes, RowWith(indexes, "by State and City"));
       }},
      {IDC_SORT_BREAK_LABEL, [](HWND dialog) { ClickGadget(GetDlgItem(dialog, 1001), 0, kBreakColumn); },
       [](HWND dialog) { return FieldRow(GetDlgItem(dialog, 1001), "STATE") == 0; }},
      {IDC_SORT_BREAK_LABEL,
       [](HWND dialog) {
         KeepScreen("column-report-sort.png");
         ClickItem(dialog, IDOK);
       },
       [](HWND dialog) { return GadgetChecked(GetDlgItem(dialog, 1001), 0, kBreakColumn); }},
      // New Field, for the report fields of the view.
      {IDC_VIEW_SELECTED_ONLY,
       [](HWND dialog) {
         HWND tree = GetDlgItem(dialog, IDC_VIEW_TREE);
         ClickRow(tree, RowWith(tree, "Report Fields"));
         ClickItem(dialog, IDC_VIEW_NEW_FIELD);
         PressKey(VK_UP);  // "Counter Field", the last
         PressKey(VK_RETURN);
       },
       enabled},
      {IDC_COUNTER_EVENT,
       [](HWND dialog) {
         ClickItem(dialog, IDC_COUNTER_NAME);
         TypeText("STATECRD");
         ChooseInCombo(dialog, IDC_COUNTER_COUNTED, "CREDIT");
         ChooseInCombo(dialog, IDC_COUNTER_EVENT, "Break Header: STATE");
         ClickItem(dialog, IDC_COUNTER_SUM);
       }},
      {IDC_COUNTER_EVENT,
       [](HWND dialog) {
         KeepScreen("column-report-counter.png");
         ClickItem(dialog, IDOK);
       },
       [](HWND dialog) {
         return IsDlgButtonChecked(dialog, IDC_COUNTER_SUM) &&
                ComboText(dialog, IDC_COUNTER_EVENT).rfind("Break Header", 0) == 0;
       }},
      {IDC_VIEW_SELECTED_ONLY,
       [](HWND dialog) {
         KeepScreen("column-report-data-view.png");
         ClickItem(dialog, IDOK);
       },
       enabled},
      column("STATE", 0),
      column("NAME", 1),
      column("CREDIT", 2),
      {IDC_COLUMNS_DATA_VIEW,
       [](HWND dialog) {
         KeepScreen("column-report-columns.png");
         ClickItem(dialog, IDOK);
       },
       [](HWND dialog) { return RowCount(dialog, 1001) == 3; }},
  };
}

TEST_F(ColumnReportTest, ANewColumnReportWithStateTotalsIsSavedReopenedPrintedAndSentToAFile) {
  ASSERT_TRUE(TestPrinter::Install());
  int customers = 0;
  const std::map<std::string, double> credit = CreditByState(&customers);
  ASSERT_GT(credit.size(), 1u);

  // File New, "Report (Quick Setup)".
  RunInput([] { PressKey(VK_F2, {VK_SHIFT}); }, NewColumnReportSteps(), [&] { return !Editors().empty(); });
  ASSERT_EQ(Editors().size(), 1u);
  RepEditWnd* editor = Editors().front();
  Report* report = editor->GetReport();
  char caption[80] = "";
  GetWindowTextA(editor->Host()->Handle(), caption, sizeof caption);
  EXPECT_EQ(std::string(caption), std::string("Report: ") + kReportName);
  EXPECT_EQ(report->settings.Id(), kReportId);
  ASSERT_EQ(report->GetElementCount(), 4);
  EXPECT_EQ(report->ElementAt(1)->GetText(), "STATE\tNAME\tCREDIT");
  std::vector<std::string> columns;
  for (const FieldRef& ref : report->ElementAt(2)->FieldRefs()) columns.push_back(ref.name);
  EXPECT_EQ(columns, (std::vector<std::string>{"STATE", "NAME", "CREDIT"}));
  EXPECT_EQ(report->CommonTabs().size(), 2u);
  EXPECT_STREQ(report->GetDataView().GetBreakList().CStr(), "STATE");
  EXPECT_GE(report->GetDataView().FindField(string("STATECRD")), 0);
  ASSERT_EQ(editor->Editors().size(), 4u);

  // Report Regions: a region of 1.5 inches for the totals, inserted before
  // the page footer and standing 0.4 inches above the bottom margin, with a
  // thin line on top.
  RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_REPORT_REGIONS); },
           {{IDC_ITEMS_CLOSE,
             [](HWND dialog) {
               HWND list = GetDlgItem(dialog, IDC_ITEMS_LIST);
               ClickRow(list, RowWith(list, "Page Footer"));
               ClickItem(dialog, IDC_ITEMS_INSERT);
             }},
            {IDC_REGION_HEIGHT_MODE,
             [](HWND dialog) {
               ClickItem(dialog, IDC_REGION_NAME);
               TypeText("State Totals");
               ChooseInCombo(dialog, IDC_REGION_HEIGHT_MODE, "Fixed height");
               TypeOver(dialog, IDC_REGION_HEIGHT, "1.500");
               ClickItem(dialog, IDC_REGION_FROM_BOTTOM);
               TypeOver(dialog, IDC_REGION_VERTICAL_OFFSET, "0.400");
               ClickItem(dialog, IDC_REGION_BORDER_TOP);
               ChooseInCombo(dialog, IDC_REGION_BORDER_STYLE, "Thin");
             }},
            {IDC_REGION_HEIGHT_MODE,
             [](HWND dialog) {
               KeepScreen("column-report-region.png");
               ClickItem(dialog, IDOK);
             },
             [](HWND dialog) { return ComboText(dialog, IDC_REGION_BORDER_STYLE) == "Thin"; }},
            {IDC_ITEMS_CLOSE, [](HWND dialog) { ClickItem(dialog, IDC_ITEMS_CLOSE); }, Enabled}},
           [&] { return report->GetRegionCount() == 4; });
  ASSERT_EQ(report->GetRegionCount(), 4);
  const RegionPlacement* totals = report->RegionAt(2);
  EXPECT_EQ(totals->def.Name(), "State Totals");
  EXPECT_EQ(totals->def.HeightMode(), kRegionFixed);
  EXPECT_EQ(totals->def.Height(), 1500);
  EXPECT_EQ(totals->def.VerticalFrom(), kRegionFromBottom);
  EXPECT_EQ(totals->def.VerticalOffset(), 400);
  EXPECT_EQ(totals->def.BorderSides(), kBorderTop);
  EXPECT_EQ(report->RegionAt(3)->def.Name(), "Page Footer");

  // Report Elements: Add, an element that prints after each state in the
  // new region.
  RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_REPORT_ELEMENTS); },
           {{IDC_ITEMS_CLOSE, [](HWND dialog) { ClickItem(dialog, IDC_ITEMS_ADD); }},
            {IDC_ELEMENT_TRIGGER,
             [](HWND dialog) {
               ClickItem(dialog, IDC_ELEMENT_NAME);
               TypeText("State Total");
               ChooseInCombo(dialog, IDC_ELEMENT_TRIGGER, "Break Footer: STATE");
               ChooseInCombo(dialog, IDC_ELEMENT_REGION, "State Totals");
             }},
            {IDC_ELEMENT_TRIGGER,
             [](HWND dialog) {
               KeepScreen("column-report-element.png");
               ClickItem(dialog, IDOK);
             },
             [](HWND dialog) { return ComboText(dialog, IDC_ELEMENT_REGION) == "State Totals"; }},
            {IDC_ITEMS_CLOSE, [](HWND dialog) { ClickItem(dialog, IDC_ITEMS_CLOSE); }, Enabled}},
           [&] { return report->GetElementCount() == 5; });
  ASSERT_EQ(report->GetElementCount(), 5);
  ReportElement* total = report->ElementAt(4);
  EXPECT_EQ(total->def.Name(), "State Total");
  EXPECT_EQ(total->def.RegionId(), totals->def.Id());
  ASSERT_EQ(editor->Editors().size(), 5u);

  // Its text typed into its pane, the state and the counter inserted with
  // Ins from Report Fields.
  RECT pane;
  GetWindowRect(editor->Editors()[4]->Handle(), &pane);
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  ClickAt({(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2});
  PumpInput();
  ASSERT_EQ(editor->Current(), 4);
  TypeText("Total for ");
  PumpInput();
  ASSERT_NO_FATAL_FAILURE(InsertField(editor, "STATE"));
  TypeText(": ");
  PumpInput();
  ASSERT_NO_FATAL_FAILURE(InsertField(editor, "STATECRD"));
  std::vector<std::string> refs;
  for (const FieldRef& ref : total->FieldRefs()) refs.push_back(ref.name);
  EXPECT_EQ(refs, (std::vector<std::string>{"STATE", "STATECRD"}));
  KeepScreen("column-report-edit-view.png");

  // F4 saves it into _REPORTS; F3 closes it without a question.
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  PressKey(VK_F4);
  PumpInput();
  Pump();
  EXPECT_EQ(report->modified, 0);
  boxes_.clear();
  CloseEditor();
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  ASSERT_TRUE(Editors().empty());

  // Opened again from Design Report: as it was made.
  editor = DesignTheNewReport();
  ASSERT_NE(nullptr, editor);
  report = editor->GetReport();
  EXPECT_EQ(report->settings.Id(), kReportId);
  ASSERT_EQ(report->GetElementCount(), 5);
  EXPECT_EQ(report->ElementAt(4)->def.Name(), "State Total");
  EXPECT_EQ(report->GetRegionCount(), 4);

  // Printed from the editor's Report menu: a total for each state, the
  // table's.
  TestPrinter::ClearJob();
  RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_PRINT_REPORT_AGAIN); }, {},
           [] { return !TestPrinter::LastJob().empty(); });
  const std::string job = TestPrinter::LastJob();
  ASSERT_FALSE(job.empty());
  const int pages = std::atoi(Dsc(job, "%%Pages:").c_str());
  ASSERT_GE(pages, 1);
  std::string printed;
  for (int page = 1; page <= pages; ++page) printed += PageText(TestPrinter::JobFile(), page) + "\n";
  EXPECT_NE(printed.find("Credit by State"), std::string::npos) << printed;
  for (const auto& [state, sum] : credit)
    EXPECT_NE(printed.find("Total for " + state + ": " + Amount(sum)), std::string::npos)
        << state << " " << Amount(sum) << "\n"
        << printed;
  RunCommand(
      "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=png16m -r60 -dFirstPage=1 -dLastPage=1 -sOutputFile='" +
      std::string(TAVRIN_SCREENSHOT_DIR) + "/column-report-page1.png' '" + TestPrinter::JobFile() +
      "' 2>/dev/null");
  CloseEditor();

  // Sent to a text file from the File menu: a line a state, in order.
  const std::string out = HostPathOf("credit.txt");
  RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_REPORT_TO_FILE); },
           {{IDC_REPORT_LIST,
             [](HWND) {
               PressKey(VK_HOME);
               PressKey(VK_RETURN);
             }},
            {IDC_SEND_FILE_NAME,
             [this](HWND dialog) {
               TypeOver(dialog, IDC_SEND_FILE_NAME, WindowsPathOf("credit.txt"));
               if (IsDlgButtonChecked(dialog, IDC_SEND_FILL_TABS)) ClickItem(dialog, IDC_SEND_FILL_TABS);
               ClickItem(dialog, IDOK);
             }}},
           [&] {
             HWND running = FindWindowExA(Frame()->MdiClientHandle(), nullptr, "WProcess", nullptr);
             return !running &&
                    FileText(out).find("Total for " + credit.rbegin()->first) != std::string::npos;
           });
  const std::string text = FileText(out);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  std::vector<std::string> totalLines;
  for (const std::string& line : lines)
    if (line.rfind("Total for ", 0) == 0) totalLines.push_back(line);
  std::vector<std::string> expected;
  for (const auto& [state, sum] : credit) expected.push_back("Total for " + state + ": " + Amount(sum));
  EXPECT_EQ(totalLines, expected) << text;
  // And a detail line a customer: state, name and credit between tabs.
  int details = 0;
  for (const std::string& line : lines)
    if (line.size() > 3 && line[2] == '\t' && credit.count(line.substr(0, 2))) ++details;
  EXPECT_EQ(details, customers) << text;
}

}  // namespace
