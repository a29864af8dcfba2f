// The Options dialog under Xvfb as a user drives it: each command opens its
// page, a change on every page reaches the initialisation file on OK (keys
// at their default removed), Cancel stores nothing, an out-of-range maximum
// keeps the sheet open on its entry, and the status-bar indicators follow
// record locking and change notices.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/statusbar/DDStatusBar.h"
#include "services/messages/MsgMgr.h"
#include "shell/OptionsSheet.h"
#include "services/settings/ProfileIniFile.h"
#include "services/messages/ResourceStrings.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/WinMessageBoxes.h"
#include "controls/numeric/NumericEdit.h"
#include "platform/owl/MessageBoxSeam.h"
#include "resources/ResourceIds.h"
#include "tests/services/DialogTestFrame.h"
#include "tests/services/WinTestSupport.h"

namespace {

// The values are the tab indexes that Turn selects and CurrentPage answers, so their order must
// follow the sheet's tabs.
enum Page { kDesktop, kConfirmation, kDatabase, kFastMenu, kDiagnostics };

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// What a user does on the sheet: turn to a page by its tab, click a button,
// type into an edit.
struct User {
  OptionsSheet& sheet;
  // LB_SETCURSEL moves the selection without notifying the parent, so the LBN_SELCHANGE that a
  // real click would cause is sent by hand; without it the tab would change and the page would
  // not.
  void Turn(int page) const {
    SendMessageA(sheet.TabsHandle(), LB_SETCURSEL, page, 0);
    SendMessageA(sheet.Handle(), WM_COMMAND, MAKEWPARAM(PropertyTabs::kControlId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(sheet.TabsHandle()));
  }
  HWND Item(int id) const { return GetDlgItem(sheet.Handle(), id); }
  // BM_CLICK makes the button act as if pressed: a check box toggles, and the sheet gets its
  // WM_COMMAND. What a click leads to therefore depends on the state before it.
  void Click(int id) const { SendMessageA(Item(id), BM_CLICK, 0, 0); }
  // Sets the whole text at once, with no keystrokes.
  void Type(int id, const char* text) const { SetWindowTextA(Item(id), text); }
  bool Checked(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  // A modal dialog keeps its owner disabled until it ends.
  bool Open() const { return !IsWindowEnabled(TestFrame().Handle()); }
};

// Each test writes the initial file with Start, or leaves it out to begin with the defaults, plays
// the user through Run, and compares the file's bytes afterwards. The frame is shared between
// tests and is reset before each one.
class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestFrame().Reset();
    // Records each message's text and answers OK at once, so that no real box waits for a user.
    // The answerer holds `this` and the modal seam holds Run's locals, so TearDown has to remove
    // both before the object goes.
    owl::SetMessageBoxAnswerer([this](HWND, const char* text, const char*, UINT) {
      boxes_.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    owl::SetMessageBoxAnswerer(nullptr);
    owl::Dialog::SetModalSeam(nullptr);
  }

  // The profile calls keep files in a cache; flushing writes them out.
  std::string Bytes() {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    return ReadWholeFile(path_);
  }
  // The first flush keeps cached writes from landing on top of the new bytes; the second makes the
  // profile calls read the file anew instead of using what they had cached.
  void Start(const std::string& bytes) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    WriteWholeFile(path_, bytes);
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
  }

  // Runs the Options command; `act` plays the user once the sheet is up.
  int Run(int command, const std::function<void(const User&)>& act, StatusPanes* bar = nullptr) {
    // A new store for each run reads the file again, so a later Run in the same test starts from
    // what an earlier one saved.
    SettingsStore settings("Tavrin", file_);
    owl::Dialog::SetModalSeam([&](owl::Dialog& d) {
      // Handles the messages queued while the sheet was created, so that `act` finds it settled.
      // `act` has to click OK or Cancel itself, since nothing else ends the dialog.
      Pump();
      act(User{static_cast<OptionsSheet&>(d)});
    });
    return RunOptions(&TestFrame(), command, settings, messages_, bar);
  }

  // Members are built in the order of their declaration, and these depend on it: path_ needs dir_,
  // file_ needs path_, and messages_ needs strings_ and boxesOut_.
  ScratchDirectory dir_{"options"};
  std::string path_ = dir_.File("TAVRIN.INI");
  ProfileIniFile file_{path_};
  ResourceStrings strings_{GetModuleHandleA(nullptr)};
  WinMessageBoxes boxesOut_;
  MsgMgr messages_{strings_, boxesOut_, "Tavrin"};
  std::vector<std::string> boxes_;
};

TEST_F(OptionsDialogTest, EachCommandOpensItsPage) {
  struct Case {
    int command;
    int page;
    unsigned context;
  } cases[] = {
      {CM_CONFIRMATION_OPTIONS, kConfirmation, IDD_OPTIONS_CONFIRMATION},
      {CM_FASTMENU_OPTIONS, kFastMenu, IDD_OPTIONS_FAST_MENU},
      {CM_DESKTOP_OPTIONS, kDesktop, IDD_OPTIONS_DESKTOP},
      {CM_DATABASE_OPTIONS, kDatabase, IDD_OPTIONS_DATABASE},
      {CM_DIAGNOSTICS_OPTIONS, kDiagnostics, IDD_OPTIONS_DIAGNOSTICS},
  };
  for (const Case& c : cases) {
    TestFrame().Reset();
    // Neither start value matches a case, so the checks below fail if the sheet did not come up.
    int page = -1;
    unsigned context = 0;
    EXPECT_EQ(Run(c.command,
                  [&](const User& u) {
                    page = u.sheet.CurrentPage();
                    context = TestFrame().Help().CurrentContext();
                    u.Click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(page, c.page) << c.command;
    EXPECT_EQ(context, c.context) << c.command;
    // The help context must go back to the frame's own once the sheet has closed.
    EXPECT_EQ(TestFrame().Help().CurrentContext(), DialogTestFrame::kFrameContext) << c.command;
  }
  bool opened = false;
  // This command has no page on the sheet: RunOptions answers 0 and shows no dialog.
  EXPECT_EQ(Run(CM_DATABASE_DIAGNOSTICS, [&](const User&) { opened = true; }), 0);
  EXPECT_FALSE(opened);
}

// Starts from the defaults, so every click moves a setting away from its default and has to leave
// a key. The report level is not touched and leaves none.
TEST_F(OptionsDialogTest, OkWritesAChangeOfEveryPage) {
  EXPECT_EQ(Run(CM_DESKTOP_OPTIONS,
                [](const User& u) {
                  u.Click(IDC_OPT_SAVE_DESKTOP);
                  u.Click(IDC_OPT_KEYNAV_SINGLE);
                  u.Turn(kConfirmation);
                  u.Click(IDC_OPT_CONFIRM_CLOSE_DATABASE);
                  u.Click(IDC_OPT_FORM_CTRL_VALIDATION);
                  u.Turn(kDatabase);
                  u.Click(IDC_OPT_RECORD_LOCKING);
                  u.Turn(kFastMenu);
                  u.Click(IDC_OPT_FAST_OPEN_FORM);
                  // This click turns on a second box too, number 6, as
                  // FastMenuBoxesFollowTheirRules shows. The next two clicks leave 6 off and 7 on,
                  // which with open form gives the stored 7,1,5.
                  u.Click(IDC_OPT_FAST_RECENT_REPORTS);
                  u.Click(IDC_OPT_FAST_REPORT_PRINT);
                  u.Click(IDC_OPT_FAST_REPORT_DISPLAY);
                  u.Type(IDC_OPT_MAX_RECENT_FORMS, "4");
                  u.Turn(kDiagnostics);
                  // A level is the button's offset plus one, so the second button stores 2; the
                  // first one is the exception and stores 0.
                  u.Click(IDC_OPT_DIAG_FORMS + 1);
                  u.Click(IDC_OPT_DIAG_DATABASE);
                  u.Click(IDOK);
                }),
            IDOK);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Bytes(),
            "[Tavrin]\r\nSaveDesktop=1\r\nKeyNav=2\r\nFormCtrlValidation=1\r\nRecordLocking=0\r\n"
            "FastMenu=7,1,5\r\nMaxRecentForms=4\r\n"
            "[Confirmation]\r\nCloseDatabase=0\r\n"
            "[Diagnostics]\r\nFormDiagLevel=2\r\nDBDiagLevel=0\r\n");
}

// Every key in the file starts at a value other than its default and is set back by one action.
// The keys go, but the three section headers stay.
TEST_F(OptionsDialogTest, SettingsBackAtTheirDefaultLoseTheirKeys) {
  Start(
      "[Tavrin]\r\nSaveDesktop=1\r\nKeyNav=0\r\nSendDBChanges=0\r\nFastMenu=1,2\r\n"
      "MaxRecentReports=2\r\n[Confirmation]\r\nDeleteRecord=0\r\n"
      "[Diagnostics]\r\nReportDiagLevel=4\r\n");
  EXPECT_EQ(Run(CM_DESKTOP_OPTIONS,
                [](const User& u) {
                  EXPECT_TRUE(u.Checked(IDC_OPT_KEYNAV_NONE));
                  u.Click(IDC_OPT_SAVE_DESKTOP);
                  u.Click(IDC_OPT_KEYNAV_PROGRESSIVE);
                  u.Turn(kConfirmation);
                  EXPECT_FALSE(u.Checked(IDC_OPT_CONFIRM_DELETE_RECORD));
                  u.Click(IDC_OPT_CONFIRM_DELETE_RECORD);
                  u.Turn(kDatabase);
                  u.Click(IDC_OPT_SEND_DB_CHANGES);
                  u.Turn(kFastMenu);
                  EXPECT_TRUE(u.Checked(IDC_OPT_FAST_OPEN_FORM));
                  EXPECT_TRUE(u.Checked(IDC_OPT_FAST_RECENT_FORMS));
                  u.Click(IDC_OPT_FAST_NONE);
                  u.Type(IDC_OPT_MAX_RECENT_REPORTS, "6");
                  u.Turn(kDiagnostics);
                  EXPECT_TRUE(u.Checked(IDC_OPT_DIAG_REPORT + 3));
                  // Offset 2 is level 3, the default; the file's level 4 was shown at offset 3.
                  u.Click(IDC_OPT_DIAG_REPORT + 2);
                  u.Click(IDOK);
                }),
            IDOK);
  EXPECT_EQ(Bytes(), "[Tavrin]\r\n[Confirmation]\r\n[Diagnostics]\r\n");
}

// Changes settings on two pages, so Cancel has to drop those of the page turned away from as well
// as those of the page in view.
TEST_F(OptionsDialogTest, CancelStoresNothing) {
  Start("[Tavrin]\r\nKeyNav=0\r\n");
  EXPECT_EQ(Run(CM_DATABASE_OPTIONS,
                [](const User& u) {
                  u.Click(IDC_OPT_RECORD_LOCKING);
                  u.Turn(kDesktop);
                  u.Click(IDC_OPT_KEYNAV_SINGLE);
                  u.Click(IDCANCEL);
                }),
            IDCANCEL);
  EXPECT_EQ(Bytes(), "[Tavrin]\r\nKeyNav=0\r\n");
}

// An out-of-range maximum used to close the dialog as for OK, losing the
// entry; now the message shows, the sheet stays open on the Fast Menu page
// with the entry selected, and nothing of any page is stored until the entry
// is put right.
TEST_F(OptionsDialogTest, AnOutOfRangeMaximumKeepsTheSheetOpenOnItsEntry) {
  // One entry above the range, one below it, one that is no number and one that is negative; all
  // four must be refused in the same way.
  for (const char* entry : {"9", "0", "abc", "-2"}) {
    SCOPED_TRACE(entry);
    boxes_.clear();
    // The round before has stored its corrected values, so the file is emptied again.
    Start("");
    std::vector<std::string> log;
    EXPECT_EQ(Run(CM_DESKTOP_OPTIONS,
                  [&](const User& u) {
                    u.Click(IDC_OPT_SAVE_DESKTOP);
                    u.Turn(kFastMenu);
                    u.Type(IDC_OPT_MAX_RECENT_REPORTS, entry);
                    // Leaves the Fast Menu page before OK, so the sheet has to turn back to it by
                    // itself to show the bad entry.
                    u.Turn(kDatabase);
                    u.Click(IDOK);
                    Pump();
                    HWND edit = u.Item(IDC_OPT_MAX_RECENT_REPORTS);
                    DWORD start = 0, end = 0;
                    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                 reinterpret_cast<LPARAM>(&end));
                    log.push_back(u.Open() ? "open" : "closed");
                    log.push_back(std::to_string(u.sheet.CurrentPage()));
                    log.push_back(GetFocus() == edit ? "focus on entry" : "focus elsewhere");
                    log.push_back(std::to_string(start) + "-" + std::to_string(end));
                    // The Desktop change made above is valid, yet it must wait too: the sheet
                    // stores all its pages or none.
                    log.push_back(Bytes().empty() ? "nothing stored" : "stored");
                    u.Type(IDC_OPT_MAX_RECENT_REPORTS, "3");
                    u.Click(IDOK);
                  }),
              IDOK);
    // The whole entry must be selected, ready to be typed over: "abc" gives 0-3 and "9" gives 0-1.
    std::string all = std::to_string(std::string(entry).size());
    EXPECT_EQ(log, (std::vector<std::string>{"open", "3", "focus on entry", "0-" + all, "nothing stored"}));
    // OK was clicked twice but only one message may show, as the corrected 3 passes.
    EXPECT_EQ(boxes_,
              std::vector<std::string>{"The maximum number of recent entries must be between 1 and 6."});
    EXPECT_EQ(Bytes(), "[Tavrin]\r\nSaveDesktop=1\r\nMaxRecentReports=3\r\n");
  }
}

TEST_F(OptionsDialogTest, SpaceBarResetIsOfferedOnlyWithProgressiveNavigation) {
  std::vector<bool> enabled;
  Run(CM_DESKTOP_OPTIONS, [&](const User& u) {
    enabled.push_back(IsWindowEnabled(u.Item(IDC_OPT_KEYNAV_SPACE)) != 0);
    for (int radio : {IDC_OPT_KEYNAV_NONE, IDC_OPT_KEYNAV_PROGRESSIVE, IDC_OPT_KEYNAV_SINGLE}) {
      u.Click(radio);
      enabled.push_back(IsWindowEnabled(u.Item(IDC_OPT_KEYNAV_SPACE)) != 0);
    }
    u.Click(IDCANCEL);
  });
  // The first value is the state on opening, when progressive navigation is the default; the other
  // three follow the radio buttons in the order clicked.
  EXPECT_EQ(enabled, (std::vector<bool>{true, false, true, false}));
}

TEST_F(OptionsDialogTest, MaximumsAreNumericEditsRightAfterTheirLabels) {
  Start("[Tavrin]\r\nMaxRecentForms=3\r\n");
  std::vector<std::string> seen;
  Run(CM_FASTMENU_OPTIONS, [&](const User& u) {
    for (int id : {IDC_OPT_MAX_RECENT_FORMS, IDC_OPT_MAX_RECENT_REPORTS}) {
      HWND edit = u.Item(id);
      // FromHandle finds the object behind the window; if the cast fails, "plain edit" appears in
      // the list and shows that the edit was not replaced.
      auto* numeric = dynamic_cast<NumericEdit*>(owl::Window::FromHandle(edit));
      seen.push_back(numeric ? std::to_string(numeric->Value()) : "plain edit");
      char label[32] = "";
      // The previous sibling in z-order is the control just before the edit in the dialog. An edit
      // put in at the end instead would break the step from label to edit.
      GetWindowTextA(GetWindow(edit, GW_HWNDPREV), label, sizeof label);
      seen.push_back(label);
    }
    u.Click(IDCANCEL);
  });
  // Each label's mnemonic reaches the edit that follows it.
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "&Forms", "6", "&Reports"}));
}

