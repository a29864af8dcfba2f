// Quick Report Setup, Report Columns and the design window options run
// modally and driven by real clicks and keys: their checks, and the report
// or the options after OK and after Cancel.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "base/TokenBuffer.h"
#include "controls/fieldlists/PickerDialog.h"
#include "db/views/ViewField.h"
#include "reportdesign/dialogs/DesignOptionsDialog.h"
#include "reportdesign/dialogs/QuickReport.h"
#include "reportdesign/dialogs/QuickReportDialog.h"
#include "reportdesign/dialogs/ReportColumnsDialog.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/services/DialogTestMain.h"
#include "tests/reportdesign/OkMessages.h"
#include "tests/services/InputScript.h"

namespace {

// A real click on the list's line that starts with that text.
void ClickLine(HWND list, const char* text) {
  // Starting at -1 searches the whole list from its top. LB_FINDSTRING matches a beginning without
  // regard to case and gives LB_ERR, which is -1, when nothing matches.
  const LRESULT line =
      SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_GE(line, 0) << text;
  // Scrolls the line into view first, since a real click cannot reach a line outside the visible
  // part.
  SendMessageA(list, LB_SETTOPINDEX, static_cast<WPARAM>(line), 0);
  RECT rect = {};
  SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&rect));
  ClickAt(list, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PumpInput();
}

// Presses OK three times in one run of the dialog: without a name, without an ID, then with both.
// A refusal leaves the dialog open and puts the focus in the box that lacks its text.
TEST(SetupDialogsWinTest, QuickReportSetupAsksForNameAndIdThenBuildsTheElements) {
  Report report(kReportColumns, nullptr);
  // Drops messages left from earlier, so that noName holds this dialog's own.
  TakeShownMessages();
  std::vector<std::string> noName, noId;
  HWND nameFocus = nullptr, idFocus = nullptr, nameEdit = nullptr, idEdit = nullptr;
  InputScript script;
  script.OnWindow("Quick Report Setup", [&](HWND d) {
    nameEdit = Item(d, IDC_QUICK_NAME);
    idEdit = Item(d, IDC_QUICK_ID);
    ClickControl(Item(d, IDC_QUICK_TITLE));
    TypeText("Customers");
    PumpInput();
    noName = Ok(d);
    nameFocus = Focus();
    // Typed without a click, so the text reaches the name box only because the refusal put the
    // focus there; the ID is entered the same way.
    TypeText("Customer columns");
    PumpInput();
    noId = Ok(d);
    idFocus = Focus();
    TypeText("cols");
    ClickControl(Item(d, IDC_QUICK_PAGE));
    ClickControl(Item(d, IDC_QUICK_STARTUP));
    PumpInput();
    Ok(d);
  });
  QuickReportDialog dialog(&MainWindow(), report);
  // Execute returns when the dialog closes, so the script does its work during this call and the
  // captured values are ready after it.
  EXPECT_EQ(IDOK, RunScripted(script, [&] { return dialog.Execute(); }));
  EXPECT_EQ(noName, (std::vector<std::string>{"MSG5012"}));
  EXPECT_EQ(nameFocus, nameEdit);
  EXPECT_EQ(noId, (std::vector<std::string>{"MSG5011"}));
  EXPECT_EQ(idFocus, idEdit);
  EXPECT_EQ(report.settings.Id(), "COLS") << "the ID field takes upper case";
  EXPECT_EQ(report.settings.Name(), "Customer columns");
  EXPECT_EQ(report.settings.HasStartupDialog(), 1);
  ASSERT_EQ(report.GetElementCount(), 4);
  EXPECT_EQ(report.ElementAt(0)->GetText(), "\tCustomers");
  EXPECT_EQ(report.ElementAt(3)->def.Name(), "Page Footer");
  EXPECT_EQ(report.ElementAt(3)->FieldRefs().size(), 1u) << "the page number only";
}

// The name is typed before Cancel, so an empty name afterwards shows that the dialog's text did
// not reach the report.
TEST(SetupDialogsWinTest, CancellingQuickReportSetupAddsNothing) {
  Report report(kReportColumns, nullptr);
  InputScript script;
  script.OnWindow("Quick Report Setup", [&](HWND d) {
    ClickControl(Item(d, IDC_QUICK_NAME));
    TypeText("Gone");
    PumpInput();
    ClickControl(Item(d, IDCANCEL));
  });
  QuickReportDialog dialog(&MainWindow(), report);
  EXPECT_EQ(IDCANCEL, RunScripted(script, [&] { return dialog.Execute(); }));
  EXPECT_EQ(report.GetElementCount(), 0);
  EXPECT_EQ(report.settings.Name(), "");
}

