// The report editor's Fonts, Data View and Edit Report Startup Dialog
// commands on the sample's reports, chosen from the Report menu with real
// clicks and keys: what each dialog offers, and what the report then shows;
// the start-up dialog's design popup, and the frame its controls keep to.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "forms/controls/FormComboBox.h"
#include "forms/controls/FormControl.h"
#include "forms/startup/ReportStartupDialog.h"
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
#include "tests/services/ScreenImage.h"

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

// The popup menu on the screen, or null.
HWND PopupShown() {
  HWND popup = FindWindowA("#32768", nullptr);
  return popup && IsWindowVisible(popup) ? popup : nullptr;
}

struct MenuEntry {
  std::string text;
  bool greyed;
  bool operator==(const MenuEntry& other) const { return text == other.text && greyed == other.greyed; }
};

void PrintTo(const MenuEntry& entry, std::ostream* out) {
  *out << '"' << entry.text << '"' << (entry.greyed ? " (greyed)" : "");
}

// The entries of the popup on the screen, separators left out.
std::vector<MenuEntry> PopupEntries() {
  std::vector<MenuEntry> entries;
  HWND popup = PopupShown();
  HMENU menu = popup ? reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)) : nullptr;
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) continue;
    char text[80] = "";
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    entries.push_back({text, (state & MF_GRAYED) != 0});
  }
  return entries;
}

ReportStartupDialog* StartupOf(HWND dialog) {
  return dynamic_cast<ReportStartupDialog*>(owl::Window::FromHandle(dialog));
}

POINT OnScreen(HWND window, POINT client) {
  ClientToScreen(window, &client);
  return client;
}

// The author's area of the dialog, and a point of it clear of controls:
// near its bottom left corner.
RECT AuthorArea(HWND dialog) { return StartupOf(dialog)->GetDesignArea(); }
POINT ClearOfControls(HWND dialog) {
  const RECT area = AuthorArea(dialog);
  return {area.left + 10, area.bottom - 6};
}

// The window rectangle of the dialog's first own control, in its client
// coordinates.
RECT FirstControlRect(HWND dialog) {
  const std::vector<FormControl*>& controls = StartupOf(dialog)->Controls();
  return controls.empty() ? RECT{} : RectIn(controls.front()->Handle());
}

// The design popup, by a right click at a clear point of the author's
// area. The popup opens with its corner under the pointer, where the
// button's release picks no entry.
void RightClick(HWND dialog) { RightClickAt(OnScreen(dialog, ClearOfControls(dialog))); }

// The steps strictly in turn: a step that pumps messages would otherwise
// let the script's timer start the next one inside it.
std::vector<DialogStep> InTurn(std::vector<DialogStep> steps) {
  auto ended = std::make_shared<size_t>(0);
  for (size_t i = 0; i < steps.size(); ++i) {
    DialogStep& step = steps[i];
    auto ready = step.ready;
    auto act = step.act;
    step.ready = [ended, i, ready](HWND window) { return *ended == i && (!ready || ready(window)); };
    step.act = [ended, act](HWND window) {
      act(window);
      ++*ended;
    };
  }
  return steps;
}