// The last four colours of an edit's middle row, right edge last: the text
// stands at the left.
std::vector<COLORREF> MiddleRow(HWND edit) {
  // Paints the frame and the inside at once, so the pixels read below are not left over from
  // before.
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  RECT r;
  GetWindowRect(edit, &r);
  // A window DC takes in the border and counts from the window's corner, while a client DC would
  // leave the border out. For a width of 40 the loop reads x from 36 to 39.
  HDC dc = GetWindowDC(edit);
  std::vector<COLORREF> row;
  for (int x = r.right - r.left - 4; x < r.right - r.left; ++x)
    row.push_back(GetPixel(dc, x, (r.bottom - r.top) / 2));
  ReleaseDC(edit, dc);
  return row;
}

// Regression: the two maximums were drawn without a border. The edit that a
// numeric edit replaces draws its border itself and had dropped WS_BORDER
// from its style, which the numeric edit copied.
TEST_F(OptionsDialogTest, MaximumsAreFramedAsThePlainEditTheyReplace) {
  Start("[Tavrin]\r\n");
  std::vector<std::vector<COLORREF>> rows;
  Run(CM_FASTMENU_OPTIONS, [&](const User& u) {
    // The dialog's loop would show the sheet once its queue is empty.
    ShowWindow(u.sheet.Handle(), SW_SHOW);
    for (int id : {IDC_OPT_MAX_RECENT_FORMS, IDC_OPT_MAX_RECENT_REPORTS})
      rows.push_back(MiddleRow(u.Item(id)));
    u.Click(IDCANCEL);
  });
  // A plain edit with a border, as the edit boxes of the dialog templates are.
  HWND plain = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0, 40,
                               20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  std::vector<COLORREF> expected = MiddleRow(plain);
  DestroyWindow(plain);
  // If the border and the inside had the same colour, the comparisons below would prove nothing.
  ASSERT_NE(expected[3], expected[0]) << "the plain edit's border";
  // With no rows the loop would pass without checking anything.
  ASSERT_EQ(rows.size(), 2u);
  for (const auto& row : rows) {
    EXPECT_EQ(row[3], expected[3]) << "the border";
    EXPECT_EQ(row[0], expected[0]) << "inside";
  }
}

