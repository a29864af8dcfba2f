// The report editor's Fonts, Data View and Edit Report Startup Dialog
// commands on the sample's reports, chosen from the Report menu with real
// clicks and keys: what each dialog offers, and what the report then shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reportdesign/editor/RepEditWnd.h"
#include "reportdesign/texteditor/EditWin.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"
#include "shell/FMgrMain.h"
#include "tests/reports/JobText.h"
#include "tests/reports/TestPrinter.h"
#include "tests/services/InputScript.h"
#include "tests/services/ListBoxRows.h"
#include "tests/services/RealInput.h"
#include "tests/shell/ReportDesignFixture.h"
#include "tests/shell/ReportDesignSteps.h"
#include "tests/shell/ScreenShot.h"

namespace {

int PaneHeight(RepEditWnd* editor, int index) {
  RECT rect;
  GetWindowRect(editor->Editors()[static_cast<size_t>(index)]->Handle(), &rect);
  return rect.bottom - rect.top;
}

int ElementIndex(const Report& report, const std::string& name) {
  for (int i = 0; i < report.GetElementCount(); ++i)
    if (report.ElementAt(i)->def.Name() == name) return i;
  return -1;
}

std::string JobPages() {
  const std::string job = TestPrinter::LastJob();
  std::string text;
  for (int page = 1, pages = std::atoi(Dsc(job, "%%Pages:").c_str()); page <= pages; ++page)
    text += PageText(TestPrinter::JobFile(), page) + "\n";
  return text;
}

class ReportEditorCommandsTest : public ReportDesignTest {
 protected:
  void Print() {
    TestPrinter::ClearJob();
    RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_PRINT_REPORT_AGAIN); }, {},
             [] { return !TestPrinter::LastJob().empty(); });
  }
};

// Fonts: the detail line's own 14 points make its pane taller, the report
// is changed, and Cancel changes nothing.
TEST_F(ReportEditorCommandsTest, FontsGiveAnElementItsOwnSize) {
  RepEditWnd* editor = DesignStored("CUSTLIST");
  ASSERT_NE(nullptr, editor);
  Report* report = editor->GetReport();
  const int detail = ElementIndex(*report, "Detail");
  ASSERT_GE(detail, 0);
  const int before = PaneHeight(editor, detail);
  for (int button : {IDCANCEL, IDOK}) {
    std::vector<std::string> roles;
    bool answered = false;
    RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_FONTS); },
             {{IDC_FONTS_SIZE,
               [&](HWND dialog) {
                 roles = ListBoxRows(dialog, IDC_FONTS_ROLES);
                 HWND list = GetDlgItem(dialog, IDC_FONTS_ROLES);
                 ClickRow(list, RowWith(list, "Detail"));
               }},
              {IDC_FONTS_SIZE,
               [](HWND dialog) {
                 if (IsDlgButtonChecked(dialog, IDC_FONTS_USE_DEFAULT))
                   ClickItem(dialog, IDC_FONTS_USE_DEFAULT);
                 TypeOver(dialog, IDC_FONTS_SIZE, "14");
               },
               [](HWND dialog) {
                 HWND list = GetDlgItem(dialog, IDC_FONTS_ROLES);
                 return SendMessageA(list, LB_GETCURSEL, 0, 0) == RowWith(list, "Detail");
               }},
              {IDC_FONTS_SIZE,
               [button, &answered](HWND dialog) {
                 KeepScreen("report-editor-fonts.png");
                 ClickItem(dialog, button);
                 answered = true;
               },
               [](HWND dialog) { return ItemText(dialog, IDC_FONTS_SIZE) == "14"; }}},
             [&] { return answered; });
    ASSERT_FALSE(roles.empty());
    EXPECT_NE(roles.front().find("Default Report Font"), std::string::npos) << roles.front();
    EXPECT_EQ(roles.size(), static_cast<size_t>(report->GetElementCount() + 1));
    if (button == IDCANCEL) {
      EXPECT_EQ(report->modified, 0);
      EXPECT_EQ(PaneHeight(editor, detail), before);
    }
  }
  EXPECT_EQ(report->ElementAt(detail)->def.Font().points, 14);
  EXPECT_EQ(report->ElementAt(detail)->def.UseReportFont(), 0);
  EXPECT_EQ(report->modified, 1);
  EXPECT_GT(PaneHeight(editor, detail), before);
  boxAnswer_ = IDNO;
  CloseEditor();
}

