// The checks of the Report Layout dialog on OK, its paper lookup, and the
// Printer Options dialog's printer list and paper sources, on the test
// printer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/owl/Dialog.h"
#include "reports/windows/PrintOffsetsDialog.h"
#include "reports/windows/PrinterOptionComboBox.h"
#include "reports/windows/PrinterOptionsDialog.h"
#include "reports/model/Report.h"
#include "reports/windows/ReportLayoutDialog.h"
#include "resources/ResourceIds.h"
#include "services/messages/MessageBoxes.h"
#include "tests/base/TempDir.h"
#include "tests/reports/PrintWinSupport.h"
#include "tests/services/TextIniFile.h"
#include "tests/reports/TestPrinter.h"

namespace {

using Strings = std::vector<std::string>;

// Text put in an edit as typing puts it: the edit knows it was changed.
void Type(HWND dialog, int id, const char* text) {
  SetDlgItemTextA(dialog, id, text);
  // This has to follow the text, because replacing the text of an edit control clears its modified
  // flag.
  SendDlgItemMessageA(dialog, id, EM_SETMODIFY, TRUE, 0);
}

// One run of the dialog: what is typed, how it closes, which messages appear and where the focus
// lands.
struct LayoutCase {
  const char* title;
  const char* name;
  // Kept as text so that a case can also type something that is no number, such as "x".
  const char* sizes[6];  // width, height, left, top, right, bottom in inches
  // IDCANCEL stands for a refusal: OK left the dialog open and the test then cancelled it.
  int result;
  Strings shown;
  int focus;  // the control with the focus after a refusal
};

// Each case opens a new dialog on a new report, types all six sizes and presses OK. The modified
// flag then tells whether OK was accepted.
TEST(ReportLayoutDialogTest, ChecksOnOk) {
  ASSERT_TRUE(TestPrinter::Install());
  const std::vector<LayoutCase> cases = {
      {"margins that meet across", "Sales", {"8.5", "11", "1", "1", "7.5", "1"}, IDOK, {}, 0},
      {"right margin left of the left one",
       "Sales",
       {"8.5", "11", "1", "1", "7.501", "1"},
       IDCANCEL,
       {"MSG5020"},
       IDC_LAYOUT_RIGHT},
      {"left margin past the width",
       "Sales",
       {"0.5", "11", "1", "1", "0", "1"},
       IDCANCEL,
       {"MSG5019"},
       IDC_LAYOUT_LEFT},
      {"height above 30 inches",
       "Sales",
       {"8.5", "30.001", "0", "0", "0", "0"},
       IDCANCEL,
       {"MSG5018"},
       IDC_LAYOUT_HEIGHT},
      {"a margin that is no number",
       "Sales",
       {"8.5", "11", "1", "x", "1", "1"},
       IDCANCEL,
       {"MSG5017"},
       IDC_LAYOUT_TOP},
      {"bottom margin above the top one",
       "Sales",
       {"8.5", "11", "1", "6", "1", "6"},
       IDCANCEL,
       {"MSG5026"},
       IDC_LAYOUT_BOTTOM},
      {"no description", "", {"8.5", "11", "1", "1", "1", "1"}, IDCANCEL, {"MSG5012"}, IDC_LAYOUT_NAME},
  };
  // In the order of LayoutCase::sizes, since both are walked with the same index.
  static const int kEdits[] = {IDC_LAYOUT_WIDTH, IDC_LAYOUT_HEIGHT, IDC_LAYOUT_LEFT,
                               IDC_LAYOUT_TOP,   IDC_LAYOUT_RIGHT,  IDC_LAYOUT_BOTTOM};
  for (const LayoutCase& c : cases) {
    Report report(kReportStandard, nullptr);
    report.settings.SetId("SALES");
    // Cleared after the setup, because the code below takes a nonzero value as proof that OK
    // succeeded.
    report.modified = 0;
    int focus = 0;
    // Execute hands the open dialog to this function, which plays the user. It captures locals by
    // reference, so it is removed again before they go out of scope.
    owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
      HWND hwnd = dialog.Handle();
      SetDlgItemTextA(hwnd, IDC_LAYOUT_NAME, c.name);
      for (int i = 0; i < 6; ++i) Type(hwnd, kEdits[i], c.sizes[i]);
      SendNotify(hwnd, IDOK, BN_CLICKED);
      // Only a successful OK marks the report modified; a refusal keeps the
      // dialog open with the focus on the value to correct.
      if (report.modified) return;
      // Waiting messages are dispatched first, so that whatever the refusal posted has taken
      // effect before the focus is read.
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      focus = GetDlgCtrlID(GetFocus());
      // Without this a refused dialog would stay open and Execute would not return.
      SendNotify(hwnd, IDCANCEL, BN_CLICKED);
    });
    // Drops messages left by earlier work, so that the comparison below sees just those of this
    // case.
    TakeShownMessages();
    ReportLayoutDialog dialog(&MainWindow(), report, nullptr);
    const int result = dialog.Execute();
    owl::Dialog::SetModalSeam(nullptr);
    EXPECT_EQ(c.result, result) << c.title;
    EXPECT_EQ(c.shown, TakeShownMessages()) << c.title;
    if (c.result == IDCANCEL) {
      EXPECT_EQ(c.focus, focus) << c.title;
      EXPECT_EQ(0, report.modified) << c.title;
    } else {
      // These values are fixed rather than taken from the case: a further accepted case must also
      // type a right margin of 7.5, stored as 7500, and the name "Sales".
      EXPECT_EQ(7500, report.settings.RightMargin()) << c.title;
      EXPECT_EQ("Sales", report.settings.Name()) << c.title;
      EXPECT_EQ(1, report.modified) << c.title;
    }
  }
}

