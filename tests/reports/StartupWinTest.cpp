// The report start-up dialog and the Attached Report dialog under Xvfb, on a
// copy of the sample database and the test printer: the values typed into
// the start-up dialog reach the printed job (the strip's lookup button
// choosing a code among them) and Cancel prints nothing; the
// Attached Report dialog names the report, and OK stores the choice while
// Cancel keeps the old one; a form's record printed alone through its
// attached report.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/toolstrip/ControlPad.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/views/ViewField.h"
#include "designs/FormDesign.h"
#include "forms/controls/ComboValues.h"
#include "forms/startup/ReportStartupDialog.h"
#include "platform/owl/Dialog.h"
#include "reports/run/AttachedReport.h"
#include "reports/windows/AttachedReportDialog.h"
#include "reports/output/PrinterOutput.h"
#include "reports/model/ReportManager.h"
#include "reports/run/StartupValues.h"
#include "resources/ResourceIds.h"
#include "samples/ElementLines.h"
#include "tests/reports/PrintWinSupport.h"
#include "tests/reports/SampleOnPrinter.h"
#include "tests/reports/TestPrinter.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"

namespace {

// Strips trailing spaces only, so "NY  " becomes "NY" and a text of nothing but spaces becomes
// empty. The empty test has to come first, because back() on an empty string is undefined.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// A null field, as from a lookup by a wrong name, gives an empty string instead of a crash.
std::string FieldText(Field* field) {
  char text[256] = "";
  if (field) field->GetText(text, sizeof text);
  return Trimmed(text);
}

// A missing control leaves the text empty, and GetDlgItemTextA cuts a longer one to 255
// characters.
std::string ItemText(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// A missing control counts as disabled too, since IsWindowEnabled returns FALSE for a null handle.
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

// What the tests need to know of a customer, read from the table before anything prints. The
// position is the record's place as the table reports it, and lets a test ask for that one record
// later.
struct Customer {
  std::string name;
  std::string state;
  int32_t position;
};

class SampleReports : public SampleOnPrinter {
 protected:
  // Opens the suite's copy for each test and reads the customers straight from the table, so that
  // the printed text is checked against the data and not against names written into the tests.
  void SetUp() override {
    db_ = OpenSample();
    ASSERT_TRUE(db_->IsOpen());
    manager_ = std::make_unique<ReportManager>(&MainWindow());
    manager_->SetDatabase(db_.get());
    BtrieveTable table(db_.get(), "CUSTOMER");
    ASSERT_EQ(0, table.Open(-2));
    int32_t position = 0;
    // The first Get uses op 12 and each later one op 6, until a nonzero status ends the loop. An
    // error ends it just as the end of the table does, which is why the number of customers is
    // asserted afterwards.
    for (int op = 12; table.Get(op, &position) == 0; op = 6) {
      table.GetPosition(&position);
      customers_.push_back(
          {FieldText(table.FindField("NAME")), FieldText(table.FindField("STATE")), position});
    }
    table.Close();
    ASSERT_GT(customers_.size(), 2u);
    // The job and the messages of an earlier test are dropped here, so each test sees only what it
    // caused itself.
    TestPrinter::ClearJob();
    TakeShownMessages();
    SetStartupDialogRunner(&startup_);
  }
  // The runner and the seams are cleared here even though the tests clear the seams themselves: a
  // failed ASSERT leaves a test early, and the callbacks refer to its locals, which are gone by
  // then. The manager was given a plain pointer to the database, so it goes first.
  void TearDown() override {
    SetStartupDialogRunner(nullptr);
    ReportStartupDialog::SetShownSeam(nullptr);
    owl::Dialog::SetModalSeam(nullptr);
    manager_.reset();
    db_.reset();
  }

  // A state other than "OH", the start-up dialog's default.
  std::string OtherState() const {
    // Takes the first match in table order. With customers of "OH" alone the result is empty, and
    // the tests that need another state assert that it is not. Printing the default state would
    // not show that the choice made in the dialog had any effect.
    for (const Customer& customer : customers_)
      if (customer.state != "OH") return customer.state;
    return "";
  }

  // A prompt RUSHED made like the orders' rush flag (set "YN").
  void AddRushedPrompt(Report& report) {
    // A fatal assertion in a helper returns from the helper only, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    FieldDef rush;
    ASSERT_TRUE(db_->GetDictionary()->FindField("RUSH", rush, "ORDERS", nullptr));
    report.GetDataView().AddViewField(std::make_unique<ViewField>(string("RUSHED"), rush, kViewFieldValue));
  }

  // Members are destroyed in reverse order, so the manager has to stay declared after the database
  // it points to.
  std::unique_ptr<Database> db_;
  std::unique_ptr<ReportManager> manager_;
  std::vector<Customer> customers_;
  StartupDialogWindow startup_;
};

// An author's control of its kind over a prompt, at its default size.
ControlDesign PromptControl(int16_t kind, const char* field, const char* title, int16_t left, int16_t top) {
  ControlDesign control;
  control.desc.Clear(kind);
  control.desc.fieldName = field;
  control.desc.title = title;
  control.desc.left = left;
  control.desc.top = top;
  return control;
}

// CB_GETLBTEXT takes no buffer size, so an entry must fit in 63 characters and the terminator; one
// like "NY (New York)" takes 13. A combo box that reports no entries, or an error, gives an empty
// list.
std::vector<std::string> ComboItems(HWND combo) {
  std::vector<std::string> items;
  const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = "";
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// Runs the whole path from dialog to paper. PrintReport opens the start-up dialog, the shown
// callback notes what it displays and sends the keys, and the printed text is then compared with
// the customers read in SetUp.
TEST_F(SampleReports, StartupDialogAsksForTheStateAndThePrintShowsIt) {
  const std::string state = OtherState();
  ASSERT_FALSE(state.empty());
  std::unique_ptr<Report> report =
      manager_->SelectReport(kReportActionPrint, kSelectNoRecent, "CUSTST", nullptr);
  ASSERT_TRUE(report);
  std::string caption;
  std::string shown;
  std::vector<std::string> items;
  std::map<int, bool> enabled;
  bool asked = false;
  bool foreground = false;
  // The callback only records; the checks come after PrintReport returns. By then the dialog is
  // closed, so everything wanted from its windows has to be copied into the test's locals here.
  ReportStartupDialog::SetShownSeam([&](ReportStartupDialog& dialog) {
    asked = true;
    HWND hwnd = dialog.Handle();
    char text[128] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    caption = text;
    shown = ItemText(hwnd, IDC_STARTUP_FIRST_FIELD);
    items = ComboItems(GetDlgItem(hwnd, IDC_STARTUP_FIRST_FIELD));
    for (int id : {IDC_STARTUP_PRINTER, IDC_STARTUP_LAYOUT, IDC_STARTUP_PAPER, IDC_STARTUP_PORTRAIT,
                   IDC_STARTUP_ADJUSTMENTS})
      enabled[id] = Enabled(hwnd, id);
    // Painting is finished and given a moment to reach the screen before the picture is taken. The
    // picture is only for looking at: no check depends on it, and a failed capture is passed over.
    UpdateWindow(hwnd);
    PumpMessages();
    Sleep(200);
    PumpMessages();
    ScreenImage screen;
    if (screen.Capture()) screen.WritePng(TAVRIN_BINARY_DIR "/startup-dialog-screen.png");
    // The state is chosen from the list with the keys, and Enter is OK; the
    // modal loop reads the keys.
    foreground = MakeForeground(hwnd) && GetFocus() == GetDlgItem(hwnd, IDC_STARTUP_FIRST_FIELD);
    // Home goes to the first entry, and one Down is sent for each entry before the wanted one, so
    // a state at index 3 takes three. If the state is not listed no Down is sent, and the printed
    // title shows the mismatch.
    const auto at = std::find(items.begin(), items.end(), state);
    PressKey(VK_HOME);
    for (auto item = items.begin(); item != at && at != items.end(); ++item) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
  });
  PrinterOutput printer(&MainWindow());
  EXPECT_EQ(kRunCompleted, PrinterOutput::PrintReport(*report, &MainWindow(), printer));
  ReportStartupDialog::SetShownSeam(nullptr);
  ASSERT_TRUE(asked);
  EXPECT_TRUE(foreground);
  EXPECT_EQ(caption, "Print: Customer List of One State");
  EXPECT_EQ(shown, "OH");
  // The combo box lists the state codes, every customer's among them.
  for (const Customer& customer : customers_)
    EXPECT_NE(std::find(items.begin(), items.end(), customer.state), items.end()) << customer.state;
  // The whole map is compared at once, so a button wrongly enabled fails the test just as one
  // wrongly disabled does.
  const std::map<int, bool> expected = {{IDC_STARTUP_PRINTER, true},
                                        {IDC_STARTUP_LAYOUT, false},
                                        {IDC_STARTUP_PAPER, true},
                                        {IDC_STARTUP_PORTRAIT, true},
                                        {IDC_STARTUP_ADJUSTMENTS, false}};
  EXPECT_EQ(enabled, expected);
  // The title alone would not prove that the records were filtered. So every customer of the
  // chosen state must appear by name and every other customer must be absent.
  const std::string text = TestPrinter::JobText();
  EXPECT_NE(text.find("Customers in " + state), std::string::npos) << text;
  for (const Customer& customer : customers_) {
    if (customer.state == state)
      EXPECT_NE(text.find(customer.name), std::string::npos) << customer.name;
    else
      EXPECT_EQ(text.find(customer.name), std::string::npos) << customer.name;
  }
}

// The author's combo box in its code-and-description mode and a check box
// over a prompt made like the orders' rush flag (set "YN"): what the boxes
// show, and what Tab, Space and Enter leave in the run fields.
TEST_F(SampleReports, StartupCheckBoxWritesItsSetAndTheComboShowsDescriptions) {
  // rushed is the value expected in print. The second case never touches the check box and still
  // expects "N", so an unticked box has to write its value too and not leave the field blank.
  struct Case {
    const char* title;
    bool tick;
    const char* rushed;
  };
  const Case cases[] = {{"ticked", true, "Y"}, {"left alone", false, "N"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::unique_ptr<Report> report =
        manager_->SelectReport(kReportActionPrint, kSelectNoRecent, "CUSTST", nullptr);
    ASSERT_TRUE(report);
    ASSERT_NO_FATAL_FAILURE(AddRushedPrompt(*report));
    // The title prints both run fields, which makes the values left by the dialog readable in the
    // job: "Customers in OH, rush Y." for the ticked case.
    SetElementLines(*report->FindElement("Title"), {"Customers in {WANTED}, rush {RUSHED}."});
    FormDesign design;
    ControlDesign combo;
    combo.desc.Clear(kControlCombo);
    combo.desc.fieldName = "WANTED";
    // In this mode the list shows "OH (Ohio)", while the printed title must still hold the bare
    // code "OH". The description is for display and must not reach the field.
    combo.desc.flags = kComboCodeAndDescription;
    combo.desc.left = 80;
    combo.desc.top = 10;
    combo.desc.right = 170;
    combo.desc.bottom = 90;
    design.controls.push_back(std::move(combo));
    ControlDesign check;
    check.desc.Clear(kControlCheck);
    check.desc.fieldName = "RUSHED";
    check.desc.title = "Rush orders";
    check.desc.left = 80;
    check.desc.top = 30;
    design.controls.push_back(std::move(check));
    report->StartupDesign() = WriteStartupDesign(design, "SAMPLE");
    report->settings.SetStartupVersion(202);

    std::vector<std::string> items;
    std::string comboText;
    std::string checkText;
    // Starts as the opposite of the expected state, so the check fails if the callback never ran.
    UINT checkedBefore = BST_CHECKED;
    ReportStartupDialog::SetShownSeam([&](ReportStartupDialog& dialog) {
      HWND hwnd = dialog.Handle();
      HWND comboWindow = GetDlgItem(hwnd, IDC_STARTUP_FIRST_FIELD);
      items = ComboItems(comboWindow);
      comboText = ItemText(hwnd, IDC_STARTUP_FIRST_FIELD);
      // Prompt controls get consecutive ids in the order of the design's controls: the combo box
      // has the first id and the check box the next.
      checkText = ItemText(hwnd, IDC_STARTUP_FIRST_FIELD + 1);
      checkedBefore = IsDlgButtonChecked(hwnd, IDC_STARTUP_FIRST_FIELD + 1);
      ShowWindow(hwnd, SW_SHOWNORMAL);
      MakeForeground(hwnd);
      // The focus starts on the combo box, so one Tab reaches the check box and Space ticks it.
      // Enter then closes the dialog with OK, whichever of the two has the focus.
      if (c.tick) {
        PressKey(VK_TAB);
        PressKey(VK_SPACE);
      }
      PressKey(VK_RETURN);
    });
    PrinterOutput printer(&MainWindow());
    EXPECT_EQ(kRunCompleted, PrinterOutput::PrintReport(*report, &MainWindow(), printer));
    ReportStartupDialog::SetShownSeam(nullptr);
    EXPECT_EQ(comboText, "OH (Ohio)");
    EXPECT_NE(std::find(items.begin(), items.end(), "NY (New York)"), items.end());
    EXPECT_EQ(checkText, "Rush orders");
    EXPECT_EQ(checkedBefore, static_cast<UINT>(BST_UNCHECKED));
    const std::string text = TestPrinter::JobText();
    EXPECT_NE(text.find(std::string("Customers in OH, rush ") + c.rushed + "."), std::string::npos) << text;
  }
  EXPECT_TRUE(TakeShownMessages().empty());
}

// The strip's lookup button, clicked while the prompt's edit box has the
// focus, lists the state codes: the one chosen with the keys goes into the
// box, and Enter prints that state.
TEST_F(SampleReports, TheStripsLookupButtonChoosesTheCodeOfAnEditBox) {
  const std::string state = OtherState();
  ASSERT_FALSE(state.empty());
  std::unique_ptr<Report> report =
      manager_->SelectReport(kReportActionPrint, kSelectNoRecent, "CUSTST", nullptr);
  ASSERT_TRUE(report);
  FormDesign design;
  ControlDesign edit;
  edit.desc.Clear(kControlEdit);
  edit.desc.fieldName = "WANTED";
  edit.desc.left = 60;
  edit.desc.top = 40;
  design.controls.push_back(std::move(edit));
  report->StartupDesign() = WriteStartupDesign(design, "SAMPLE");
  report->settings.SetStartupVersion(202);

  bool listed = false;
  // Handles the lookup list, which opens while the start-up dialog's own callback is still
  // running. It must be set before the report is printed, because the click there brings the list
  // up.
  owl::Dialog::SetModalSeam([&](owl::Dialog& lookup) {
    HWND list = GetDlgItem(lookup.Handle(), IDC_LOOKUP_LIST);
    // LB_FINDSTRING matches the beginning of an entry, so the code finds its row whatever text
    // follows it; -1 starts the search at the top. No match gives a negative row, which leaves
    // listed false and sends no Down.
    const int row = static_cast<int>(
        SendMessageA(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(state.c_str())));
    listed = row >= 0;
    MakeForeground(lookup.Handle());
    SetFocus(list);
    PressKey(VK_HOME);
    for (int i = 0; i < row; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
  });
  std::string typed;
  bool focused = false;
  ReportStartupDialog::SetShownSeam([&](ReportStartupDialog& dialog) {
    HWND hwnd = dialog.Handle();
    HWND box = GetDlgItem(hwnd, IDC_STARTUP_FIRST_FIELD);
    // The focus is checked before the click because the lookup serves the focused control; without
    // it the button would have no box to fill.
    focused = MakeForeground(hwnd) && GetFocus() == box;
    auto* strip = dynamic_cast<ControlPad*>(owl::Window::FromHandle(GetDlgItem(hwnd, kToolbarId)));
    ASSERT_NE(nullptr, strip);
    const int index = strip->Model().FindItem(CM_LOOKUP);
    ASSERT_GE(index, 0);
    const Rect& r = strip->Model().Item(index).rect;
    // The item's rectangle belongs to the strip's model, and OffsetY moves it to where the strip
    // draws it. With left 40, right 64, top 2, bottom 26 and an offset of 3, the click goes to
    // (52, 17).
    ClickAtClient(strip->Handle(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + strip->OffsetY()});
    // The click is only queued input until it is pumped. The lookup opens, is answered and closes
    // within this call, so the box can be read right after it.
    PumpInput();
    typed = ItemText(hwnd, IDC_STARTUP_FIRST_FIELD);
    PressKey(VK_RETURN);
  });
  PrinterOutput printer(&MainWindow());
  EXPECT_EQ(kRunCompleted, PrinterOutput::PrintReport(*report, &MainWindow(), printer));
  ReportStartupDialog::SetShownSeam(nullptr);
  owl::Dialog::SetModalSeam(nullptr);
  EXPECT_TRUE(focused);
  EXPECT_TRUE(listed);
  // Spaces after the code, if the box holds them, do not count as a difference.
  EXPECT_EQ(Trimmed(typed), state);
  const std::string text = TestPrinter::JobText();
  EXPECT_NE(text.find("Customers in " + state), std::string::npos) << text;
}

// The strip's lookup button follows the focused control: enabled on an
// edit box over a prompt with lookup validation, disabled on a check box
// (which lists nothing), where a click on it opens no lookup. It was
// enabled whatever had the focus.
TEST_F(SampleReports, TheLookupButtonFollowsTheFocusedControl) {
  std::unique_ptr<Report> report =
      manager_->SelectReport(kReportActionPrint, kSelectNoRecent, "CUSTST", nullptr);
  ASSERT_TRUE(report);
  ASSERT_NO_FATAL_FAILURE(AddRushedPrompt(*report));
  FormDesign design;
  design.controls.push_back(PromptControl(kControlEdit, "WANTED", "", 60, 40));
  design.controls.push_back(PromptControl(kControlCheck, "RUSHED", "Rush orders", 60, 60));
  report->StartupDesign() = WriteStartupDesign(design, "SAMPLE");
  report->settings.SetStartupVersion(202);

  int lookups = 0;
  // A lookup that does open is counted and cancelled, so a wrongly enabled button shows up as a
  // failed count and does not leave a modal dialog waiting for an answer.
  owl::Dialog::SetModalSeam([&](owl::Dialog& lookup) {
    ++lookups;
    PostMessageA(lookup.Handle(), WM_COMMAND, IDCANCEL, 0);
  });
  // One look at the strip: the focused window, the button's state in the strip and its colours on
  // the screen. Taking all three together lets the test compare what the strip reports with what
  // the user sees.
  struct Seen {
    HWND focus = nullptr;
    int32_t state = -1;
    std::map<uint32_t, int> pixels;
  };
  std::vector<Seen> seen;
  HWND box = nullptr;
  HWND tick = nullptr;
  ReportStartupDialog::SetShownSeam([&](ReportStartupDialog& dialog) {
    HWND hwnd = dialog.Handle();
    box = GetDlgItem(hwnd, IDC_STARTUP_FIRST_FIELD);
    tick = GetDlgItem(hwnd, IDC_STARTUP_FIRST_FIELD + 1);
    auto* strip = dynamic_cast<ControlPad*>(owl::Window::FromHandle(GetDlgItem(hwnd, kToolbarId)));
    ASSERT_NE(nullptr, strip);
    const int index = strip->Model().FindItem(CM_LOOKUP);
    ASSERT_GE(index, 0);
    const Rect& r = strip->Model().Item(index).rect;
    // Worked out once, since the strip does not move while the dialog is open.
    const POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2 + strip->OffsetY()};
    // What the strip shows, and the button's picture on the screen.
    auto look = [&] {
      // The keys sent before must be handled, and the strip repainted, before anything is read;
      // otherwise the look would show the state from before the focus moved.
      PumpInput();
      UpdateWindow(strip->Handle());
      Seen now;
      now.focus = GetFocus();
      now.state = strip->GetItemValue(CM_LOOKUP);
      POINT topLeft = {r.left, r.top + strip->OffsetY()};
      // The capture is addressed in screen coordinates, so the corner is converted and the
      // button's width and height are added to it. A corner at x 340 with left 100 and right 124
      // ends at 364.
      ClientToScreen(strip->Handle(), &topLeft);
      ScreenImage screen;
      if (screen.Capture())
        now.pixels =
            screen.Colours(topLeft.x, topLeft.y, topLeft.x + r.right - r.left, topLeft.y + r.bottom - r.top);
      seen.push_back(now);
    };
    // Three looks are taken: on the edit box, on the check box after Tab, and on the edit box
    // again after Shift+Tab. The click falls between the last two, while the button is disabled,
    // and Esc then leaves without printing.
    MakeForeground(hwnd);
    look();
    ScreenImage screen;
    if (screen.Capture()) screen.WritePng(TAVRIN_BINARY_DIR "/startup-lookup-enabled.png");
    PressKey(VK_TAB);
    look();
    if (screen.Capture()) screen.WritePng(TAVRIN_BINARY_DIR "/startup-lookup-disabled.png");
    ClickAtClient(strip->Handle(), middle);
    PressKey(VK_TAB, {VK_SHIFT});
    look();
    PressKey(VK_ESCAPE);
  });
  PrinterOutput printer(&MainWindow());
  PrinterOutput::PrintReport(*report, &MainWindow(), printer);
  ReportStartupDialog::SetShownSeam(nullptr);
  owl::Dialog::SetModalSeam(nullptr);
  // Stops the test before the entries are indexed, in case the callback returned early or never
  // ran.
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].focus, box);
  EXPECT_EQ(seen[0].state, kPadUp);
  EXPECT_EQ(seen[1].focus, tick);
  EXPECT_EQ(seen[1].state, kPadDisabled);
  EXPECT_EQ(seen[2].focus, box);
  EXPECT_EQ(seen[2].state, kPadUp);
  // The screen shows the button greyed, and as it was again.
  EXPECT_NE(seen[0].pixels, seen[1].pixels);
  // With no capture at all both maps would be empty and equal, but then the check above for a
  // difference would already have failed.
  EXPECT_EQ(seen[0].pixels, seen[2].pixels);
  EXPECT_EQ(lookups, 0) << "the disabled button opened a lookup";
  EXPECT_TRUE(TestPrinter::LastJob().empty());
}

// A start-up design that cannot be read must not keep the dialog from opening. The user gets one
// message and a dialog without prompts, and the stored bytes stay as they were.
TEST_F(SampleReports, ADamagedStartupDesignIsSaidAndLeftAsItIs) {
  std::unique_ptr<Report> report =
      manager_->SelectReport(kReportActionPrint, kSelectNoRecent, "CUSTST", nullptr);
  ASSERT_TRUE(report);
  // Cut inside the form body.
  report->StartupDesign().resize(60);
  // Copied after the cut, so the comparison at the end shows that the run neither repaired the
  // design nor replaced it.
  const std::vector<uint8_t> damaged = report->StartupDesign();
  // Both start as the opposite of what is expected, so a dialog that never appeared fails the
  // test.
  bool prompt = true;
  bool paper = false;
  ReportStartupDialog::SetShownSeam([&](ReportStartupDialog& dialog) {
    prompt = GetDlgItem(dialog.Handle(), IDC_STARTUP_FIRST_FIELD) != nullptr;
    paper = Enabled(dialog.Handle(), IDC_STARTUP_PAPER);
    ShowWindow(dialog.Handle(), SW_SHOWNORMAL);
    MakeForeground(dialog.Handle());
    PressKey(VK_ESCAPE);
  });
  PrinterOutput printer(&MainWindow());
  PrinterOutput::PrintReport(*report, &MainWindow(), printer);
  ReportStartupDialog::SetShownSeam(nullptr);
  // The whole list is compared, so a second message, or the same one shown twice, fails as well.
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>({"MSG4031"}));
  EXPECT_FALSE(prompt);
  EXPECT_TRUE(paper);
  EXPECT_EQ(report->StartupDesign(), damaged);
  EXPECT_TRUE(TestPrinter::LastJob().empty());
}

TEST_F(SampleReports, CancelInTheStartupDialogPrintsNothing) {
  std::unique_ptr<Report> report =
      manager_->SelectReport(kReportActionPrint, kSelectNoRecent, "CUSTST", nullptr);
  ASSERT_TRUE(report);
  // Counted and not just flagged, so a dialog that comes up again after Esc is noticed.
  int asked = 0;
  ReportStartupDialog::SetShownSeam([&](ReportStartupDialog& dialog) {
    ++asked;
    // A choice made, then Esc: nothing of it is kept and nothing prints.
    ShowWindow(dialog.Handle(), SW_SHOWNORMAL);
    MakeForeground(dialog.Handle());
    PressKey(VK_END);
    PressKey(VK_ESCAPE);
  });
  PrinterOutput printer(&MainWindow());
  PrinterOutput::PrintReport(*report, &MainWindow(), printer);
  ReportStartupDialog::SetShownSeam(nullptr);
  EXPECT_EQ(asked, 1);
  // Cancel ends the run before the report is prepared. The report's result, the empty job and the
  // printer's state are each checked, because any one of them could be left wrong by itself.
  EXPECT_EQ(report->RunResult(), kRunNotPrepared);
  EXPECT_TRUE(TestPrinter::LastJob().empty());
  EXPECT_EQ(kJobNone, printer.State());
}

// One round through the dialog: the flags it starts with, the buttons clicked in order, the one
// that closes it, and what the record must hold afterwards. changed is 1 only where OK really
// altered something.
struct AttachCase {
  const char* title;
  int16_t flagsBefore;
  std::vector<int> clicks;  // buttons clicked before the closing one
  int closeWith;
  const char* idAfter;
  int16_t flagsAfter;
  int16_t changed;
};

// In "ok" the flags go from 0 to edits plus keep-open and changed becomes 1. "cancel" clicks Clear
// as well, yet keeps "CUSTLIST" and 0. "unchanged" closes with OK without touching anything, and
// changed must stay 0.
TEST_F(SampleReports, AttachedReportDialogStoresTheChoiceOnOkOnly) {
  const AttachCase cases[] = {
      {"ok",
       0,
       {IDC_ATTACHED_EDITS, IDC_ATTACHED_KEEP_OPEN},
       IDOK,
       "CUSTLIST",
       kAttachedPrintEdits | kAttachedPrintKeepOpen,
       1},
      {"cancel", 0, {IDC_ATTACHED_EDITS, IDC_ATTACHED_CLEAR}, IDCANCEL, "CUSTLIST", 0, 0},
      {"clear", kAttachedPrintAdds | kAttachedPrintDeletes, {IDC_ATTACHED_CLEAR}, IDOK, "", 0, 1},
      {"unchanged", kAttachedPrintAdds, {}, IDOK, "CUSTLIST", kAttachedPrintAdds, 0},
  };
  for (const AttachCase& c : cases) {
    SCOPED_TRACE(c.title);
    AttachedReportRecord record;
    record.reportId = "CUSTLIST";
    record.rootTableId = "CUSTOMER";
    record.printFlags = c.flagsBefore;
    std::string name;
    std::string kind;
    bool clearedDisables = false;
    owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
      HWND hwnd = dialog.Handle();
      name = ItemText(hwnd, IDC_ATTACHED_NAME);
      kind = ItemText(hwnd, IDC_ATTACHED_KIND);
      for (int id : c.clicks) {
        // A check box is given its tick before the click is sent for it; Clear has no tick to set
        // and gets the click alone.
        if (id != IDC_ATTACHED_CLEAR) CheckDlgButton(hwnd, id, BST_CHECKED);
        ClickButton(hwnd, id);
      }
      // Read while the dialog is still open. After Clear there is no report left to set options
      // for, so the option and Clear itself must be disabled and the option unticked.
      if (!c.clicks.empty() && c.clicks.back() == IDC_ATTACHED_CLEAR)
        clearedDisables = !Enabled(hwnd, IDC_ATTACHED_ADDS) && !Enabled(hwnd, IDC_ATTACHED_CLEAR) &&
                          IsDlgButtonChecked(hwnd, IDC_ATTACHED_ADDS) == BST_UNCHECKED;
      ClickButton(hwnd, c.closeWith);
    });
    AttachedReportDialog dialog(&MainWindow(), record, manager_.get());
    // Execute returns the id of the button that closed the dialog, so this also confirms that the
    // intended one did.
    EXPECT_EQ(dialog.Execute(), c.closeWith);
    owl::Dialog::SetModalSeam(nullptr);
    EXPECT_EQ(name, "Customers by State");
    EXPECT_EQ(kind, "Report");
    EXPECT_EQ(record.reportId, c.idAfter);
    EXPECT_EQ(record.printFlags, c.flagsAfter);
    EXPECT_EQ(record.changed, c.changed);
    if (!c.clicks.empty() && c.clicks.back() == IDC_ATTACHED_CLEAR) {
      EXPECT_TRUE(clearedDisables);
    }
  }
  EXPECT_TRUE(TakeShownMessages().empty());
}

