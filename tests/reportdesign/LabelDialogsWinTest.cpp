// The label layout dialogs and the Label Style dialog over a copy of the
// sample, driven by real keys and clicks: the sample's customer labels laid
// out on a 3-across sheet through Label Report and Label Style, previewed,
// and printed from the fifth label; the Print Labels choices of a run
// (inner margins, print direction) reaching the printed page; and each
// dialog's checks, with their messages and the focus on the value to mend.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/Database.h"
#include "reportdesign/styles/LabelReportDialog.h"
#include "reportdesign/styles/LabelStyleDialog.h"
#include "reportdesign/styles/TvLabelWin.h"
#include "reports/model/Report.h"
#include "reports/model/ReportManager.h"
#include "reports/output/PrinterOutput.h"
#include "forms/startup/ReportStartupDialog.h"
#include "reports/windows/ReportStartupDialog.h"
#include "services/messages/MessageBoxes.h"
#include "resources/ResourceIds.h"
#include "tests/reportdesign/LabelJob.h"
#include "tests/reports/JobText.h"
#include "tests/reportdesign/SampleWithStyles.h"
#include "tests/reports/TestPrinter.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/InputScript.h"
#include "tests/services/RealInput.h"
#include "tests/services/ScreenImage.h"

namespace {

// PrintLabelsLayout is registered as a plain function pointer and cannot capture the fixture, so
// the report manager reaches it through this pointer. It is borrowed: SetUp points it at reports_
// and TearDown clears it.
ReportManager* layoutReports = nullptr;

bool PrintLabelsLayout(owl::Window* parent, Report& report) {
  return RunPrintLabelsDialog(parent, report, layoutReports);
}

// Reads at most 127 characters and cuts off anything longer. An id the dialog does not have gives
// an empty string, because the buffer starts empty.
std::string ItemText(HWND dialog, int id) {
  char text[128] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Compares the selection's two ends with the length of the text. The end must also be above zero,
// or an empty edit, whose selection runs from 0 to 0, would pass as fully selected.
bool WholeTextSelected(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return start == 0 && end == static_cast<DWORD>(GetWindowTextLengthA(edit)) && end > 0;
}

// Pending input is handled first so that the picture shows the dialog after the last keys. The
// file goes to the build directory, and the result is false if either the capture or the writing
// fails.
bool Screenshot(const char* name) {
  PumpInput();
  ScreenImage screen;
  return screen.Capture() && screen.WritePng(std::string(TAVRIN_BINARY_DIR "/") + name);
}

// Each test gets its own customer label report and a Select First Label window hooked into
// printing. The hooks are set outside the fixture object, so TearDown has to undo what SetUp and
// the tests registered.
class LabelDialogs : public SampleWithStyles {
 protected:
  void SetUp() override {
    SampleWithStyles::SetUp();
    // An ASSERT that fails in the base SetUp returns from that function alone, so the failure is
    // looked for here before db_ and reports_ are used.
    if (HasFatalFailure()) return;
    layoutReports = reports_.get();
    labels_ = StoredReport(db_.get(), "CUSTLBL");
    ASSERT_TRUE(labels_);
    TestPrinter::ClearJob();
    SetFirstLabelChooser(&chooser_);
    // Discards messages recorded before the test, since the tests compare the whole list of
    // messages shown.
    TakeShownMessages();
  }
  // The runners and the chooser are registered by address while their objects belong to a test or
  // to this fixture, so they are unhooked here and no later test runs with them. The report is
  // released before the base class takes down what it was loaded from.
  void TearDown() override {
    SetFirstLabelChooser(nullptr);
    SetStartupDialogRunner(nullptr);
    SetStartupLayoutRunner(kReportLabels, nullptr);
    layoutReports = nullptr;
    labels_.reset();
    SampleWithStyles::TearDown();
  }

  std::unique_ptr<Report> labels_;
  FirstLabelWindow chooser_;
};

// Runs two scripts in turn: the first works Label Report with Label Style nested in it, the second
// answers Select First Label while the report prints. The style typed in the first run is what
// lays out the printed job checked at the end.
TEST_F(LabelDialogs, LabelsLaidOutThroughTheDialogsPrintOnAThreeAcrossSheetFromTheFifthLabel) {
  // The report starts from the plain default: one 1 by 1 in label a page.
  LabelStyle plain;
  ASSERT_EQ(1, labels_->SetLabelStyle(&plain));
  std::string styleShown, previewCaption, description;
  bool styleShot = false, layoutShot = false, selectShot = false;
  HWND layout = nullptr;
  InputScript script;
  // The handle is kept because later steps return to this dialog once the nested one has closed.
  // Alt+E opens Label Style, the window the next step waits for.
  script.OnWindow("Label Report ", [&](HWND window) {
    layout = window;
    PressKey('E', {VK_MENU});
  });
  script.OnWindow("Label Style", [&](HWND window) {
    styleShown = ItemText(window, IDC_LABEL_STYLE_LIST);
    // An Avery-like letter sheet: 3 x 10 labels of 2 5/8 by 1 in.
    TypeOver(window, IDC_LABEL_LEFT_MARGIN, "0.188");
    TypeOver(window, IDC_LABEL_TOP_MARGIN, "0.5");
    TypeOver(window, IDC_LABEL_ACROSS, "3");
    TypeOver(window, IDC_LABEL_DOWN, "10");
    // Three labels reach 0.188 + 2 x 2.75 + 2.625 = 8.313 in, which stays inside the 8.5 in page.
    TypeOver(window, IDC_LABEL_HORIZONTAL_PITCH, "2.75");
    TypeOver(window, IDC_LABEL_WIDTH, "2.625");
  });
  script.Then([&] {
    styleShot = Screenshot("label-style-dialog.png");
    PressKey(VK_RETURN);
    return true;
  });
  // Returning false while Label Style is still up puts the step off. Its description and margin
  // are handled after the style has been accepted, so the description read is that of the new
  // sheet.
  script.Then([&] {
    if (FindThreadWindow("Label Style")) return false;
    BringToFront(layout);
    description = ItemText(layout, IDC_LABEL_DESCRIPTION);
    TypeOver(layout, IDC_LAYOUT_LEFT, "0.3");
    // "&Preview " shares its key with "&Printer Options...".
    ClickControl(GetDlgItem(layout, IDC_LABEL_PREVIEW));
    return true;
  });
  script.Then([&] {
    HWND preview = FindThreadWindow("Label Preview");
    if (!preview) return false;
    // Set just after the window has been found, so the comparison after the run shows that the
    // preview really came up.
    previewCaption = "Label Preview";
    layoutShot = Screenshot("label-report-dialog.png");
    // Real keys go to the window in front, and the preview has just been opened, so the dialog is
    // brought back before Return is pressed for OK.
    BringToFront(layout);
    PressKey(VK_RETURN);
    return true;
  });
  // Execute does not return until the dialog closes, so the script has to be started first; its
  // steps then run while Execute is waiting.
  script.Start();
  int fontsChanged = 0;
  LabelReportDialog dialog(&MainWindow(), *labels_, false, &fontsChanged, reports_.get());
  EXPECT_EQ(IDOK, dialog.Execute());
  script.Stop();
  // Stops the test here if a step never completed, as the values below would then be leftovers;
  // the number of steps done tells where it stuck.
  ASSERT_TRUE(script.Finished()) << script.StepsDone();
  EXPECT_EQ(styleShown, "(untitled)");
  EXPECT_EQ(description, "Sheet labels (2.625 in x 1 in)");
  EXPECT_EQ(previewCaption, "Label Preview");
  EXPECT_FALSE(FindThreadWindow("Label Preview")) << "the preview closes with its dialog";
  EXPECT_TRUE(styleShot);
  EXPECT_TRUE(layoutShot);

  // Inches typed are held as thousandths, so 2.75 reads back as 2750. The page width and left
  // margin are read from the report's own settings, which shows that the style was carried over to
  // the report and not just stored beside it.
  const LabelStyle& laid = *labels_->GetLabelStyle();
  EXPECT_EQ(laid.Across(), 3);
  EXPECT_EQ(laid.Down(), 10);
  EXPECT_EQ(laid.HorizontalPitch(), 2750);
  EXPECT_EQ(labels_->settings.PageWidth(), 8500);
  EXPECT_EQ(labels_->settings.LeftMargin(), 188);

  InputScript select;
  select.OnWindow("Select First Label", [&](HWND) {
    // By rows on a sheet 3 across, four steps from index 0 end at index 4, the fifth label: second
    // row, second column.
    for (int i = 0; i < 4; ++i) PressKey(VK_RIGHT);
  });
  select.Then([&] {
    selectShot = Screenshot("label-select-first.png");
    PressKey(VK_RETURN);
    return true;
  });
  select.Start();
  PrinterOutput printer(&MainWindow());
  ASSERT_EQ(kRunCompleted, PrinterOutput::PrintReport(*labels_, &MainWindow(), printer));
  select.Stop();
  EXPECT_TRUE(select.Finished());
  EXPECT_TRUE(selectShot);

  const std::string job = TestPrinter::LastJob();
  ASSERT_FALSE(job.empty());
  // 40 customers: 26 on the first sheet from its fifth label, 14 on the next.
  ASSERT_EQ("2", Dsc(job, "%%Pages:"));
  const std::vector<std::string> zips = SortedZips(db_.get());
  // The loop below indexes 40 entries, so a list of another length must end the test here.
  ASSERT_EQ(zips.size(), 40u);
  const std::vector<Span> first = PageSpans(TestPrinter::JobFile(), 1);
  const std::vector<Span> second = PageSpans(TestPrinter::JobFile(), 2);
  std::map<int, std::string> expectFirst, expectSecond;
  // The keys are label positions counted from 0 along the rows. Customer 0 goes to position 4 and
  // customer 25 to position 29, the last of the 30; customer 26 starts the second sheet at
  // position 0.
  for (int i = 0; i < 40; ++i)
    (i < 26 ? expectFirst[i + 4] : expectSecond[i - 26]) = zips[static_cast<size_t>(i)];
  // Whole maps are compared, so a zip printed on one of the four skipped labels fails the test
  // just as a missing one does.
  EXPECT_EQ(ZipsByLabel(first), expectFirst);
  EXPECT_EQ(ZipsByLabel(second), expectSecond);
  // The inner left margin typed: every address starts 0.3 in into its label.
  for (const auto& [label, indent] : ZipLineIndents(first)) EXPECT_NEAR(indent, 300, 15) << "label " << label;
}

// With the start-up dialog switched on, printing goes through three windows: the start-up dialog,
// Print Labels opened from its layout button, and Select First Label. The script answers them in
// that order, and the printed page shows whether the margin and direction chosen on the way were
// used.
TEST_F(LabelDialogs, PrintLabelsChoicesOfTheStartUpDialogAreTheRunsOwn) {
  labels_->settings.SetHasStartupDialog(1);
  StartupDialogWindow startup;
  SetStartupDialogRunner(&startup);
  // This is what the layout button runs for label reports; it opens the Print Labels window the
  // script waits for.
  SetStartupLayoutRunner(kReportLabels, &PrintLabelsLayout);
  bool layoutEnabled = false, shot = false;
  std::string description, styleShown;
  HWND first = nullptr;
  InputScript script;
  script.OnWindow("Print: Customer Mailing Labels", [&](HWND window) {
    first = window;
    // Read before the click, since a disabled button ignores clicks and the script would then stop
    // without showing why.
    layoutEnabled = IsWindowEnabled(GetDlgItem(window, IDC_STARTUP_LAYOUT)) != FALSE;
    ClickControl(GetDlgItem(window, IDC_STARTUP_LAYOUT));
  });
  script.OnWindow("Print Labels", [&](HWND window) {
    description = ItemText(window, IDC_LABEL_DESCRIPTION);
    styleShown = ItemText(window, IDC_LABEL_STYLE_LIST);
    TypeOver(window, IDC_LAYOUT_LEFT, "0.5");
    ClickControl(GetDlgItem(window, IDC_LABEL_BY_COLUMNS));
  });
  script.Then([&] {
    shot = Screenshot("print-labels-dialog.png");
    PressKey(VK_RETURN);
    return true;
  });
  // Print Labels must be gone before Return is sent, so that the key accepts the start-up dialog
  // and lets the run go on.
  script.Then([&] {
    if (FindThreadWindow("Print Labels")) return false;
    BringToFront(first);
    PressKey(VK_RETURN);
    return true;
  });
  // Accepting at once keeps the first label, so the first sheet holds 30 of the 40 customers and
  // the second the other 10.
  script.OnWindow("Select First Label", [](HWND) { PressKey(VK_RETURN); });
  script.Start();
  PrinterOutput printer(&MainWindow());
  ASSERT_EQ(kRunCompleted, PrinterOutput::PrintReport(*labels_, &MainWindow(), printer));
  script.Stop();
  ASSERT_TRUE(script.Finished()) << script.StepsDone();
  EXPECT_TRUE(layoutEnabled);
  EXPECT_TRUE(shot);
  EXPECT_EQ(description, "Sheet labels (2.625 in x 1 in)");
  EXPECT_EQ(styleShown, "(untitled)");

  const std::string job = TestPrinter::LastJob();
  ASSERT_FALSE(job.empty());
  ASSERT_EQ("2", Dsc(job, "%%Pages:"));
  // Down each column first: customer i on row i mod 10, column i / 10.
  const std::vector<std::string> zips = SortedZips(db_.get());
  ASSERT_EQ(zips.size(), 40u);
  const std::vector<Span> page = PageSpans(TestPrinter::JobFile(), 1);
  std::map<int, std::string> expect;
  // Positions are still counted along the rows, as row x 3 + column, while customers run down the
  // columns. Customer 13 is on row 3 of column 1, which is position 3 x 3 + 1 = 10.
  for (int i = 0; i < 30; ++i) expect[(i % 10) * 3 + i / 10] = zips[static_cast<size_t>(i)];
  EXPECT_EQ(ZipsByLabel(page), expect);
  for (const auto& [label, indent] : ZipLineIndents(page)) EXPECT_NEAR(indent, 500, 15) << "label " << label;
}

// The sample's sheet with one value typed over: the check that refuses it.
TEST_F(LabelDialogs, LabelStyleRefusesWhatDoesNotFitWithItsMessageOnTheValue) {
  // A case names the edit typed into, the value in inches or labels, the string id of the message
  // expected, and the control that must then hold the focus.
  struct Case {
    int edit;
    const char* typed;
    int message;
    int focus;
  };
  // The sample's labels are 2.625 by 1 in, so a pitch of 2.5 in across or 0.5 in down would make
  // neighbouring labels overlap.
  const Case cases[] = {
      {IDC_LABEL_PAGE_WIDTH, "31", IDS_PAGE_SIZE_RANGE, IDC_LABEL_PAGE_WIDTH},
      {IDC_LABEL_LEFT_MARGIN, "9", IDS_LEFT_MARGIN_PAGE, IDC_LABEL_LEFT_MARGIN},
      {IDC_LABEL_HORIZONTAL_PITCH, "2.5", IDS_LABELS_HORIZONTAL_PITCH, IDC_LABEL_HORIZONTAL_PITCH},
      {IDC_LABEL_VERTICAL_PITCH, "0.5", IDS_LABELS_VERTICAL_PITCH, IDC_LABEL_VERTICAL_PITCH},
      {IDC_LABEL_ACROSS, "4", IDS_LABELS_ACROSS_FIT, IDC_LABEL_ACROSS},
      {IDC_LABEL_DOWN, "11", IDS_LABELS_DOWN_FIT, IDC_LABEL_DOWN},
      {IDC_LABEL_WIDTH, "31", IDS_VALUE_OUT_OF_RANGE, IDC_LABEL_WIDTH},
  };
  const LabelStyle sample = *labels_->GetLabelStyle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts from a fresh copy, so one refused value cannot affect the next, and the
    // untouched sample serves for the comparison after Cancel.
    LabelStyle style = sample;
    std::vector<std::string> shown;
    bool focused = false, selected = false;
    HWND dialog = nullptr;
    InputScript script;
    script.OnWindow("Label Style", [&](HWND window) {
      dialog = window;
      TypeOver(window, c.edit, c.typed);
      PressKey(VK_RETURN);
    });
    script.Then([&] {
      // Lets the dialog handle the Return first; the message and the focus exist only after its
      // check has run. Both are read before Escape closes the dialog.
      PumpInput();
      shown = TakeShownMessages();
      HWND edit = GetDlgItem(dialog, c.focus);
      focused = GetFocus() == edit;
      selected = WholeTextSelected(edit);
      PressKey(VK_ESCAPE);
      return true;
    });
    script.Start();
    LabelStyleDialog edit(&MainWindow(), style, nullptr, reports_.get());
    EXPECT_EQ(IDCANCEL, edit.Execute());
    script.Stop();
    EXPECT_TRUE(script.Finished());
    // Messages are recorded as MSG and their string id. Comparing the whole list also shows that a
    // refused value gives one message and not several.
    EXPECT_EQ(shown, std::vector<std::string>{"MSG" + std::to_string(c.message)});
    EXPECT_TRUE(focused);
    EXPECT_TRUE(selected);
    EXPECT_TRUE(style.IsEqual(sample)) << "Cancel leaves the caller's style";
  }
}

// A margin out of range keeps either layout dialog open on it; Cancel then
// leaves the report's margins and direction as they were.
TEST_F(LabelDialogs, LayoutDialogsRefuseAMarginOutOfRangeAndCancelChangesNothing) {
  struct Case {
    bool printMode;
    const char* caption;
    int edit;
  };
  const Case cases[] = {{false, "Label Report ", IDC_LAYOUT_LEFT}, {true, "Print Labels", IDC_LAYOUT_TOP}};
  // Both pointers lead into labels_ and are not owned here. The inner margins are held by the
  // label element and the print direction by the sheet's Repeat, so both have to be looked at
  // after Cancel.
  ReportElement* label = labels_->FindElement("Label");
  RegionPlacement* sheet = labels_->FindRegion("Label Sheet");
  ASSERT_TRUE(label && sheet);
  // Taken once before the loop, so the second dialog is also measured against the report as it was
  // before the first.
  const int left = label->def.LeftMargin(), top = label->def.TopMargin(), repeat = sheet->def.Repeat();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    std::vector<std::string> shown;
    bool focused = false;
    HWND dialog = nullptr;
    InputScript script;
    script.OnWindow(c.caption, [&](HWND window) {
      dialog = window;
      // The direction is changed along with the margin, so that Cancel has more than the refused
      // value to drop.
      ClickControl(GetDlgItem(window, IDC_LABEL_BY_COLUMNS));
      TypeOver(window, c.edit, "31");
      PressKey(VK_RETURN);
    });
    script.Then([&] {
      PumpInput();
      shown = TakeShownMessages();
      focused = GetFocus() == GetDlgItem(dialog, c.edit);
      PressKey(VK_ESCAPE);
      return true;
    });
    script.Start();
    LabelReportDialog layout(&MainWindow(), *labels_, c.printMode, nullptr, reports_.get());
    EXPECT_EQ(IDCANCEL, layout.Execute());
    script.Stop();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(shown, std::vector<std::string>{"MSG" + std::to_string(IDS_VALUE_OUT_OF_RANGE)});
    EXPECT_TRUE(focused);
    EXPECT_EQ(label->def.LeftMargin(), left);
    EXPECT_EQ(label->def.TopMargin(), top);
    EXPECT_EQ(sheet->def.Repeat(), repeat);
  }
}