// Takes one dialog through three paper choices, then presses OK and checks what reached the report
// settings.
TEST(ReportLayoutDialogTest, PaperAndOrientation) {
  ASSERT_TRUE(TestPrinter::Install());
  Report report(kReportStandard, nullptr);
  report.settings.SetName("Sales");
  report.settings.SetId("SALES");
  // The flag, offset and alignment start out nonzero, so that the zeros expected at the end show
  // that OK cleared them.
  report.settings.SetFlags(kReportFlagPrintAdjust);
  report.settings.SetOffsetX(100);
  report.settings.SetAlignment(2);
  // Neither starts at 0, because 0 is itself an answer: the code of a custom size.
  int a4 = -1, custom = -1;
  std::string legalWidth, legalHeight;
  owl::Dialog::SetModalSeam([&](owl::Dialog& base) {
    auto& dialog = static_cast<ReportLayoutDialog&>(base);
    HWND hwnd = dialog.Handle();
    Type(hwnd, IDC_LAYOUT_WIDTH, "8.27");
    Type(hwnd, IDC_LAYOUT_HEIGHT, "11.69");
    // The paper is looked up from the typed size: 8.27 by 11.69 gives code 9, A4, while a height
    // of 11.2 fits no paper and gives 0.
    dialog.FindPaper();
    a4 = dialog.SelectedPaper();
    Type(hwnd, IDC_LAYOUT_HEIGHT, "11.2");
    dialog.FindPaper();
    custom = dialog.SelectedPaper();
    // Legal chosen in landscape: the size goes in across.
    CheckRadioButton(hwnd, IDC_LAYOUT_PORTRAIT, IDC_LAYOUT_LANDSCAPE, IDC_LAYOUT_LANDSCAPE);
    HWND paper = GetDlgItem(hwnd, IDC_LAYOUT_PAPER);
    SendMessageA(paper, CB_SETCURSEL,
                 SendMessageA(paper, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("Legal 8 1/2 x 14 in")),
                 0);
    // CB_SETCURSEL sends no notification of its own, so the dialog learns of the new paper only
    // through this one.
    SendNotify(hwnd, IDC_LAYOUT_PAPER, CBN_SELCHANGE);
    char text[32];
    GetDlgItemTextA(hwnd, IDC_LAYOUT_WIDTH, text, sizeof text);
    legalWidth = text;
    GetDlgItemTextA(hwnd, IDC_LAYOUT_HEIGHT, text, sizeof text);
    legalHeight = text;
    // Clearing "Apply print" drops the adjustments on OK.
    CheckDlgButton(hwnd, IDC_LAYOUT_APPLY_PRINT, BST_UNCHECKED);
    SendNotify(hwnd, IDOK, BN_CLICKED);
  });
  ReportLayoutDialog dialog(&MainWindow(), report, nullptr);
  EXPECT_EQ(IDOK, dialog.Execute());
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_EQ(9, a4);
  EXPECT_EQ(0, custom) << "Custom Size";
  EXPECT_EQ("14.000", legalWidth);
  EXPECT_EQ("8.500", legalHeight);
  // Legal is 8.5 by 14 inches; turned to landscape its width is 14.000, stored as 14000. The paper
  // code stays 5, as for upright Legal.
  EXPECT_EQ(14000, report.settings.PageWidth());
  EXPECT_EQ(kLandscape, report.settings.Orientation());
  EXPECT_EQ(5, report.settings.PaperSize());
  EXPECT_EQ(0, report.settings.Flags() & kReportFlagPrintAdjust);
  EXPECT_EQ(0, report.settings.OffsetX());
  EXPECT_EQ(0, report.settings.Alignment());
}