// Data View from the Report menu: no table links are offered; a computed
// field made with New Field goes into the title with Ins and prints.
TEST_F(ReportEditorCommandsTest, DataViewMakesAComputedFieldThatInsertFieldPrints) {
  ASSERT_TRUE(TestPrinter::Install());
  RepEditWnd* editor = DesignStored("CUSTLIST");
  ASSERT_NE(nullptr, editor);
  Report* report = editor->GetReport();
  bool links = true;
  bool newField = false;
  bool insertField = true;
  RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_REPORT_DATA_VIEW); },
           {{IDC_VIEW_SELECTED_ONLY,
             [&](HWND dialog) {
               links = IsWindowVisible(GetDlgItem(dialog, IDC_VIEW_LINKS));
               newField = IsWindowVisible(GetDlgItem(dialog, IDC_VIEW_NEW_FIELD));
               insertField = IsWindowVisible(GetDlgItem(dialog, IDC_VIEW_INSERT_FIELD));
               HWND tree = GetDlgItem(dialog, IDC_VIEW_TREE);
               ClickRow(tree, RowWith(tree, "Report Fields"));
               ClickItem(dialog, IDC_VIEW_NEW_FIELD);
               PressKey(VK_DOWN);  // "Computed Field", the first
               PressKey(VK_RETURN);
             }},
            {IDC_COMPUTED_EXPRESSION,
             [](HWND dialog) {
               ClickItem(dialog, IDC_COMPUTED_NAME);
               TypeText("PREPARED");
               ChooseInCombo(dialog, IDC_COMPUTED_TYPE, "Character");
               TypeOver(dialog, IDC_COMPUTED_SIZE, "24");
               ClickItem(dialog, IDC_COMPUTED_EXPRESSION);
               TypeText("Prepared for Sales");
             }},
            {IDC_COMPUTED_EXPRESSION,
             [](HWND dialog) {
               KeepScreen("report-editor-computed-field.png");
               ClickItem(dialog, IDOK);
             },
             [](HWND dialog) { return ItemText(dialog, IDC_COMPUTED_EXPRESSION) == "Prepared for Sales"; }},
            {IDC_VIEW_SELECTED_ONLY, [](HWND dialog) { ClickItem(dialog, IDOK); },
             [](HWND dialog) { return IsWindowEnabled(dialog) != FALSE; }}},
           [&] { return report->GetDataView().FindField(string("PREPARED")) >= 0; });
  EXPECT_FALSE(links);
  EXPECT_TRUE(newField);
  EXPECT_FALSE(insertField);
  ASSERT_GE(report->GetDataView().FindField(string("PREPARED")), 0);
  EXPECT_EQ(report->modified, 1);

  // Into the title's pane, after its text.
  RECT title;
  GetWindowRect(editor->Editors()[0]->Handle(), &title);
  ASSERT_TRUE(MakeForeground(Frame()->Handle()));
  ClickAt({(title.left + title.right) / 2, (title.top + title.bottom) / 2});
  PumpInput();
  ASSERT_EQ(editor->Current(), 0);
  PressKey(VK_END, {VK_CONTROL});
  PressKey(VK_RETURN);
  PumpInput();
  ASSERT_NO_FATAL_FAILURE(InsertField(editor, "PREPARED"));
  KeepScreen("report-editor-inserted-field.png");
  Print();
  const std::string printed = JobPages();
  EXPECT_NE(printed.find("Prepared for Sales"), std::string::npos) << printed;
  boxAnswer_ = IDNO;
  CloseEditor();
}

// Edit Report Startup Dialog shows the report's own dialog under the
// report's name, with the author's State box; its Cancel changes nothing.
// A report without a start-up dialog shows none.
TEST_F(ReportEditorCommandsTest, EditStartupDialogShowsTheReportsOwnDialog) {
  RepEditWnd* editor = DesignStored("CUSTST");
  ASSERT_NE(nullptr, editor);
  Report* report = editor->GetReport();
  const std::vector<uint8_t> design = report->StartupDesign();
  std::vector<std::string> texts;
  bool stateBox = false;
  std::string caption;
  RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_EDIT_STARTUP_DIALOG); },
           {{IDC_STARTUP_PRINTER,
             [&](HWND dialog) {
               char text[80] = "";
               GetWindowTextA(dialog, text, sizeof text);
               caption = text;
               HWND cancel = nullptr;
               for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                 if (!IsWindowVisible(child)) continue;
                 char kind[32] = "";
                 GetClassNameA(child, kind, sizeof kind);
                 GetWindowTextA(child, text, sizeof text);
                 // The author's box is the one enabled combo box: the
                 // fixed Paper Source is shown disabled in design mode.
                 if (lstrcmpiA(kind, "ComboBox") == 0 && IsWindowEnabled(child)) stateBox = true;
                 if (std::string(text) == "Cancel") cancel = child;
                 if (*text) texts.push_back(text);
               }
               KeepScreen("report-editor-startup-dialog.png");
               ASSERT_NE(nullptr, cancel);
               ClickControl(cancel);
             }}},
           [&] { return !caption.empty(); });
  EXPECT_EQ(caption, "Customer List of One State");
  EXPECT_TRUE(stateBox) << ::testing::PrintToString(texts);
  EXPECT_EQ(report->StartupDesign(), design);
  EXPECT_EQ(report->modified, 0);
  CloseEditor();
  ASSERT_TRUE(Editors().empty());

  editor = DesignStored("CUSTLIST");
  ASSERT_NE(nullptr, editor);
  SendMessageA(editor->Handle(), WM_COMMAND, CM_EDIT_STARTUP_DIALOG, 0);
  Pump();
  EXPECT_TRUE(IsWindowEnabled(Frame()->Handle())) << "no dialog holds the frame";
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(editor->GetReport()->modified, 0);
  CloseEditor();
}

}  // namespace
