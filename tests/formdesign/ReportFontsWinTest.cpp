// The Report Layout dialog's Fonts button opens the real Fonts dialog on the
// report's fonts, and the dialog shows the picture of the orientation.
#include <gtest/gtest.h>
#include <windows.h>

#include "formdesign/DesignDialogs.h"
#include "reports/model/Report.h"
#include "reports/windows/ReportLayoutDialog.h"
#include "resources/ResourceIds.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/InputScript.h"

namespace {

// Reads the icon handle the picture control holds at this moment. The control keeps the handle, so
// the caller only compares it and must not destroy it.
HICON Picture(HWND dialog) {
  return reinterpret_cast<HICON>(SendDlgItemMessageA(dialog, IDC_LAYOUT_PICTURE, STM_GETICON, 0, 0));
}

TEST(ReportFontsWinTest, TheLayoutDialogsFontsButtonEditsTheReportsFontsAndOkKeepsThem) {
  // The layout dialog copied the settings before the fonts were edited and
  // wrote that copy back on OK, losing the new report font.
  FontsDialogWindow fontsDialog;
  // The runner is registered globally but lives on this test's stack, so it must be taken out
  // again before the test returns.
  SetFontsDialogRunner(&fontsDialog);
  auto report = report_fixtures::CustomerList();
  // Makes the first element follow the report font, which the last check of this test relies on.
  report->ElementAt(0)->def.SetUseReportFont(1);
  const int elements = report->GetElementCount();
  int roleCount = 0;
  std::string firstRole;
  bool buttonEnabled = false;
  int fontsChanged = 0;
  InputScript script;
  // The steps stand in the order the windows are met: the layout dialog, the Fonts dialog it
  // opens, and the layout dialog again. The Fonts dialog takes two steps, one to type the size and
  // one to press OK.
  script
      .OnWindow("Report Layout",
                [&](HWND dialog) {
                  buttonEnabled = IsWindowEnabled(Item(dialog, IDC_LAYOUT_FONTS));
                  ClickControl(Item(dialog, IDC_LAYOUT_FONTS));
                })
      .OnWindow("Fonts",
                [&](HWND dialog) {
                  HWND roles = Item(dialog, IDC_FONTS_ROLES);
                  roleCount = static_cast<int>(SendMessageA(roles, LB_GETCOUNT, 0, 0));
                  char text[64] = "";
                  // LB_GETTEXT is given no buffer length, so the buffer must be large enough for
                  // the longest role name that can come first.
                  SendMessageA(roles, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
                  firstRole = text;
                  ClickControl(Item(dialog, IDC_FONTS_SIZE));
                  // Home and then Shift+End select the whole size, so the typed 14 replaces it
                  // instead of being inserted into the old number.
                  PressKey(VK_HOME);
                  PressKey(VK_END, {VK_SHIFT});
                  TypeText("14");
                })
      .OnWindow("Fonts", [](HWND dialog) { ClickControl(Item(dialog, IDOK)); })
      .OnWindow("Report Layout", [](HWND dialog) { ClickControl(Item(dialog, IDOK)); });
  // The script has to be running before Execute, which returns only once a button has closed the
  // dialog.
  script.Start();
  ReportLayoutDialog dialog(&MainWindow(), *report, &fontsChanged);
  EXPECT_EQ(IDOK, dialog.Execute());
  // Lets the script complete its last step after the dialog has closed; the timeout ends the wait
  // if a step never found its window.
  PumpUntil([&] { return script.Finished() || script.TimedOut(); });
  script.Stop();
  // Stands before the ASSERT, which leaves the test at once on failure and would otherwise keep a
  // pointer to a dead object registered.
  SetFontsDialogRunner(nullptr);
  ASSERT_FALSE(script.TimedOut()) << script.StepsDone();
  EXPECT_TRUE(buttonEnabled);
  // One role for the report's default font and one for each element.
  EXPECT_EQ(1 + elements, roleCount);
  EXPECT_EQ("Default Report Font", firstRole);
  EXPECT_EQ(1, fontsChanged);
  EXPECT_EQ(14, report->settings.Font().points);
  // The element that uses the report's font followed it.
  EXPECT_EQ(14, report->ElementAt(0)->def.Font().points);
}

TEST(ReportFontsWinTest, WithoutTheFontsDialogTheButtonIsOff) {
  auto report = report_fixtures::CustomerList();
  // Starts as true, so the test also fails if the script never reaches the dialog.
  bool enabled = true;
  InputScript script;
  script.OnWindow("Report Layout", [&](HWND dialog) {
    enabled = IsWindowEnabled(Item(dialog, IDC_LAYOUT_FONTS));
    ClickControl(Item(dialog, IDCANCEL));
  });
  script.Start();
  ReportLayoutDialog dialog(&MainWindow(), *report, nullptr);
  EXPECT_EQ(IDCANCEL, dialog.Execute());
  PumpUntil([&] { return script.Finished() || script.TimedOut(); });
  script.Stop();
  EXPECT_FALSE(enabled);
}

TEST(ReportFontsWinTest, TheOrientationPictureFollowsTheCheckedButton) {
  auto report = report_fixtures::CustomerList();
  // LoadIconA hands out a shared handle, the same one for each load of a resource, so handles can
  // be compared directly and need no destroying.
  HICON portrait = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_PORTRAIT));
  HICON landscape = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_LANDSCAPE));
  ASSERT_NE(nullptr, portrait);
  ASSERT_NE(nullptr, landscape);
  // The null start values differ from both icons, so a step that never ran shows up as a failure.
  HICON first = nullptr, turned = nullptr, back = nullptr;
  InputScript script;
  script
      .OnWindow("Report Layout",
                [&](HWND dialog) {
                  // Read before any click: the fixture's report is expected to start in portrait.
                  first = Picture(dialog);
                  ClickControl(Item(dialog, IDC_LAYOUT_LANDSCAPE));
                })
      .OnWindow("Report Layout",
                [&](HWND dialog) {
                  turned = Picture(dialog);
                  ClickControl(Item(dialog, IDC_LAYOUT_PORTRAIT));
                })
      .OnWindow("Report Layout", [&](HWND dialog) {
        back = Picture(dialog);
        ClickControl(Item(dialog, IDCANCEL));
      });
  script.Start();
  ReportLayoutDialog dialog(&MainWindow(), *report, nullptr);
  dialog.Execute();
  PumpUntil([&] { return script.Finished() || script.TimedOut(); });
  script.Stop();
  EXPECT_EQ(portrait, first);
  EXPECT_EQ(landscape, turned);
  EXPECT_EQ(portrait, back);
}

}  // namespace