// Reads the source list before and after "only available" is checked, to tell the built-in names
// from the driver's, and then cancels.
TEST(PrinterOptionsDialogTest, PrintersAndPaperSources) {
  ASSERT_TRUE(TestPrinter::Install());
  Strings entries, builtIn, driver;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    HWND hwnd = dialog.Handle();
    // Copies the entries of a combo box in list order.
    auto texts = [](HWND combo) {
      Strings out;
      const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        char text[128] = "";
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        out.push_back(text);
      }
      return out;
    };
    entries = texts(GetDlgItem(hwnd, IDC_PRINTER_LIST));
    builtIn = texts(GetDlgItem(hwnd, IDC_PRINTER_SOURCE));
    CheckDlgButton(hwnd, IDC_PRINTER_ONLY_AVAILABLE, BST_CHECKED);
    // CheckDlgButton changes the box silently; this click makes the dialog fill the source list
    // again, so the list is read after it.
    SendNotify(hwnd, IDC_PRINTER_ONLY_AVAILABLE, BN_CLICKED);
    driver = texts(GetDlgItem(hwnd, IDC_PRINTER_SOURCE));
    SendNotify(hwnd, IDCANCEL, BN_CLICKED);
  });
  PrinterSpec spec;
  spec.orientation = kPortrait;
  PrinterOptionsDialog dialog(&MainWindow(), &spec, 0);
  EXPECT_EQ(IDCANCEL, dialog.Execute());
  owl::Dialog::SetModalSeam(nullptr);
  // The list shows name and port, while PrinterTexts gives the same printer with its driver, as
  // name=driver,port.
  EXPECT_EQ((Strings{"Tavrin Test Printer on LPT1:"}), entries);
  EXPECT_EQ((Strings{"Tavrin Test Printer=Tavrin Test PostScript,LPT1:"}), dialog.PrinterTexts());
  // An assertion that ends the test, since front and back below need a list that is not empty.
  ASSERT_EQ(9u, builtIn.size());
  EXPECT_EQ("Default", builtIn.front());
  EXPECT_EQ("Tractor Feed", builtIn.back());
  // The driver names its own bins, its automatic choice among them.
  EXPECT_EQ((Strings{"Default", "Automatically Select", "Upper Tray"}), driver);
}