// Chooses the report of that id in the report list.
class ChooseById : public ReportChooser {
 public:
  explicit ChooseById(const char* id) : id_(id) {}
  // The choice is handed back through the table: it is left standing on the matching record and 1
  // is returned. 0 means that the list ended without a match. FieldText drops trailing spaces, so
  // a padded id still compares equal.
  int Choose(owl::Window*, BtrieveTable* reports, const char*, ReportSelection*) override {
    for (int op = 12; reports->Get(op, nullptr) == 0; op = 6)
      if (FieldText(reports->FindField("REPID")) == id_) return 1;
    return 0;
  }

 private:
  std::string id_;
};

// The record's root table is ORDERS, so choosing a report over the customers must bring up a
// message and leave the old id in place. OK afterwards then finds nothing to store, and changed
// stays 0.
TEST_F(SampleReports, AReportOverAnotherTableIsRefused) {
  // A report of the sample, over the customers, offered to a form of orders.
  ChooseById chooser("CUSTENV");
  manager_->SetChooser(&chooser);
  AttachedReportRecord record;
  record.reportId = "CUSTLIST";
  record.rootTableId = "ORDERS";
  std::string after;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    ClickButton(dialog.Handle(), IDC_ATTACHED_SELECT);
    after = ItemText(dialog.Handle(), IDC_ATTACHED_ID);
    ClickButton(dialog.Handle(), IDOK);
  });
  AttachedReportDialog dialog(&MainWindow(), record, manager_.get());
  dialog.Execute();
  owl::Dialog::SetModalSeam(nullptr);
  // The manager holds a pointer to a local of this test, so it is taken back before the chooser
  // goes out of scope.
  manager_->SetChooser(nullptr);
  EXPECT_EQ(TakeShownMessages(), std::vector<std::string>({"MSG4053"}));
  EXPECT_EQ(after, "CUSTLIST");
  EXPECT_EQ(record.changed, 0);
}

