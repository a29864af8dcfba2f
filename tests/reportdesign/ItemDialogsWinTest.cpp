// The element and region dialogs run modally over reports made in code and
// driven by real clicks and keys: the checks' messages in their order with
// the focus back on the offending control, the fields that follow the
// choices, the label report's restrictions, and the report after OK and
// after Cancel.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "db/views/ReportViewEvent.h"
#include "reportdesign/dialogs/EditElementDialog.h"
#include "reportdesign/dialogs/EditRegionDialog.h"
#include "reportdesign/dialogs/ReportItemEditor.h"
#include "reportdesign/dialogs/ReportItemsDialog.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"
#include "services/messages/MessageBoxes.h"
#include "tests/reports/ReportFixtures.h"
#include "tests/services/DialogTestMain.h"
#include "tests/reportdesign/OkMessages.h"
#include "tests/services/InputScript.h"
#include "tests/services/ScreenImage.h"

namespace {

// Runs the real dialogs on the desktop and works them with clicks and key presses. Each test
// builds a report, registers script steps by window caption, and starts the modal dialog through
// RunScripted; the steps act while the dialog is open and copy what they see into local variables.
// The expectations follow after Execute has returned, and look at those variables and at the
// definition or report left behind. The message boxes are answered in advance with SetBoxAnswer,
// and their texts are collected through TakeShownMessages or returned by Ok.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(Item(dialog, id)) != 0; }
std::string Text(HWND dialog, int id) {
  char text[128] = "";
  // The buffer limits the text to 127 characters; a longer one would be cut. It starts empty, so a
  // failed read gives an empty string.
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}
// Gives the zero-based line chosen, or CB_ERR, which is -1, when nothing is chosen.
int ComboSelection(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}
// Clicks into a field and types over its whole text.
void TypeInto(HWND dialog, int id, const std::string& text) {
  ClickControl(Item(dialog, id));
  // Home and then Shift+End select the whole text wherever the click put the caret, so the typed
  // text replaces it instead of being inserted.
  PressKey(VK_HOME);
  PressKey(VK_END, {VK_SHIFT});
  TypeText(text);
  PumpInput();
}

class ItemDialogsWinTest : public testing::Test {
 protected:
  void SetUp() override {
    // Messages and the box answer outlive a single test. Both are reset here, or a test could see
    // a message or an answer left by the one before.
    TakeShownMessages();
    SetBoxAnswer(kAnswerOk);
    // Texts are given only where a test looks at the inserted word or name. Other messages are
    // expected as MSG and their number, such as MSG5119.
    SetMessageText(IDS_REGION_FLOATING,
                   "This region cannot have a floating height style because the one %s it does.");
    SetMessageText(IDS_ASK_DELETE_ELEMENT, "Are you sure you want to delete the report element \"%s\"?");
  }
};

TEST_F(ItemDialogsWinTest, ANewElementIsCheckedInOrderAndTheFocusGoesToTheOffendingField) {
  auto report = report_fixtures::CustomerList();
  ElementDef def;
  def.SetId(99);
  FilterDef filter;
  std::vector<std::string> first, second, third;
  HWND focusFirst = nullptr, focusThird = nullptr, nameEdit = nullptr, leftEdit = nullptr;
  // These start with the opposite of what is expected, so a script step that never ran makes the
  // test fail.
  bool widthOnBefore = true, widthOnAfter = false;
  std::string caption;
  InputScript script;
  script.OnWindow("New Element", [&](HWND d) {
    caption = "New Element";
    ScreenImage screen;
    // The picture is an extra for looking at; the test goes on without it when the screen cannot
    // be captured.
    if (screen.Capture()) screen.WritePng(std::string(TAVRIN_BINARY_DIR) + "/new_element.png");
    nameEdit = Item(d, IDC_ELEMENT_NAME);
    leftEdit = Item(d, IDC_ELEMENT_LEFT);
    // The name is still empty, so OK is refused and the dialog stays open for the next steps.
    first = Ok(d);
    focusFirst = Focus();
    TypeInto(d, IDC_ELEMENT_NAME, "Notes");
    widthOnBefore = Enabled(d, IDC_ELEMENT_WIDTH);
    ClickControl(Item(d, IDC_ELEMENT_FIXED_SIZE));
    PumpInput();
    widthOnAfter = Enabled(d, IDC_ELEMENT_WIDTH);
    // Width 1.000 with margins 0.600 and 0.500.
    TypeInto(d, IDC_ELEMENT_WIDTH, "1.000");
    TypeInto(d, IDC_ELEMENT_HEIGHT, "0.500");
    TypeInto(d, IDC_ELEMENT_LEFT, "0.600");
    TypeInto(d, IDC_ELEMENT_RIGHT, "0.500");
    // 0.600 + 0.500 = 1.100 is more than the width of 1.000, though each margin alone is in range.
    second = Ok(d);
    focusThird = Focus();
    // The margins now add up to 0.600 + 0.400 = 1.000, exactly the width, which is accepted.
    TypeInto(d, IDC_ELEMENT_RIGHT, "0.400");
    ClickControl(Item(d, IDC_ELEMENT_SET_TO));
    PumpInput();
    // No field is clicked first: choosing Set To must itself move the focus to the points, or the
    // 12 would not arrive in SpacingPoints below.
    TypeText("12");
    PumpInput();
    third = Ok(d);
  });
  EditElementDialog dialog(&MainWindow(), def, &filter, *report, true);
  // Cleared after the dialog is constructed, so the 1 expected at the end can only come from
  // running it and pressing OK.
  report->modified = 0;
  EXPECT_EQ(IDOK, RunScripted(script, [&] { return dialog.Execute(); }));
  EXPECT_EQ(caption, "New Element");
  EXPECT_EQ(first, (std::vector<std::string>{"MSG5119"}));
  EXPECT_EQ(focusFirst, nameEdit);
  EXPECT_FALSE(widthOnBefore);
  EXPECT_TRUE(widthOnAfter);
  EXPECT_EQ(second, (std::vector<std::string>{"MSG5117"}));
  EXPECT_EQ(focusThird, leftEdit) << "the margins' total is put right at the left margin";
  EXPECT_TRUE(third.empty());
  EXPECT_EQ(def.Name(), "Notes");
  EXPECT_EQ(def.Flags(), kElementFixedSize);
  EXPECT_EQ(def.Width(), 1000);
  EXPECT_EQ(def.Height(), 500);
  EXPECT_EQ(def.LeftMargin(), 600);
  EXPECT_EQ(def.RightMargin(), 400);
  EXPECT_EQ(def.SpacingMode(), 1);
  EXPECT_EQ(def.SpacingPoints(), 12);
  EXPECT_EQ(def.Trigger(), kEventNextRecord) << "the new definition's trigger stays chosen";
  // The definition came without a region, and the dialog offered the first one of the report,
  // which OK then stored.
  EXPECT_EQ(def.RegionId(), report->RegionAt(0)->def.Id()) << "no region given: the first";
  EXPECT_EQ(report->modified, 1);
}

TEST_F(ItemDialogsWinTest, APageHeaderTriggerClearsThePageBreakAndCancelKeepsTheDefinition) {
  auto report = report_fixtures::CustomerList();
  ReportElement& detail = *report->FindElement("Detail");
  // All three flags are set so that the dialog opens with a page break, a ticked reset and a size,
  // each of which the script then sees go.
  detail.def.SetFlags(kElementBreakBefore | kElementResetPage | kElementFixedSize);
  detail.def.SetWidth(2000);
  detail.def.SetHeight(300);
  // The dialog is given this copy and not the report's own element; the second copy is what Cancel
  // is measured against.
  ElementDef def = detail.def;
  const ElementDef before = def;
  int breakBefore = -1, breakAfter = -1;
  bool resetBefore = false, resetAfter = true, breakEnabled = true, resetEnabled = true;
  std::string widthShown, heightShown;
  InputScript script;
  script.OnWindow("Edit Element", [&](HWND d) {
    breakBefore = ComboSelection(d, IDC_ELEMENT_PAGE_BREAK);
    resetBefore = Ticked(d, IDC_ELEMENT_RESET_PAGE);
    // Next Record is chosen; one up is the Page Header event.
    SetFocus(Item(d, IDC_ELEMENT_TRIGGER));
    // The arrow key changes the choice as a user would, so the dialog gets the notification that
    // makes it clear and disable the page break fields. Setting the selection by message would not
    // send one.
    PressKey(VK_UP);
    PumpInput();
    breakAfter = ComboSelection(d, IDC_ELEMENT_PAGE_BREAK);
    breakEnabled = Enabled(d, IDC_ELEMENT_PAGE_BREAK);
    resetEnabled = Enabled(d, IDC_ELEMENT_RESET_PAGE);
    resetAfter = Ticked(d, IDC_ELEMENT_RESET_PAGE);
    ClickControl(Item(d, IDC_ELEMENT_FIXED_SIZE));
    PumpInput();
    // The size was 2.000 by 0.300 in. Turning Fixed Size off must show 0 in both fields at once,
    // before anything is stored.
    widthShown = Text(d, IDC_ELEMENT_WIDTH);
    heightShown = Text(d, IDC_ELEMENT_HEIGHT);
    ClickControl(Item(d, IDCANCEL));
  });
  EditElementDialog dialog(&MainWindow(), def, nullptr, *report, false);
  EXPECT_EQ(IDCANCEL, RunScripted(script, [&] { return dialog.Execute(); }));
  EXPECT_EQ(breakBefore, 1) << "Before";
  EXPECT_TRUE(resetBefore);
  EXPECT_EQ(breakAfter, 0) << "None";
  EXPECT_FALSE(breakEnabled);
  EXPECT_FALSE(resetEnabled);
  EXPECT_FALSE(resetAfter);
  EXPECT_EQ(widthShown, "0");
  EXPECT_EQ(heightShown, "0");
  // The raw bytes are compared, so a change in any field of the definition is noticed, including
  // those without an expectation of their own.
  EXPECT_EQ(0, memcmp(def.bytes, before.bytes, sizeof def.bytes)) << "Cancel changed the definition";
  EXPECT_TRUE(TakeShownMessages().empty());
}

TEST_F(ItemDialogsWinTest, AStoredMarginOutOfRangeIsNamedAtOk) {
  auto report = report_fixtures::CustomerList();
  ElementDef def = report->FindElement("Detail")->def;
  // Written straight into the definition, since the value lies past the 30 in limit that OK
  // enforces.
  def.SetLeftMargin(31000);
  std::vector<std::string> refused;
  std::string shown;
  HWND focus = nullptr, left = nullptr;
  InputScript script;
  script.OnWindow("Edit Element", [&](HWND d) {
    left = Item(d, IDC_ELEMENT_LEFT);
    shown = Text(d, IDC_ELEMENT_LEFT);
    refused = Ok(d);
    focus = Focus();
    ClickControl(Item(d, IDCANCEL));
  });
  EditElementDialog dialog(&MainWindow(), def, nullptr, *report, false);
  EXPECT_EQ(IDCANCEL, RunScripted(script, [&] { return dialog.Execute(); }));
  // The stored value is shown as it is, not cut to the limit, so the user sees what the message at
  // OK refers to.
  EXPECT_EQ(shown, "31.000");
  EXPECT_EQ(refused, (std::vector<std::string>{"MSG5107"}));
  EXPECT_EQ(focus, left);
  EXPECT_EQ(def.LeftMargin(), 31000);
}

TEST_F(ItemDialogsWinTest, AnOrphanedTriggerIsMarkedAndRefused) {
  auto report = report_fixtures::CustomerList();
  ElementDef def = report->FindElement("State")->def;
  ReportDataView& view = report->GetDataView();
  // The element holds only the event's id; the event itself belongs to the report's view and is
  // looked up there. A missing one ends the test before the pointer is used.
  ReportViewEvent* trigger = view.GetEvent(view.FindEventById(def.Trigger()));
  ASSERT_NE(trigger, nullptr);
  // Marked before the dialog is built, because the dialog shows the trigger's state in its list
  // from the start.
  trigger->stale = 1;
  std::string shownTrigger;
  std::vector<std::string> refused;
  HWND focus = nullptr, list = nullptr;
  InputScript script;
  script.OnWindow("Edit Element", [&](HWND d) {
    list = Item(d, IDC_ELEMENT_TRIGGER);
    shownTrigger = Text(d, IDC_ELEMENT_TRIGGER);
    refused = Ok(d);
    focus = Focus();
    ClickControl(Item(d, IDCANCEL));
  });
  EditElementDialog dialog(&MainWindow(), def, nullptr, *report, false);
  EXPECT_EQ(IDCANCEL, RunScripted(script, [&] { return dialog.Execute(); }));
  EXPECT_NE(shownTrigger.find("<Invalid>"), std::string::npos) << shownTrigger;
  // The trigger is still chosen, so this is the message for an invalid trigger and not the one for
  // a missing trigger.
  EXPECT_EQ(refused, (std::vector<std::string>{"MSG5122"}));
  EXPECT_EQ(focus, list);
}

TEST_F(ItemDialogsWinTest, UncheckingFixedSizeStoresNoSize) {
  auto report = report_fixtures::CustomerList();
  ElementDef def = report->FindElement("Detail")->def;
  // Word wrap has a control in the dialog and must survive OK; 0x80 is there as a bit the dialog
  // does not carry over.
  def.SetFlags(kElementFixedSize | kElementWordWrap | 0x80);
  def.SetWidth(2000);
  def.SetHeight(300);
  InputScript script;
  script.OnWindow("Edit Element", [&](HWND d) {
    ClickControl(Item(d, IDC_ELEMENT_FIXED_SIZE));
    PumpInput();
    Ok(d);
  });
  EditElementDialog dialog(&MainWindow(), def, nullptr, *report, false);
  EXPECT_EQ(IDOK, RunScripted(script, [&] { return dialog.Execute(); }));
  EXPECT_EQ(def.Width(), 0);
  EXPECT_EQ(def.Height(), 0);
  EXPECT_EQ(def.Flags(), kElementWordWrap) << "flags rebuilt: unknown bits go";
}

TEST_F(ItemDialogsWinTest, ALabelReportOffersOnlyWhatItsStyleLeavesFree) {
  auto report = report_fixtures::AddressLabels();
  ReportModelEditor editor(*report);
  struct Seen {
    // Each starts as the opposite of the expected state, so the test cannot pass without the list
    // having been looked at.
    bool add = true, insert = true, remove = true, edit = false;
    std::vector<int> enabled, disabled;
  } seen;
  // The order matters: the ids are collected in the order of these two lists and compared as whole
  // vectors.
  const int editable[] = {IDC_ELEMENT_LEFT,       IDC_ELEMENT_TOP,
                          IDC_ELEMENT_AUTOMATIC,  IDC_ELEMENT_DATE_FORMAT,
                          IDC_ELEMENT_WORD_WRAP,  IDC_ELEMENT_NO_BLANK_LINES,
                          IDC_ELEMENT_PAGE_BREAK, IDC_ELEMENT_RENDER_ON_BREAK};
  const int locked[] = {IDC_ELEMENT_NAME,        IDC_ELEMENT_TRIGGER,    IDC_ELEMENT_REGION,
                        IDC_ELEMENT_COMMON_TABS, IDC_ELEMENT_FIXED_SIZE, IDC_ELEMENT_WIDTH,
                        IDC_ELEMENT_HEIGHT,      IDC_ELEMENT_RIGHT,      IDC_ELEMENT_BOTTOM};
  const int elements = report->GetElementCount();
  InputScript script;
  // Three steps for two dialogs: the list opens the editor, and once that is cancelled the list is
  // in front again and needs a step of its own to be closed.
  script
      .OnWindow("Report Elements",
                [&](HWND d) {
                  seen.add = Enabled(d, IDC_ITEMS_ADD);
                  seen.insert = Enabled(d, IDC_ITEMS_INSERT);
                  seen.remove = Enabled(d, IDC_ITEMS_DELETE);
                  seen.edit = Enabled(d, IDC_ITEMS_EDIT);
                  ClickControl(Item(d, IDC_ITEMS_EDIT));
                })
      .OnWindow("Edit Element",
                [&](HWND d) {
                  // An id is filed by the state its control really has, not by the list it stands
                  // in, so one wrong control makes both comparisons below fail and shows which it
                  // is.
                  for (int id : editable) (Enabled(d, id) ? seen.enabled : seen.disabled).push_back(id);
                  for (int id : locked) (Enabled(d, id) ? seen.enabled : seen.disabled).push_back(id);
                  ClickControl(Item(d, IDCANCEL));
                })
      .OnWindow("Report Elements", [&](HWND d) { ClickControl(Item(d, IDC_ITEMS_CLOSE)); });
  ReportElementsDialog dialog(&MainWindow(), editor);
  RunScripted(script, [&] { return dialog.Execute(); });
  EXPECT_FALSE(seen.add);
  EXPECT_FALSE(seen.insert);
  EXPECT_FALSE(seen.remove);
  EXPECT_TRUE(seen.edit);
  EXPECT_EQ(seen.enabled, std::vector<int>(std::begin(editable), std::end(editable)));
  EXPECT_EQ(seen.disabled, std::vector<int>(std::begin(locked), std::end(locked)));
  EXPECT_EQ(report->GetElementCount(), elements);
  // The operations refuse too, whatever the buttons said.
  EXPECT_EQ(editor.InsertElement(0, ElementDef()), -1);
  EXPECT_NE(editor.DeleteElement(0), 0);
}

TEST_F(ItemDialogsWinTest, TheElementListAddsEditsAndDeletesThroughTheEditor) {
  auto report = report_fixtures::CustomerList();
  // An element without a name has to appear as "untitled" in the question before deleting.
  report->ElementAt(0)->def.SetName("");
  ReportModelEditor editor(*report);
  const int elements = report->GetElementCount();
  std::vector<std::string> asked;
  bool editOnEmptyLine = true, deleteOnEmptyLine = true;
  std::string lineAfterAdd;
  InputScript script;
  script
      .OnWindow("Report Elements",
                [&](HWND d) {
                  HWND list = Item(d, IDC_ITEMS_LIST);
                  // The empty last line: neither Edit nor Delete.
                  SetFocus(list);
                  PressKey(VK_END);
                  PumpInput();
                  editOnEmptyLine = Enabled(d, IDC_ITEMS_EDIT);
                  deleteOnEmptyLine = Enabled(d, IDC_ITEMS_DELETE);
                  // Back to the first line, so that Delete is enabled again and asks about the
                  // element just left without a name.
                  PressKey(VK_HOME);
                  PumpInput();
                  // The answer must be set before the click, since the question is shown and
                  // answered while the click is being handled.
                  SetBoxAnswer(kAnswerNo);
                  ClickControl(Item(d, IDC_ITEMS_DELETE));
                  PumpInput();
                  asked = TakeShownMessages();
                  SetBoxAnswer(kAnswerOk);
                  ClickControl(Item(d, IDC_ITEMS_ADD));
                })
      .OnWindow("New Element",
                [&](HWND d) {
                  TypeInto(d, IDC_ELEMENT_NAME, "Added");
                  Ok(d);
                })
      .OnWindow("Report Elements", [&](HWND d) {
        char text[64] = "";
        // The old count is the line where the new element must stand, with the empty line moved
        // down by one. LB_GETTEXT is told no buffer size, so the text has to fit into the 64
        // characters.
        SendDlgItemMessageA(d, IDC_ITEMS_LIST, LB_GETTEXT, static_cast<WPARAM>(elements),
                            reinterpret_cast<LPARAM>(text));
        lineAfterAdd = text;
        ClickControl(Item(d, IDC_ITEMS_CLOSE));
      });
  ReportElementsDialog dialog(&MainWindow(), editor);
  RunScripted(script, [&] { return dialog.Execute(); });
  EXPECT_FALSE(editOnEmptyLine);
  EXPECT_FALSE(deleteOnEmptyLine);
  EXPECT_EQ(asked,
            (std::vector<std::string>{"Are you sure you want to delete the report element \"untitled\"?"}));
  // Add appends although the first line is selected. One more than before also proves that
  // answering No deleted nothing; the assertion protects the access to the new last element.
  ASSERT_EQ(report->GetElementCount(), elements + 1) << "No kept the element; Add appended one";
  EXPECT_EQ(report->ElementAt(elements)->def.Name(), "Added");
  EXPECT_EQ(lineAfterAdd, "Added");
  EXPECT_EQ(report->ElementAt(elements)->def.UseReportFont(), 1);
}

TEST_F(ItemDialogsWinTest, AFullReportTakesNoMoreElements) {
  SetMessageText(IDS_TOO_MANY_ELEMENTS, "The number of report elements cannot exceed %d");
  auto report = report_fixtures::CustomerList();
  // The report is filled through the editor up to the limit. Each insert is asserted, so a refused
  // one ends the test instead of leaving the loop running forever.
  ReportModelEditor editor(*report);
  while (report->GetElementCount() < kMaxReportElements) ASSERT_GE(editor.InsertElement(-1, ElementDef()), 0);
  std::vector<std::string> shown;
  bool editorOpened = false;
  InputScript script;
  script.OnWindow("Report Elements", [&](HWND d) {
    ClickControl(Item(d, IDC_ITEMS_ADD));
    PumpInput();
    shown = TakeShownMessages();
    // Searched while the list is still open: the limit has to be reported before the editor opens,
    // not after the user has filled it in.
    editorOpened = FindThreadWindow("New Element") != nullptr;
    ClickControl(Item(d, IDC_ITEMS_CLOSE));
  });
  ReportElementsDialog dialog(&MainWindow(), editor);
  RunScripted(script, [&] { return dialog.Execute(); });
  EXPECT_EQ(shown, (std::vector<std::string>{"The number of report elements cannot exceed 256"}));
  EXPECT_FALSE(editorOpened);
  EXPECT_EQ(report->GetElementCount(), kMaxReportElements);
}

TEST_F(ItemDialogsWinTest, AFloatingRegionBetweenFloatingNeighboursIsRefusedWithTheRightWord) {
  auto report = report_fixtures::CustomerList();
  // Page Header floats; a new region inserted below it (at line 1) is
  // refused with "above". Then the region is made to fit its elements.
  report->RegionAt(0)->def.SetHeightMode(kRegionFloat);
  ReportModelEditor editor(*report);
  const int regions = report->GetRegionCount();
  std::vector<std::string> refused;
  HWND focus = nullptr, heightMode = nullptr;
  InputScript script;
  script
      .OnWindow("Report Regions",
                [&](HWND d) {
                  SetFocus(Item(d, IDC_ITEMS_LIST));
                  PressKey(VK_DOWN);
                  PumpInput();
                  ClickControl(Item(d, IDC_ITEMS_INSERT));
                })
      .OnWindow("New Region",
                [&](HWND d) {
                  heightMode = Item(d, IDC_REGION_HEIGHT_MODE);
                  TypeInto(d, IDC_REGION_NAME, "Notes");
                  SetFocus(heightMode);
                  PressKey(VK_END);  // Float between regions above and below
                  PumpInput();
                  refused = Ok(d);
                  focus = Focus();
                  // This key reaches the height mode only because the refused OK put the focus
                  // back there; the list then moves from the last choice to the one above it.
                  PressKey(VK_UP);  // Height of elements
                  PumpInput();
                  Ok(d);
                })
      .OnWindow("Report Regions", [&](HWND d) { ClickControl(Item(d, IDC_ITEMS_CLOSE)); });
  ReportRegionsDialog dialog(&MainWindow(), editor);
  RunScripted(script, [&] { return dialog.Execute(); });
  EXPECT_EQ(refused, (std::vector<std::string>{
                         "This region cannot have a floating height style because the one above it does."}));
  EXPECT_EQ(focus, heightMode);
  ASSERT_EQ(report->GetRegionCount(), regions + 1);
  EXPECT_EQ(report->RegionAt(1)->def.Name(), "Notes");
  EXPECT_EQ(report->RegionAt(1)->def.HeightMode(), kRegionFitElements);
}

TEST_F(ItemDialogsWinTest, AFloatingRegionAboveAFloatingLastRegionIsRefusedWithBelow) {
  // The region below was compared only when it was not the last region of
  // the list, so this pair of floating neighbours was let through.
  auto report = report_fixtures::CustomerList();
  const int last = report->GetRegionCount() - 1;
  report->RegionAt(last)->def.SetHeightMode(kRegionFloat);
  // Set explicitly, so that the region does not float until the script chooses it and the pair of
  // floating neighbours arises in the dialog.
  report->RegionAt(last - 1)->def.SetHeightMode(kRegionFitElements);
  // Again a copy: the dialog compares with the regions of the report at the lines around last - 1,
  // and edits only this definition.
  ReportRegion def = report->RegionAt(last - 1)->def;
  std::vector<std::string> refused;
  InputScript script;
  script.OnWindow("Edit Report Region", [&](HWND d) {
    ScreenImage screen;
    if (screen.Capture()) screen.WritePng(std::string(TAVRIN_BINARY_DIR) + "/edit_region.png");
    SetFocus(Item(d, IDC_REGION_HEIGHT_MODE));
    PressKey(VK_END);
    PumpInput();
    refused = Ok(d);
    ClickControl(Item(d, IDCANCEL));
  });
  EditRegionDialog dialog(&MainWindow(), def, *report, last - 1, false);
  EXPECT_EQ(IDCANCEL, RunScripted(script, [&] { return dialog.Execute(); }));
  EXPECT_EQ(refused, (std::vector<std::string>{
                         "This region cannot have a floating height style because the one below it does."}));
  EXPECT_EQ(def.HeightMode(), kRegionFitElements) << "Cancel kept the definition";
}

TEST_F(ItemDialogsWinTest, ARegionInUseIsNotDeletedAndAllTicksEverySide) {
  auto report = report_fixtures::CustomerList();
  ReportModelEditor editor(*report);
  const int regions = report->GetRegionCount();
  std::vector<std::string> shown;
  bool allTicked = false;
  std::vector<bool> sides;
  InputScript script;
  script
      .OnWindow("Report Regions",
                [&](HWND d) {
                  // Yes lets the deletion go ahead, so that the refusal comes from the region
                  // being in use and not from the question.
                  SetBoxAnswer(kAnswerYes);
                  ClickControl(Item(d, IDC_ITEMS_DELETE));
                  PumpInput();
                  shown = TakeShownMessages();
                  SetBoxAnswer(kAnswerOk);
                  ClickControl(Item(d, IDC_ITEMS_EDIT));
                })
      .OnWindow("Edit Report Region",
                [&](HWND d) {
                  ClickControl(Item(d, IDC_REGION_BORDER_ALL));
                  PumpInput();
                  // The loop relies on the ids of the four sides being consecutive from left to
                  // bottom.
                  for (int id = IDC_REGION_BORDER_LEFT; id <= IDC_REGION_BORDER_BOTTOM; ++id)
                    sides.push_back(Ticked(d, id));
                  // The top side is ticked through All by now, so this click clears it, and All
                  // has to follow.
                  ClickControl(Item(d, IDC_REGION_BORDER_TOP));
                  PumpInput();
                  allTicked = Ticked(d, IDC_REGION_BORDER_ALL);
                  Ok(d);
                })
      .OnWindow("Report Regions", [&](HWND d) { ClickControl(Item(d, IDC_ITEMS_CLOSE)); });
  ReportRegionsDialog dialog(&MainWindow(), editor);
  RunScripted(script, [&] { return dialog.Execute(); });
  // The question comes first and the refusal second. The size is asserted because the next line
  // reads the second message.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], "MSG5105");
  EXPECT_EQ(report->GetRegionCount(), regions);
  EXPECT_EQ(sides, (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(allTicked) << "clearing a side clears All";
  // OK stored the three sides still ticked, without the top one that was cleared after All.
  EXPECT_EQ(report->RegionAt(0)->def.BorderSides(), kBorderLeft | kBorderRight | kBorderBottom);
}

}  // namespace