// Save stores a changed untitled style under the name asked for, and the
// list then offers it; Delete takes it out again after the question.
TEST_F(LabelDialogs, LabelStyleSavesANewStyleAndDeletesIt) {
  const char kName[] = "Test Sheet 3 x 10";
  // Clears a style that an earlier, interrupted run may have left, so that saving meets no style
  // of this name.
  reports_->DeleteStyle(kName);
  LabelStyle style = *labels_->GetLabelStyle();
  std::string listedAfterSave, listedAfterDelete;
  std::vector<std::string> asked;
  // Stays -1 if the style cannot be loaded or is not a label style, so the check for 625 fails in
  // either case.
  int storedTop = -1;
  HWND dialog = nullptr;
  InputScript script;
  script.OnWindow("Label Style", [&](HWND window) {
    dialog = window;
    TypeOver(window, IDC_LABEL_TOP_MARGIN, "0.625");
    PressKey('S', {VK_MENU});
  });
  script.OnWindow("Save Style", [&](HWND) {
    TypeText(kName);
    PressKey(VK_RETURN);
  });
  // Checks the save in the list and, by loading the style, in the store, and only then starts the
  // delete. The waiting for Save Style to close comes first, as the list is read after that dialog
  // has finished.
  script.Then([&] {
    if (FindThreadWindow("Save Style")) return false;
    PumpInput();
    BringToFront(dialog);
    listedAfterSave = ItemText(dialog, IDC_LABEL_STYLE_LIST);
    std::unique_ptr<ReportStyle> stored = reports_->LoadStyle(kName);
    if (stored && stored->Category() == kStyleLabel)
      storedTop = static_cast<LabelStyle&>(*stored).TopMargin();
    // Drops what the save may have shown, so that the next step finds nothing but the delete
    // question.
    TakeShownMessages();
    // The answer must be queued before Alt+E is pressed, because the question comes up while that
    // key is being handled.
    QueueAnswers({kAnswerYes});
    PressKey('E', {VK_MENU});
    return true;
  });
  script.Then([&] {
    PumpInput();
    asked = TakeShownMessages();
    listedAfterDelete = ItemText(dialog, IDC_LABEL_STYLE_LIST);
    // Delete is disabled now; the keyboard must still reach the dialog
    // (the focus was left on the disabled button, and Esc went nowhere).
    PressKey(VK_ESCAPE);
    return true;
  });
  script.Start();
  LabelStyleDialog edit(&MainWindow(), style, nullptr, reports_.get());
  // The dialog is left with Cancel, yet the save and the delete have both taken effect: they act
  // on the stored styles at once and do not wait for OK.
  EXPECT_EQ(IDCANCEL, edit.Execute());
  script.Stop();
  EXPECT_TRUE(script.Finished()) << script.StepsDone();
  EXPECT_EQ(listedAfterSave, kName);
  EXPECT_EQ(storedTop, 625);
  EXPECT_EQ(asked, std::vector<std::string>{"MSG" + std::to_string(IDS_STYLE_ASK_DELETE)});
  EXPECT_EQ(listedAfterDelete, "(untitled)");
  EXPECT_NE(0, reports_->FindStyle(kName)) << "deleted";
}