// Text of a control, cut to 63 characters; the buffer starts empty, so a failed read gives "".
std::string ItemText(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Follows one set of offsets through the dialog: shown as stored, cleared, edited, saved as
// defaults and accepted with OK.
TEST(PrintOffsetsDialogTest, ShowsEditsClearsAndSavesDefaults) {
  TempDir dir;
  TextIniFile ini(dir.File("TAVRIN.INI"));
  // An old default that the save must remove, because the vertical offset is zero by then.
  ini.Write("Printer", "Y", "40");
  PrintOffsets offsets;
  offsets.landscape = 270;
  // Half an inch to the left: the sign picks the label "Move left", and the untouched vertical
  // offset leaves its label blank.
  offsets.x = -500;
  bool leftFirst = false, basedOnTray = false;
  std::string left, down, clearedLeft, clearedX;
  bool clearedRotation = false;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    HWND hwnd = dialog.Handle();
    leftFirst = IsDlgButtonChecked(hwnd, IDC_OFFSETS_LEFT_FIRST) == BST_CHECKED;
    basedOnTray = IsDlgButtonChecked(hwnd, IDC_OFFSETS_TRAY_PRINTER) == BST_CHECKED;
    left = ItemText(hwnd, IDC_OFFSETS_X_LABEL);
    down = ItemText(hwnd, IDC_OFFSETS_Y_LABEL);
    SendNotify(hwnd, IDC_OFFSETS_CLEAR, BN_CLICKED);
    clearedRotation = IsDlgButtonChecked(hwnd, IDC_OFFSETS_ROTATION_PRINTER) == BST_CHECKED;
    clearedLeft = ItemText(hwnd, IDC_OFFSETS_X_LABEL);
    clearedX = ItemText(hwnd, IDC_OFFSETS_X);
    // Force Center and a fortieth of an inch to the right, saved as defaults.
    CheckRadioButton(hwnd, IDC_OFFSETS_TRAY_PRINTER, IDC_OFFSETS_FORCE_CENTER, IDC_OFFSETS_FORCE_CENTER);
    Type(hwnd, IDC_OFFSETS_X, "0.025");
    // The answer is set before Save is clicked, because the question comes up during that click;
    // afterwards it goes back to OK.
    SetBoxAnswer(kAnswerYes);
    SendNotify(hwnd, IDC_OFFSETS_SAVE, BN_CLICKED);
    SetBoxAnswer(kAnswerOk);
    SendNotify(hwnd, IDOK, BN_CLICKED);
  });
  TakeShownMessages();
  PrintOffsetsDialog dialog(&MainWindow(), IDD_PRINT_OFFSETS, offsets, &ini);
  EXPECT_EQ(IDOK, dialog.Execute());
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_TRUE(leftFirst) << "a stored 270 is Left side first";
  EXPECT_TRUE(basedOnTray);
  EXPECT_EQ("Move left", left);
  EXPECT_EQ("", down);
  EXPECT_TRUE(clearedRotation);
  EXPECT_EQ("", clearedLeft);
  EXPECT_EQ("0.000 in", clearedX);
  EXPECT_EQ(Strings{"MSG5022"}, TakeShownMessages());
  // OK writes into the caller's offsets: Force Center is alignment 2, the rotation stays cleared
  // at 0, and 0.025 inch becomes 25. The saved defaults hold the same numbers as text.
  EXPECT_EQ(2, offsets.alignment);
  EXPECT_EQ(0, offsets.landscape);
  EXPECT_EQ(25, offsets.x);
  EXPECT_EQ("25", ini.Read("Printer", "X"));
  EXPECT_EQ("2", ini.Read("Printer", "TrayAlign"));
  // This searches the whole file as plain text, so any other key ending in Y would match as well.
  EXPECT_EQ(std::string::npos, ini.Contents().find("Y=")) << "a zero removes the key";
}

}  // namespace