TEST_F(SampleReports, AFormsRecordPrintsAloneThroughItsAttachedReport) {
  // Taken from the middle so that printing the first or the last record by mistake fails. SetUp
  // guarantees at least three customers, and with three this is index 1, the second.
  const Customer& chosen = customers_[customers_.size() / 2];
  AttachedReport attached;
  AttachedReport::Job job;
  job.reportId = "CUSTLIST";
  job.rootTableId = "CUSTOMER";
  job.position = chosen.position;
  job.parent = &MainWindow();
  PrinterOutput printer(&MainWindow());
  job.output = &printer;
  // The attached report does not look reports up itself: it passes the id to this function and
  // gets the loaded report back. The job's position then selects the one record to print.
  const int answer = attached.PrintRecord(
      [this](const std::string& id) {
        return manager_->SelectReport(kReportActionPrint, kSelectNoRecent, id.c_str(), nullptr);
      },
      job);
  EXPECT_EQ(answer, 0);
  // Once the record is printed, no report is kept.
  EXPECT_EQ(attached.Get(), nullptr);
  const std::string text = TestPrinter::JobText();
  EXPECT_NE(text.find(chosen.name), std::string::npos) << text;
  // Customers who share the chosen one's name are passed over, since their name is rightly in the
  // text.
  for (const Customer& customer : customers_)
    if (customer.name != chosen.name) {
      EXPECT_EQ(text.find(customer.name), std::string::npos) << customer.name;
    }
  EXPECT_NE(TestPrinter::LastJob().find("%%Pages: 1"), std::string::npos);
}

}  // namespace