// Pin feed: the page follows from the vertical pitch (as many labels as
// fit below 11 in, at most 30), and its page height, top margin and labels
// down are not the user's to type.
TEST_F(LabelDialogs, LabelStyleComputesThePageOfAPinFeedForm) {
  LabelStyle style = *labels_->GetLabelStyle();
  std::string down, height, top;
  // These start as true so that a script that never reaches its second step fails the checks
  // below.
  bool heightEnabled = true, downEnabled = true, topEnabled = true;
  InputScript script;
  script.OnWindow("Label Style", [&](HWND window) { ClickControl(GetDlgItem(window, IDC_LABEL_PIN_FEED)); });
  script.Then([&] {
    PumpInput();
    HWND window = FindThreadWindow("Label Style");
    down = ItemText(window, IDC_LABEL_DOWN);
    height = ItemText(window, IDC_LABEL_PAGE_HEIGHT);
    top = ItemText(window, IDC_LABEL_TOP_MARGIN);
    heightEnabled = IsWindowEnabled(GetDlgItem(window, IDC_LABEL_PAGE_HEIGHT)) != FALSE;
    downEnabled = IsWindowEnabled(GetDlgItem(window, IDC_LABEL_DOWN)) != FALSE;
    topEnabled = IsWindowEnabled(GetDlgItem(window, IDC_LABEL_TOP_MARGIN)) != FALSE;
    // The height is lowered together with the pitch, since a 0.5 in pitch is refused while the
    // label is still 1 in high.
    TypeOver(window, IDC_LABEL_HEIGHT, "0.5");
    TypeOver(window, IDC_LABEL_VERTICAL_PITCH, "0.5");
    PressKey(VK_RETURN);
    return true;
  });
  script.Start();
  LabelStyleDialog edit(&MainWindow(), style, nullptr, reports_.get());
  EXPECT_EQ(IDOK, edit.Execute());
  script.Stop();
  EXPECT_TRUE(script.Finished());
  // A 1 in pitch: 10 labels (11 x 1 in is not below 11 in).
  EXPECT_EQ(down, "10");
  EXPECT_EQ(height, "10.000");
  EXPECT_EQ(top, "0.000");
  EXPECT_FALSE(heightEnabled);
  EXPECT_FALSE(downEnabled);
  EXPECT_FALSE(topEnabled);
  EXPECT_EQ(style.Type(), kLabelPinFeed);
  // At a 0.5 in pitch, 21 labels take 10.5 in; a 22nd would make 11 in, which is no longer below
  // the limit. The sheet height follows as 21 x 500 = 10500.
  EXPECT_EQ(style.Down(), 21);
  EXPECT_EQ(style.SheetHeight(), 10500);
  EXPECT_EQ(style.TopMargin(), 0);
  EXPECT_EQ(style.VerticalPitch(), 500);
}