bool CursorIs(LPCSTR shape) {
  CURSORINFO info = {};
  info.cbSize = sizeof info;
  return GetCursorInfo(&info) && info.hCursor == LoadCursorA(nullptr, shape);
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

// The start-up dialog's design popup, under the right button, as the screen
// shows it: its undo entry, Data View, the new controls, Set Tab Order and
// Run Diagnostics. Run Diagnostics finds the dialog's State box sound (its
// field is the dialog's own prompt, in no table of the dictionary), and
// Data View lists the report's prompt; its OK makes the view again and
// takes the design history with it.
TEST_F(ReportEditorCommandsTest, TheStartupDesignPopupRunsDiagnosticsAndDataView) {
  RepEditWnd* editor = DesignStored("CUSTST");
  ASSERT_NE(nullptr, editor);
  Report* report = editor->GetReport();
  const std::vector<uint8_t> design = report->StartupDesign();
  std::vector<MenuEntry> first;
  std::vector<MenuEntry> last;
  std::string diagnostics;
  HWND diagnosticsWindow = nullptr;
  bool wantedListed = false;
  bool sortShown = true;
  int boxesAfter = -1;
  auto popupUp = [](HWND) { return PopupShown() != nullptr; };
  auto popupGone = [](HWND dialog) { return !PopupShown() && IsWindowEnabled(dialog); };
  const std::vector<DialogStep> steps = {
      {kStartupDesignOk,
       [&](HWND dialog) {
         // A move of the State box, which the undo entry then offers.
         const POINT from = OnScreen(dialog, Middle(FirstControlRect(dialog)));
         MouseAt(from, 0);
         MouseAt(from, MOUSEEVENTF_LEFTDOWN);
         PumpInput();
         MouseAt(POINT{from.x, from.y + 8}, 0);
         PumpInput();
         MouseAt(POINT{from.x, from.y + 8}, MOUSEEVENTF_LEFTUP);
         PumpInput();
         RightClick(dialog);
       }},
      {kStartupDesignOk,
       [&](HWND dialog) {
         first = PopupEntries();
         KeepScreen("startup-design-popup.png");
         // Up from the top goes round to the last entry.
         PressKey(VK_UP);
         PressKey(VK_RETURN);
       },
       popupUp},
      {IDC_DIAG_REPORT,
       [&](HWND window) {
         diagnosticsWindow = window;
         char text[4096] = "";
         GetDlgItemTextA(window, IDC_DIAG_REPORT, text, sizeof text);
         diagnostics = text;
         KeepScreen("startup-design-diagnostics.png");
         ClickItem(window, IDOK);
       }},
      {kStartupDesignOk,
       [&](HWND dialog) {
         MakeForeground(dialog);
         RightClick(dialog);
       },
       [&](HWND dialog) { return !IsWindow(diagnosticsWindow) && IsWindowEnabled(dialog); }},
      {kStartupDesignOk,
       [&](HWND dialog) {
         PressKey(VK_DOWN);
         PressKey(VK_DOWN);
         PressKey(VK_RETURN);
       },
       popupUp},
      {IDC_VIEW_FIELDS,
       [&](HWND view) {
         wantedListed = RowWith(GetDlgItem(view, IDC_VIEW_FIELDS), "WANTED") >= 0;
         sortShown = IsWindowVisible(GetDlgItem(view, IDC_VIEW_SORT)) != FALSE;
         KeepScreen("startup-design-data-view.png");
         ClickItem(view, IDOK);
       }},
      {kStartupDesignOk, [&](HWND dialog) { RightClick(dialog); }, popupGone},
      {kStartupDesignOk,
       [&](HWND dialog) {
         last = PopupEntries();
         PressKey(VK_ESCAPE);
       },
       popupUp},
      {kStartupDesignOk,
       [&](HWND dialog) {
         boxesAfter = static_cast<int>(StartupOf(dialog)->Controls().size());
         ClickItem(dialog, kStartupDesignCancel);
       },
       popupGone},
  };
  RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_EDIT_STARTUP_DIALOG); }, InTurn(steps),
           [&] { return !FindWindowA("ReportStartupDialog", nullptr); });
  const std::vector<MenuEntry> offered = {
      {"Undo Move", false},     {"Data &View...", false}, {"New Edit Box", false},
      {"New Combo Box", false}, {"New Check Box", false}, {"New Frame", false},
      {"New Text Box", false},  {"Set Tab Order", false}, {"Run Diagnostics", false}};
  EXPECT_EQ(first, offered);
  EXPECT_NE(diagnostics.find("There were no errors detected in the Form."), std::string::npos) << diagnostics;
  EXPECT_EQ(diagnostics.find("invalid Field ID"), std::string::npos) << diagnostics;
  EXPECT_TRUE(wantedListed);
  EXPECT_FALSE(sortShown);
  // Data View's OK left nothing to undo, and the State box is still there.
  ASSERT_FALSE(last.empty());
  EXPECT_TRUE(last.front().greyed) << last.front().text;
  EXPECT_EQ(boxesAfter, 1);
  EXPECT_EQ(report->StartupDesign(), design);
  EXPECT_EQ(report->modified, 0);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  CloseEditor();
}