TEST(SetupDialogsWinTest, ChosenColumnsFillTheHeadingAndTheDetailLine) {
  Report report(kReportColumns, nullptr);
  for (const char* field : {"NAME", "CITY", "ZIP"})
    report_fixtures::AddField(report, kViewFieldDatabase, field,
                              report_fixtures::MakeFieldDef("CUST", field, kFieldCharacter, 20));
  // The heading and the detail line must exist before the dialog runs: they are elements 1 and 2,
  // which it fills.
  BuildQuickReport(report, {"T", false, false});
  int available = 0;
  InputScript script;
  script.OnWindow("Report Columns", [&](HWND d) {
    HWND list = Item(d, kPickerAvailableId);
    available = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    // Picked against the order in which the fields were added, so the result shows that the
    // picking order decides the columns.
    for (const char* field : {"CITY", "NAME"}) {
      ClickLine(list, field);
      ClickControl(Item(d, kPickerAdd));
      PumpInput();
    }
    Ok(d);
  });
  ReportColumnsDialog dialog(&MainWindow(), nullptr, report);
  EXPECT_EQ(IDOK, RunScripted(script, [&] { return dialog.Execute(); }));
  EXPECT_GE(available, 3) << "the view's fields, built-in ones included";
  // A field stands in the text as a token of four characters: start, kind, field id, end. The ids
  // follow the picking order, CITY taking kFirstFieldId and NAME the next.
  const std::string token0 = {kTokenStart, static_cast<char>(kTokenField), static_cast<char>(kFirstFieldId),
                              kTokenEnd};
  const std::string token1 = {kTokenStart, static_cast<char>(kTokenField),
                              static_cast<char>(kFirstFieldId + 1), kTokenEnd};
  EXPECT_EQ(report.ElementAt(1)->GetText(), "CITY\tNAME");
  EXPECT_EQ(report.ElementAt(2)->GetText(), token0 + "\t" + token1);
  ASSERT_EQ(report.ElementAt(2)->FieldRefs().size(), 2u);
  EXPECT_EQ(report.ElementAt(2)->FieldRefs()[0].name, "CITY");
  // Two columns need one tab between them. Its expected place uses the dialog's own average
  // character width, so the check does not depend on a particular font.
  ASSERT_EQ(report.CommonTabs().size(), 1u);
  EXPECT_EQ(report.CommonTabs()[0].position, 4 * dialog.AverageCharWidth() + kColumnGap);
}

// Both cases make the same three clicks and differ in the closing button: OK gives name display,
// tabs off and borders on, while Cancel keeps the starting values. Margins are not clicked and
// stay 1 either way.
TEST(SetupDialogsWinTest, DesignOptionsChangeOnlyOnOk) {
  struct Case {
    const char* name;
    int button;
    DesignWindowOptions expected;
  };
  const Case cases[] = {
      {"OK", IDOK, {kShowName, 0, 1, 1}},
      {"Cancel", IDCANCEL, {kShowShortId, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    DesignWindowOptions options;
    options.displayMode = kShowShortId;
    options.showTabs = 1;
    options.showMargins = 1;
    options.showBorders = 0;
    // These start at the opposite of what is expected, so the checks fail if the script never ran.
    bool shortTicked = false, tabsTicked = false, bordersTicked = true;
    InputScript script;
    script.OnWindow("Report Design Window Options", [&](HWND d) {
      shortTicked = Ticked(d, IDC_OPTIONS_SHORT_ID);
      tabsTicked = Ticked(d, IDC_OPTIONS_SHOW_TABS);
      bordersTicked = Ticked(d, IDC_OPTIONS_SHOW_BORDERS);
      ClickControl(Item(d, IDC_OPTIONS_NAME));
      ClickControl(Item(d, IDC_OPTIONS_SHOW_TABS));
      ClickControl(Item(d, IDC_OPTIONS_SHOW_BORDERS));
      PumpInput();
      ClickControl(Item(d, c.button));
    });
    DesignOptionsDialog dialog(&MainWindow(), options);
    EXPECT_EQ(c.button, RunScripted(script, [&] { return dialog.Execute(); })) << c.name;
    EXPECT_TRUE(shortTicked) << c.name;
    EXPECT_TRUE(tabsTicked) << c.name;
    EXPECT_FALSE(bordersTicked) << c.name;
    EXPECT_EQ(options.displayMode, c.expected.displayMode) << c.name;
    EXPECT_EQ(options.showTabs, c.expected.showTabs) << c.name;
    EXPECT_EQ(options.showMargins, c.expected.showMargins) << c.name;
    EXPECT_EQ(options.showBorders, c.expected.showBorders) << c.name;
  }
}

}  // namespace
