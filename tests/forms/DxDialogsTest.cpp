// The data exchange dialogs run modally, as a user fills them: the template
// with its record layout, field length and sample line, and the options of
// the import and export runs.
#include "forms/exchange/DxDialogs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "services/messages/MessageBoxes.h"
#include "tests/base/TempDir.h"
#include "tests/services/DialogTestMain.h"
#include "tests/services/ListBoxRows.h"

namespace {

using Script = std::function<void(HWND)>;

// Each modal dialog is filled by the script for its caption; a dialog
// without one is cancelled.
void SetScripts(std::map<std::string, Script> scripts) {
  // The map is captured by value because the parameter is gone once SetScripts returns, while the
  // seam stays in place until TearDown. The function is entered again for nested dialogs: a click
  // in one script can open a second dialog, whose script runs to its end before the click returns.
  owl::Dialog::SetModalSeam([scripts](owl::Dialog& shown) {
    PumpMessages();
    // The caption is the key and must match exactly. One longer than 63 characters would be cut
    // off and find no script.
    char caption[64] = "";
    GetWindowTextA(shown.Handle(), caption, sizeof caption);
    auto script = scripts.find(caption);
    if (script != scripts.end())
      script->second(shown.Handle());
    else
      ClickButton(shown.Handle(), IDCANCEL);
  });
}

// Returns at most 511 characters; longer text is cut off. The sample line of 120 characters fits.
std::string Text(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// LB_SETCURSEL does not make the list box notify its parent, so the notification is sent by hand.
// Without it the dialog would not learn of the new selection. Rows count from 0.
void Select(HWND dialog, int id, int row) {
  SendDlgItemMessageA(dialog, id, LB_SETCURSEL, row, 0);
  SendNotify(dialog, id, LBN_SELCHANGE);
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
// Shown by its own style, whether or not the dialog is on the screen yet.
bool Shown(HWND dialog, int id) {
  return (GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// Added in this order, the fields start at columns 0, 30 and 50, which the expected positions
// below rely on.
const std::vector<DxOfferedField> kOffered = {{"NAME", 30}, {"CITY", 20}, {"ZIP", 5}};

// The recorded messages and the modal seam are shared by the whole program, so the fixture resets
// both around each test.
class DxDialogsTest : public ::testing::Test {
 protected:
  // Drops messages left by an earlier test, so that the lists compared below hold only the test's
  // own.
  void SetUp() override { TakeShownMessages(); }
  // The scripts hold references to locals of the test that has just ended, so they must not be run
  // by a later dialog.
  void TearDown() override { owl::Dialog::SetModalSeam(nullptr); }
  TempDir dir_;
};

TEST_F(DxDialogsTest, TheLayoutIsBuiltFromTheViewsFieldsAndWrittenOnOk) {
  DxTemplate tmpl;
  std::vector<std::string> afterAdds, afterDelete;
  // Starts with the value the test rules out, so the check fails if the layout script never runs.
  bool editBeforeSelection = true;
  SetScripts({
      {"Data Exchange Template",
       [](HWND d) {
         // Setting the row by message sends no selection notification, so the dialog has to read
         // it from the control. Row 4 is expected back as dateFormat 4.
         SendDlgItemMessageA(d, IDC_DX_DATE_FORMAT, CB_SETCURSEL, 4, 0);
         CheckDlgButton(d, IDC_DX_UPPER_CASE, BST_CHECKED);
         // Returns only after the layout dialog's script has finished, so the OK that follows
         // already stores the new layout.
         ClickButton(d, IDC_DX_LAYOUT_BUTTON);
         ClickButton(d, IDOK);
       }},
      {"DX Record Layout",
       [&](HWND d) {
         // Must be read before the first Select, as it records the state without a selected layout
         // row.
         editBeforeSelection = Enabled(d, IDC_DX_EDIT);
         for (int row = 0; row < 3; ++row) {
           Select(d, IDC_DX_VIEW_FIELDS, row);
           ClickButton(d, IDC_DX_ADD);
         }
         afterAdds = ListBoxRows(d, IDC_DX_LAYOUT_LIST);
         // Row 1 is CITY. Removing its 20 columns moves ZIP from 50 to 30.
         Select(d, IDC_DX_LAYOUT_LIST, 1);
         ClickButton(d, IDC_DX_DELETE);
         afterDelete = ListBoxRows(d, IDC_DX_LAYOUT_LIST);
         ClickButton(d, IDOK);
       }},
  });
  EXPECT_EQ(DxTemplateDialog(&MainWindow(), tmpl, kOffered).Execute(), IDOK);
  EXPECT_FALSE(editBeforeSelection);
  // A row holds name, width and start column, parted by tabs. Each start is the sum of the widths
  // before it: 0, 30, 30 + 20 = 50.
  EXPECT_EQ(afterAdds, (std::vector<std::string>{"NAME\t30\t0", "CITY\t20\t30", "ZIP\t5\t50"}));
  EXPECT_EQ(afterDelete, (std::vector<std::string>{"NAME\t30\t0", "ZIP\t5\t30"}));
  // The layout comes back as two parallel lists: names joined by commas without blanks, and widths
  // in the same order. Positions are not among the values checked here.
  EXPECT_EQ(tmpl.fieldNames, "NAME,ZIP");
  EXPECT_EQ(tmpl.widths, (std::vector<int16_t>{30, 5}));
  EXPECT_EQ(tmpl.recordFormat, 0);
  EXPECT_EQ(tmpl.dateFormat, 4);
  EXPECT_EQ(tmpl.upperCase, 1);
}

// The layout dialog is left with OK after a deletion, but the template dialog around it is
// cancelled. The inner OK alone must not reach the template.
TEST_F(DxDialogsTest, CancelLeavesTheTemplateAsItWas) {
  DxTemplate tmpl;
  // The blank after the comma matters: a list written by the dialog has none, so even rewriting
  // the same fields would be noticed.
  tmpl.fieldNames = "NAME, CITY";
  tmpl.widths = {30, 20};
  SetScripts({
      {"Data Exchange Template",
       [](HWND d) {
         ClickButton(d, IDC_DX_LAYOUT_BUTTON);
         ClickButton(d, IDCANCEL);
       }},
      {"DX Record Layout",
       [](HWND d) {
         Select(d, IDC_DX_LAYOUT_LIST, 0);
         ClickButton(d, IDC_DX_DELETE);
         ClickButton(d, IDOK);
       }},
  });
  EXPECT_EQ(DxTemplateDialog(&MainWindow(), tmpl, kOffered).Execute(), IDCANCEL);
  EXPECT_EQ(tmpl.fieldNames, "NAME, CITY");
  EXPECT_EQ(tmpl.widths, (std::vector<int16_t>{30, 20}));
}

TEST_F(DxDialogsTest, InsertEditAndTheFieldLength) {
  std::vector<DxLayoutEntry> entries = {{"NAME", 30, 0}, {"ZIP", 5, 30}};
  std::string shownName;
  // The script for the field length runs twice, first for NAME and then for ZIP. This counter
  // tells the runs apart.
  int lengthRound = 0;
  std::vector<bool> stayed;
  std::vector<std::string> refusals;
  SetScripts({
      {"DX Record Layout",
       [](HWND d) {
         // Insert uses both selections: row 1 of the layout is the place, row 1 of the offered
         // fields is CITY.
         Select(d, IDC_DX_LAYOUT_LIST, 1);
         Select(d, IDC_DX_VIEW_FIELDS, 1);
         ClickButton(d, IDC_DX_INSERT);  // CITY before ZIP
         Select(d, IDC_DX_LAYOUT_LIST, 0);
         ClickButton(d, IDC_DX_EDIT);
         // The insertion has moved ZIP from row 1 to row 2.
         Select(d, IDC_DX_LAYOUT_LIST, 2);
         ClickButton(d, IDC_DX_EDIT);
         ClickButton(d, IDOK);
       }},
      {"Field Length",
       [&](HWND d) {
         if (lengthRound++ == 0) {
           shownName = Text(d, IDC_DX_LENGTH_NAME) + "=" + Text(d, IDC_DX_LENGTH);
           SetDlgItemTextA(d, IDC_DX_LENGTH, "12");
           ClickButton(d, IDOK);
           return;
         }
         // No number, 0 and a negative length are refused; the dialog stays.
         for (const char* bad : {"abc", "0", "-3"}) {
           SetDlgItemTextA(d, IDC_DX_LENGTH, bad);
           ClickButton(d, IDOK);
           // An accepted length would have closed the dialog, so a window that still exists shows
           // the refusal.
           stayed.push_back(IsWindow(d) != 0);
         }
         // Taken before the valid length is entered, so the list holds exactly one message for
         // each bad value.
         refusals = TakeShownMessages();
         SetDlgItemTextA(d, IDC_DX_LENGTH, "7");
         ClickButton(d, IDOK);
       }},
  });
  EXPECT_EQ(DxLayoutDialog(&MainWindow(), entries, kOffered, true).Execute(), IDOK);
  EXPECT_EQ(shownName, "NAME=30");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].width, 12);
  EXPECT_EQ(entries[1].name, "CITY");
  // Positions follow the edited widths: NAME takes 12 columns from 0, CITY 20 from 12, and ZIP
  // starts at 12 + 20 = 32.
  EXPECT_EQ(entries[1].position, 12);
  EXPECT_EQ(stayed, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(refusals, (std::vector<std::string>{"MSG4319", "MSG4319", "MSG4319"}));
  EXPECT_EQ(entries[2].width, 7);
  EXPECT_EQ(entries[2].position, 32);
}

TEST_F(DxDialogsTest, TheSampleMarksTheSelectedFieldsColumns) {
  const std::string path = dir_.File("sample.txt");
  std::string line(120, 'x');
  // The digits fill columns 50 to 54, just where the layout below puts ZIP.
  line.replace(50, 5, "02110");
  // Binary mode keeps the line ends as written; text mode on Windows would add a second carriage
  // return.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fprintf(file, "%s\r\nsecond line\r\n", line.c_str());
  std::fclose(file);
  std::vector<DxLayoutEntry> entries = {{"NAME", 30, 0}, {"CITY", 20, 30}, {"ZIP", 5, 50}};
  DWORD start = 0, end = 0;
  std::string sample;
  bool sampleEnabledAfter = true, missingRefused = false;
  SetScripts({{"DX Record Layout", [&](HWND d) {
                 // The missing file comes first, to show that a failed attempt leaves the button
                 // usable for the good path.
                 SetDlgItemTextA(d, IDC_DX_SAMPLE_PATH, dir_.File("missing.txt").c_str());
                 ClickButton(d, IDC_DX_SAMPLE);
                 missingRefused = TakeShownMessages() == std::vector<std::string>{"MSG4040"};
                 SetDlgItemTextA(d, IDC_DX_SAMPLE_PATH, path.c_str());
                 ClickButton(d, IDC_DX_SAMPLE);
                 sampleEnabledAfter = Enabled(d, IDC_DX_SAMPLE);
                 sample = Text(d, IDC_DX_SAMPLE_TEXT);
                 Select(d, IDC_DX_LAYOUT_LIST, 2);
                 // EM_GETSEL writes through both pointers. The end is the position after the last
                 // selected character, hence 50 + 5 = 55.
                 SendDlgItemMessageA(d, IDC_DX_SAMPLE_TEXT, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                     reinterpret_cast<LPARAM>(&end));
                 // Typing into the sample changes nothing.
                 SendDlgItemMessageA(d, IDC_DX_SAMPLE_TEXT, WM_CHAR, 'Q', 0);
                 ClickButton(d, IDCANCEL);
               }}});
  DxLayoutDialog(&MainWindow(), entries, kOffered, true).Execute();
  EXPECT_TRUE(missingRefused);
  EXPECT_FALSE(sampleEnabledAfter);
  // Only the first line of the file is shown, without its line end and with one blank added.
  EXPECT_EQ(sample, line + " ");
  EXPECT_EQ(start, 50u);
  EXPECT_EQ(end, 55u);
}

TEST_F(DxDialogsTest, WithoutFixedFieldsTheSampleIsOff) {
  std::vector<DxLayoutEntry> entries;
  bool pathEnabled = true;
  SetScripts({{"DX Record Layout", [&](HWND d) {
                 pathEnabled = Enabled(d, IDC_DX_SAMPLE_PATH);
                 ClickButton(d, IDCANCEL);
               }}});
  // The last argument is false here and true in the tests above; it decides whether the sample
  // controls can be used.
  DxLayoutDialog(&MainWindow(), entries, kOffered, false).Execute();
  EXPECT_FALSE(pathEnabled);
}

TEST_F(DxDialogsTest, TheImportOptionsAreStoredAndAnEmptySuspenseFileMeansNone) {
  ImportSettings settings;
  settings.inFile = "C:\\DATA\\CUST.DX";
  settings.suspenseFile = "C:\\DATA\\BAD.DX";
  // Starts as overwrite, so the kNoSuspense expected at the end must come from emptying the file
  // name.
  settings.suspenseOption = ImportSettings::kOverwriteSuspense;
  std::string shownIn;
  bool radiosOffWhenEmpty = false;
  SetScripts({{"Data Import", [&](HWND d) {
                 shownIn = Text(d, IDC_DX_IN_FILE);
                 // The radio buttons must follow the emptied name at once, as they are read on the
                 // next line with no click between.
                 SetDlgItemTextA(d, IDC_DX_SUSPENSE_FILE, "");
                 radiosOffWhenEmpty = !Enabled(d, IDC_DX_APPEND_SUSPENSE) && Checked(d, IDC_DX_NO_SUSPENSE);
                 CheckRadioButton(d, IDC_DX_NO_EDITING, IDC_DX_EDIT_ALL, IDC_DX_EDIT_ALL);
                 CheckDlgButton(d, IDC_DX_DELETE_INPUT, BST_CHECKED);
                 ClickButton(d, IDOK);
               }}});
  EXPECT_EQ(DataImportDialog(&MainWindow(), settings, nullptr, kOffered).Execute(), IDOK);
  // The path is given in capitals and is expected in small letters both in the dialog and in the
  // stored settings.
  EXPECT_EQ(shownIn, "c:\\data\\cust.dx");
  EXPECT_TRUE(radiosOffWhenEmpty);
  EXPECT_EQ(settings.inFile, "c:\\data\\cust.dx");
  EXPECT_EQ(settings.suspenseFile, "");
  EXPECT_EQ(settings.suspenseOption, ImportSettings::kNoSuspense);
  EXPECT_EQ(settings.editOption, ImportSettings::kEditAll);
  EXPECT_EQ(settings.deleteInput, 1);
}

TEST_F(DxDialogsTest, AnExistingOutputFileIsAskedAbout) {
  const std::string path = dir_.File("out.dx");
  // An empty file is enough: the question depends on the file being there, not on its contents.
  std::fclose(std::fopen(path.c_str(), "wb"));
  ExportSettings settings;
  settings.outFile = path;
  // Starts at 1; choosing Append below must turn it into 0.
  settings.outFileOption = 1;
  std::vector<std::string> asked;
  bool stayedOpen = false, markBefore = true, markAfter = false;
  int filterRuns = 0;
  bool filtered = false;
  SetScripts({{"Data Export", [&](HWND d) {
                 markBefore = Shown(d, IDC_DX_FILTER_MARK);
                 // Set before the click, because the dialog asks the second callback whether a
                 // filter exists and shows the mark accordingly.
                 filtered = true;
                 ClickButton(d, IDC_DX_FILTER);
                 markAfter = Shown(d, IDC_DX_FILTER_MARK);
                 // The answer has to be queued before the click, since the question is asked and
                 // answered while the click is being handled.
                 QueueAnswers({kAnswerNo});
                 ClickButton(d, IDOK);
                 stayedOpen = IsWindow(d) != 0;
                 // With Append chosen the same file raises a different question, MSG4313 in place
                 // of MSG4309, and Yes lets the dialog close.
                 CheckRadioButton(d, IDC_DX_APPEND, IDC_DX_OVERWRITE, IDC_DX_APPEND);
                 QueueAnswers({kAnswerYes});
                 ClickButton(d, IDOK);
                 asked = TakeShownMessages();
               }}});
  DataExportDialog dialog(
      &MainWindow(), settings, nullptr, kOffered, [&] { ++filterRuns; }, [&] { return filtered; });
  EXPECT_EQ(dialog.Execute(), IDOK);
  EXPECT_FALSE(markBefore);
  EXPECT_TRUE(markAfter);
  EXPECT_EQ(filterRuns, 1);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(asked, (std::vector<std::string>{"MSG4309", "MSG4313"}));
  EXPECT_EQ(settings.outFileOption, 0);
}

TEST_F(DxDialogsTest, ANewOutputNameMustBeUsable) {
  ExportSettings settings;
  settings.outFile = dir_.File("no/such/folder/out.dx");
  bool refused = false;
  SetScripts({{"Data Export", [&](HWND d) {
                 ClickButton(d, IDOK);
                 // The folder does not exist, so OK must leave the dialog open for another name.
                 refused = IsWindow(d) != 0;
                 SetDlgItemTextA(d, IDC_DX_OUT_FILE, dir_.File("new.dx").c_str());
                 ClickButton(d, IDOK);
               }}});
  EXPECT_EQ(DataExportDialog(&MainWindow(), settings, nullptr, kOffered, nullptr, nullptr).Execute(), IDOK);
  EXPECT_TRUE(refused);
  EXPECT_EQ(settings.outFile, dir_.File("new.dx"));
  // The refusal shows only in the dialog staying open; no message is expected for either click.
  EXPECT_TRUE(TakeShownMessages().empty());
}

}  // namespace

int main(int argc, char** argv) { return RunDialogTests(argc, argv, "Forms dialogs"); }