// New controls are placed, and controls moved, only inside the author's
// frame: a click beside it (under the arrow, not the cross) makes no box,
// one inside makes it, and a drag toward the OK button stops the State box
// where the pointer meets the frame's edge. Before, the whole client area
// took both.
TEST_F(ReportEditorCommandsTest, StartupControlsArePlacedAndMovedOnlyInsideTheAuthorsFrame) {
  RepEditWnd* editor = DesignStored("CUSTST");
  ASSERT_NE(nullptr, editor);
  RECT area = {};
  RECT before = {};
  RECT after = {};
  PixelRect oldReach;
  std::map<uint32_t, int> oldEdge;
  POINT stopped = {};
  POINT target = {};
  bool arrowBeside = false;
  bool crossInside = false;
  int boxesBeside = -1;
  int boxesInside = -1;
  auto popupUp = [](HWND) { return PopupShown() != nullptr; };
  auto placing = [](HWND dialog) {
    return !PopupShown() && IsWindowEnabled(dialog) && GetCapture() == dialog;
  };
  // New Edit Box from the popup, over WANTED.
  auto newEditBox = [&](std::vector<DialogStep>& steps) {
    steps.push_back({kStartupDesignOk, [](HWND dialog) { RightClick(dialog); },
                     [](HWND dialog) { return !PopupShown() && IsWindowEnabled(dialog); }});
    steps.push_back({kStartupDesignOk,
                     [](HWND dialog) {
                       for (int i = 0; i < 3; ++i) PressKey(VK_DOWN);
                       PressKey(VK_RETURN);
                     },
                     popupUp});
    steps.push_back({IDC_CTL_FIELD, [](HWND attributes) {
                       ChooseInCombo(attributes, IDC_CTL_FIELD, "WANTED");
                       ClickItem(attributes, IDOK);
                     }});
  };
  // Beside the frame: right of it, between Help and Adjustments.
  auto beside = [](HWND dialog) {
    RECT help = RectIn(GetDlgItem(dialog, IDC_HELP_BUTTON));
    return POINT{help.left + 10, help.bottom + 6};
  };
  std::vector<DialogStep> steps;
  newEditBox(steps);
  steps.push_back({kStartupDesignOk,
                   [&](HWND dialog) {
                     area = AuthorArea(dialog);
                     MouseAt(OnScreen(dialog, beside(dialog)), 0);
                     PumpInput();
                     arrowBeside = CursorIs(IDC_ARROW);
                     MouseAt(OnScreen(dialog, POINT{area.left + 20, area.bottom - 20}), 0);
                     PumpInput();
                     crossInside = CursorIs(IDC_CROSS);
                     ClickAtClient(dialog, beside(dialog));
                     PumpInput();
                     boxesBeside = static_cast<int>(StartupOf(dialog)->Controls().size());
                   },
                   placing});
  newEditBox(steps);
  steps.push_back({kStartupDesignOk,
                   [&](HWND dialog) {
                     ClickAtClient(dialog, POINT{area.left + 20, area.bottom - 20});
                     PumpInput();
                     boxesInside = static_cast<int>(StartupOf(dialog)->Controls().size());
                     // The State box dragged by its middle toward the OK button.
                     before = FirstControlRect(dialog);
                     const auto* combo = dynamic_cast<FormComboBox*>(StartupOf(dialog)->Controls().front());
                     if (combo) oldReach = combo->GetRect();
                     const POINT from = OnScreen(dialog, Middle(before));
                     target = POINT{Middle(RectIn(GetDlgItem(dialog, kStartupDesignOk))).x, Middle(before).y};
                     MouseAt(from, 0);
                     MouseAt(from, MOUSEEVENTF_LEFTDOWN);
                     PumpInput();
                     MouseAt(OnScreen(dialog, target), 0);
                     PumpInput();
                     GetCursorPos(&stopped);
                     ScreenToClient(dialog, &stopped);
                     KeepScreen("startup-design-drag-at-frame.png");
                     MouseAt(OnScreen(dialog, target), MOUSEEVENTF_LEFTUP);
                     PumpInput();
                     after = FirstControlRect(dialog);
                     RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
                     KeepScreen("startup-design-placed.png");
                     // The left edge of the list's old reach, below the box.
                     POINT top = OnScreen(dialog, POINT{oldReach.left, before.bottom + 2});
                     POINT bottom = OnScreen(dialog, POINT{oldReach.left + 1, oldReach.bottom - 2});
                     ScreenImage screen;
                     if (screen.Capture()) oldEdge = screen.Colours(top.x, top.y, bottom.x, bottom.y);
                     ClickItem(dialog, kStartupDesignCancel);
                   },
                   placing});
  RunInput([&] { ChooseMenuCommand(Frame()->Handle(), CM_EDIT_STARTUP_DIALOG); }, InTurn(steps),
           [&] { return !FindWindowA("ReportStartupDialog", nullptr); });
  EXPECT_TRUE(arrowBeside);
  EXPECT_TRUE(crossInside);
  EXPECT_EQ(boxesBeside, 1) << "a click beside the frame made a box";
  EXPECT_EQ(boxesInside, 2);
  ASSERT_GT(target.x, area.right);
  // The pointer stopped at the frame's right edge, and the box moved as far.
  EXPECT_EQ(stopped.x, area.right - 1);
  EXPECT_EQ(after.left - before.left, area.right - 1 - Middle(before).x);
  EXPECT_EQ(after.top, before.top);
  // The outline of the State list's reach went with the box: where it was,
  // the form's colour alone (it stayed drawn there, in grey, before).
  ASSERT_GT(oldReach.bottom, before.bottom + 4);
  EXPECT_EQ(oldEdge.size(), 1u) << ::testing::PrintToString(oldEdge);
  EXPECT_EQ(oldEdge.count(0x808080), 0u);
  EXPECT_EQ(editor->GetReport()->modified, 0);
  EXPECT_TRUE(boxes_.empty()) << boxes_.front().text;
  CloseEditor();
}

}  // namespace