TEST_F(OptionsDialogTest, FastMenuBoxesFollowTheirRules) {
  Start("[Tavrin]\r\nFastMenu=\r\n");
  std::vector<std::vector<bool>> states;
  auto snapshot = [&](const User& u) {
    std::vector<bool> row;
    // The ids run on from the None box, so a box's place in the row is also its number in the
    // FastMenu key.
    for (int id = IDC_OPT_FAST_NONE; id <= IDC_OPT_FAST_REPORT_DESIGN; ++id) row.push_back(u.Checked(id));
    states.push_back(row);
  };
  Run(CM_FASTMENU_OPTIONS, [&](const User& u) {
    snapshot(u);
    // Besides its own box this turns on one more and clears None; clicking None then clears all
    // the others.
    u.Click(IDC_OPT_FAST_RECENT_REPORTS);
    snapshot(u);
    u.Click(IDC_OPT_FAST_NONE);
    snapshot(u);
    u.Click(IDC_OPT_FAST_OPEN_REPORT);
    // Only open report, number 4, is on at this point, as None had cleared the earlier choice, so
    // the key holds just 4.
    u.Click(IDOK);
  });
  //                            None   1      2      3      4      5      6      7      8
  EXPECT_EQ(states,
            (std::vector<std::vector<bool>>{{true, false, false, false, false, false, false, false, false},
                                            {false, false, false, false, false, true, true, false, false},
                                            {true, false, false, false, false, false, false, false, false}}));
  EXPECT_EQ(Bytes(), "[Tavrin]\r\nFastMenu=4\r\n");
}