// OK on a changed style of _STYLES asks Report Style Changed: saving
// replaces the stored style after the question; applying only keeps the
// change with the report, untitled, and the stored style as it was.
TEST_F(LabelDialogs, OkOnAChangedStoredStyleSavesItOrKeepsTheChangeWithTheReport) {
  const char kName[] = "Test Sheet Stored";
  // callerName is the name the caller's style must carry after OK, and storedAcross the count the
  // stored style must then have.
  struct Case {
    const char* title;
    bool applyOnly;
    const char* callerName;
    int storedAcross;
  };
  // Across is changed from the sample's 3 to 2. Saving puts 2 into the stored style, while
  // applying only leaves its 3 and empties the caller's style name.
  const Case cases[] = {{"save", false, kName, 2}, {"apply only", true, "", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    reports_->DeleteStyle(kName);
    LabelStyle stored = *labels_->GetLabelStyle();
    stored.SetName(kName);
    ASSERT_EQ(1, reports_->SaveStyle(&stored, 1));
    // The copy carries the stored name, so the dialog opens on that style in its list and treats
    // the edit as a change to it.
    LabelStyle style = stored;
    std::string listed;
    std::vector<std::string> asked;
    InputScript script;
    script.OnWindow("Label Style", [&](HWND window) {
      listed = ItemText(window, IDC_LABEL_STYLE_LIST);
      TypeOver(window, IDC_LABEL_ACROSS, "2");
      TakeShownMessages();
      QueueAnswers({kAnswerYes});
      PressKey(VK_RETURN);
    });
    script.OnWindow("Report Style Changed", [&](HWND window) {
      // The focus is put on the save choice first, so that one Down moves from there to applying
      // only, whichever choice the dialog opened with.
      SetFocus(GetDlgItem(window, IDC_STYLE_SAVE_CHANGES));
      if (c.applyOnly) PressKey(VK_DOWN);
      PressKey(VK_RETURN);
    });
    script.Start();
    LabelStyleDialog edit(&MainWindow(), style, nullptr, reports_.get());
    EXPECT_EQ(IDOK, edit.Execute());
    script.Stop();
    EXPECT_TRUE(script.Finished()) << script.StepsDone();
    // Read after Execute has returned, since the replace question follows the Return in the last
    // step and no later step could collect it.
    asked = TakeShownMessages();
    EXPECT_EQ(listed, kName);
    EXPECT_EQ(asked, c.applyOnly ? std::vector<std::string>{}
                                 : std::vector<std::string>{"MSG" + std::to_string(IDS_STYLE_ASK_REPLACE)});
    EXPECT_EQ(style.Name(), c.callerName);
    EXPECT_EQ(style.Across(), 2);
    // Loaded afresh from the store, because the caller's style shows 2 across in both cases and
    // cannot tell them apart.
    std::unique_ptr<ReportStyle> again = reports_->LoadStyle(kName);
    ASSERT_TRUE(again && again->Category() == kStyleLabel);
    EXPECT_EQ(static_cast<LabelStyle&>(*again).Across(), c.storedAcross);
  }
  reports_->DeleteStyle(kName);
}

// Preview in Label Style opens a Label Preview of the values typed, and
// pressed again shows the new values in the same window.
TEST_F(LabelDialogs, LabelStylePreviewShowsTheValuesTyped) {
  LabelStyle style = *labels_->GetLabelStyle();
  // The dialog fills this holder when it opens the preview, which lets the script read the grid
  // the window is showing.
  TvLabelWin* preview = nullptr;
  int firstAcross = 0, secondAcross = 0, windows = 0;
  bool shot = false;
  HWND dialog = nullptr, firstWindow = nullptr;
  InputScript script;
  script.OnWindow("Label Style", [&](HWND window) {
    dialog = window;
    TypeOver(window, IDC_LABEL_DOWN, "5");
    ClickControl(GetDlgItem(window, IDC_LABEL_PREVIEW));
  });
  script.Then([&] {
    HWND window = FindThreadWindow("Label Preview");
    if (!window || !preview) return false;
    firstWindow = window;
    // Packs both counts into one number, across x 100 + down, so 3 across and 5 down give 305.
    firstAcross = preview->Grid().Across() * 100 + preview->Grid().Down();
    TypeOver(dialog, IDC_LABEL_ACROSS, "2");
    ClickControl(GetDlgItem(dialog, IDC_LABEL_PREVIEW));
    return true;
  });
  script.Then([&] {
    PumpInput();
    if (!preview) return false;
    secondAcross = preview->Grid().Across() * 100 + preview->Grid().Down();
    // Gives 1 when the window found now has the handle seen after the first press, so a second
    // window opened in its place is noticed.
    windows = FindThreadWindow("Label Preview") == firstWindow ? 1 : 0;
    shot = Screenshot("label-style-preview.png");
    BringToFront(dialog);
    PressKey(VK_ESCAPE);
    return true;
  });
  script.Start();
  LabelStyleDialog edit(&MainWindow(), style, &preview, reports_.get());
  EXPECT_EQ(IDCANCEL, edit.Execute());
  script.Stop();
  EXPECT_TRUE(script.Finished()) << script.StepsDone();
  EXPECT_EQ(firstAcross, 305) << "3 across, 5 down";
  EXPECT_EQ(secondAcross, 205) << "2 across, 5 down";
  EXPECT_EQ(windows, 1) << "the same preview window";
  EXPECT_TRUE(shot);
  // The preview outlives the dialog (it is its caller's) and clears the
  // holder when it goes.
  ASSERT_NE(nullptr, preview);
  preview->Destroy();
  EXPECT_EQ(nullptr, preview);
}

}  // namespace