TEST_F(OptionsDialogTest, DiagnosticLevelsShowAndStoreAsTheirButtons) {
  Start("[Diagnostics]\r\nFormDiagLevel=1\r\nDBDiagLevel=4\r\n");
  std::vector<bool> loaded;
  Run(CM_DIAGNOSTICS_OPTIONS, [&](const User& u) {
    // The file's 1 shows at offset 0 and its 4 at offset 3; reports has no key and shows the
    // default, level 3, at offset 2.
    for (int id : {IDC_OPT_DIAG_FORMS, IDC_OPT_DIAG_REPORT + 2, IDC_OPT_DIAG_DATABASE + 3})
      loaded.push_back(u.Checked(id));
    u.Click(IDC_OPT_DIAG_REPORT + 1);
    u.Click(IDOK);
  });
  EXPECT_EQ(loaded, (std::vector<bool>{true, true, true}));
  // "Always" stores 0, where the file held 1.
  EXPECT_EQ(Bytes(), "[Diagnostics]\r\nFormDiagLevel=0\r\nDBDiagLevel=4\r\nReportDiagLevel=2\r\n");
}

TEST_F(OptionsDialogTest, IndicatorsFollowRecordLockingAndChangeNoticesOnOk) {
  DDStatusBar bar(&TestFrame(), {{50, kPaneRight}, {25, kPaneRight}}, DDStatusBar::kFontHeight);
  // The position and size have to be set before Create makes the window from them.
  bar.attr.y = 400;
  bar.attr.w = 600;
  ASSERT_TRUE(bar.Create());
  // A pane without text answers null, which is read as empty here; the pair is written as DBC|RL.
  auto panes = [&] {
    const char* dbc = bar.Layout().Text(0);
    const char* rl = bar.Layout().Text(1);
    return std::string(dbc ? dbc : "") + "|" + (rl ? rl : "");
  };
  std::vector<std::string> seen;
  // The three runs share one file. Both settings begin on. The first run turns locking off and
  // leaves DBC; the second turns it on again and notices off, which leaves RL; the third is
  // cancelled, so the panes must not move.
  Run(
      CM_DATABASE_OPTIONS,
      [](const User& u) {
        u.Click(IDC_OPT_RECORD_LOCKING);
        u.Click(IDOK);
      },
      &bar);
  seen.push_back(panes());
  Run(
      CM_DATABASE_OPTIONS,
      [](const User& u) {
        u.Click(IDC_OPT_RECORD_LOCKING);
        u.Click(IDC_OPT_SEND_DB_CHANGES);
        u.Click(IDOK);
      },
      &bar);
  seen.push_back(panes());
  Run(
      CM_DATABASE_OPTIONS,
      [](const User& u) {
        u.Click(IDC_OPT_SEND_DB_CHANGES);
        u.Click(IDCANCEL);
      },
      &bar);
  seen.push_back(panes());
  EXPECT_EQ(seen, (std::vector<std::string>{"DBC|", "|RL", "|RL"}));
  // The bar is a local object on the shared frame, so its window is destroyed before the object
  // goes.
  bar.Destroy();
}

}  // namespace
