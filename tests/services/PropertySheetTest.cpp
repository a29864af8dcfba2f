// The dialog base and the property sheet under Xvfb: help contexts reported
// to the main window, the Help button, the focus helpers, pages made when
// first shown, texts kept and mnemonics withdrawn across tab switches, and
// what OK and Cancel do to the pages.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/dialogs/AppDialog.h"
#include "services/dialogs/PropertySheet.h"
#include "resources/ResourceIds.h"
#include "tests/services/DialogTestFrame.h"
#include "tests/services/DialogWinTests.h"

namespace {

// Serves what is queued and returns at once when nothing is left.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string Text(HWND window) {
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Runs the dialog modally; `act` plays the user once it is up.
template <class D>
int RunModal(D& dialog, const std::function<void(D&)>& act) {
  // The seam is called from inside Execute, once the dialog exists. Messages already queued are
  // served first, so act meets a dialog that has settled. Each act in these tests ends the dialog
  // itself, by Destroy or by pressing a button.
  owl::Dialog::SetModalSeam([&](owl::Dialog& d) {
    Pump();
    act(static_cast<D&>(d));
  });
  int result = dialog.Execute();
  // The seam is shared by all dialogs and refers to locals of this call, so it must not stay set.
  owl::Dialog::SetModalSeam(nullptr);
  return result;
}

// The seam runs before the dialog manager first shows the dialog, so a
// control's own visibility is its style.
bool Shown(HWND control) { return (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0; }

// Returns after the click has been handled, so its effects can be checked on the next line.
void Press(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Notes that the message for finished setup arrived, then handles it as the base class does.
class PlainDialog : public AppDialog {
 public:
  PlainDialog() : AppDialog(&TestFrame(), IDD_TEST_PLAIN) {}
  void DefWndProc(owl::Message& msg) override {
    if (msg.message == kMsgSetupDone) setupDone = true;
    AppDialog::DefWndProc(msg);
  }
  bool setupDone = false;
};

class AppDialogTest : public ::testing::Test {
 protected:
  // One frame serves all tests, so contexts and help requests recorded by an earlier test have to
  // be cleared.
  void SetUp() override { TestFrame().Reset(); }
};

// Losing activation used to push the context a second time, so after the
// dialog closed F1 on the desktop still asked for the dialog's help.
TEST_F(AppDialogTest, ActivationPushesDeactivationPopsAndHelpAsksTheFrame) {
  PlainDialog dialog;
  std::vector<HelpContextMessage> seen;
  int requests = -1;
  bool setupDone = false;
  RunModal<PlainDialog>(dialog, [&](PlainDialog& d) {
    setupDone = d.setupDone;
    // A second top-level window, there only to take the activation away from the dialog.
    HWND other = CreateWindowExA(0, "Static", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    SetActiveWindow(other);
    Pump();
    // Copied while the other window is still active. Destroying it may activate the dialog again
    // and closing the dialog reports more, which would blur the one push and one pop expected
    // here.
    seen = TestFrame().contexts;
    DestroyWindow(other);
    Press(d.Handle(), IDC_HELP_BUTTON);
    requests = TestFrame().helpRequests;
    d.Destroy(IDOK);
  });
  EXPECT_TRUE(setupDone);
  const HelpContextMessage push = {IDD_TEST_PLAIN, kHelpContextPush};
  const HelpContextMessage pop = {IDD_TEST_PLAIN, kHelpContextPop};
  EXPECT_EQ(seen, (std::vector<HelpContextMessage>{push, pop}));
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(TestFrame().Help().CurrentContext(), DialogTestFrame::kFrameContext);
}

TEST_F(AppDialogTest, FocusHelpersMoveTheFocusAndSelectAnEditsText) {
  PlainDialog dialog;
  std::vector<std::string> log;
  RunModal<PlainDialog>(dialog, [&](PlainDialog& d) {
    HWND first = GetDlgItem(d.Handle(), IDC_TEST_EDIT);
    HWND second = GetDlgItem(d.Handle(), IDC_TEST_OTHER_EDIT);
    SetWindowTextA(second, "hello");
    // Puts the caret inside the text with nothing selected, so the range 0-5, all of "hello", can
    // only come from FocusItem.
    SendMessageA(second, EM_SETSEL, 2, 2);
    d.FocusItem(IDC_TEST_OTHER_EDIT, true);
    Pump();
    DWORD start = 0, end = 0;
    SendMessageA(second, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    log.push_back(GetFocus() == second ? "second" : "elsewhere");
    log.push_back(std::to_string(start) + "-" + std::to_string(end));
    // With no control named, the focus goes from the second edit back to the first.
    d.MoveFocus(nullptr, true);
    Pump();
    log.push_back(GetFocus() == first ? "first" : "elsewhere");
    // A null control has to be tolerated; nothing is checked afterwards but that the dialog still
    // closes normally.
    d.FocusControl(nullptr, true);
    d.Destroy(IDCANCEL);
  });
  EXPECT_EQ(log, (std::vector<std::string>{"second", "0-5", "first"}));
}

// A page that logs what the sheet asks of it.
class LoggingPage : public PropertyPage {
 public:
  LoggingPage(PropertySheet* sheet, int id, std::vector<std::string>* log)
      : PropertyPage(sheet, id), log_(log) {
    // Uses the page's resource id as its help context, so the contexts reported to the frame tell
    // which page set them.
    helpContext_ = static_cast<unsigned>(id);
  }
  void Load() override { Note("load"); }
  void Save() override { Note("save"); }
  void Close() override { Note("close"); }
  // A page refuses while valid is false, which lets a test hold the sheet open and then release
  // it.
  int Validate() override {
    Note("validate");
    return valid ? 1 : 0;
  }
  bool valid = true;

 private:
  // Entries look like "3801 load": the page's resource id, then the call, in the order the sheet
  // made them.
  void Note(const char* what) { log_->push_back(std::to_string(resourceId_) + " " + what); }
  std::vector<std::string>* log_;
};

class TestSheet : public PropertySheet {
 public:
  // Three pages are announced up front, but each object is made through CreatePage, which hands it
  // over and gives it the sheet's log. The log can thus be read after Execute for as long as the
  // sheet itself exists.
  TestSheet() : PropertySheet(&TestFrame(), IDD_TEST_SHEET, IDD_TEST_SHEET_FIRST) { pageCount_ = 3; }
  std::unique_ptr<PropertyPage> CreatePage(int id) override {
    return std::make_unique<LoggingPage>(this, id, &log);
  }
  // The cast holds because CreatePage makes no other kind of page. The first page must have been
  // made already.
  LoggingPage& First() { return static_cast<LoggingPage&>(*Page(0)); }
  // Setting the selection by message does not notify the parent, so the notification a user's
  // click would cause is sent by hand. Without it the strip would show the new tab while the sheet
  // kept the old page.
  void Turn(int index) {
    SendMessageA(TabsHandle(), LB_SETCURSEL, index, 0);
    SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(PropertyTabs::kControlId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(TabsHandle()));
  }
  HWND Item(int id) const { return GetDlgItem(Handle(), id); }
  std::vector<std::string> log;
};

class PropertySheetTest : public ::testing::Test {
 protected:
  void SetUp() override { TestFrame().Reset(); }
};

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstShownInsideThePageArea) {
  TestSheet sheet;
  RunModal<TestSheet>(sheet, [](TestSheet& s) {
    ASSERT_EQ(s.PageCount(), 3);
    EXPECT_EQ(s.CurrentPage(), 0);
    EXPECT_EQ(s.Page(0)->GetState(), PropertyPage::kCreated);
    EXPECT_EQ(s.Page(1)->GetState(), PropertyPage::kNotCreated);
    // Only the first page has loaded; the other two have not been asked for anything.
    EXPECT_EQ(s.log, std::vector<std::string>{"3801 load"});
    // The captions became the tabs, and the strip is as wide as its tabs.
    ASSERT_EQ(SendMessageA(s.TabsHandle(), LB_GETCOUNT, 0, 0), 3);
    RECT tab, strip;
    // Item 2 is the last of the three tabs, so its right edge meeting that of the strip means no
    // space is left over.
    SendMessageA(s.TabsHandle(), LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&tab));
    GetClientRect(s.TabsHandle(), &strip);
    EXPECT_EQ(tab.right, strip.right);
    char caption[32];
    SendMessageA(s.TabsHandle(), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(caption));
    EXPECT_STREQ(caption, "Missing");
    // The template's placeholders for the page area and the captions are gone once the sheet is
    // up.
    EXPECT_EQ(s.Item(PropertySheet::kPageAreaId), nullptr);
    EXPECT_EQ(s.Item(PropertySheet::kCaptionsId), nullptr);
    // The label at (8, 8) of its page lands that far into the page area.
    RECT offset = {8, 8, 0, 0};
    // Templates count in dialog units, so the offset has to be converted to pixels before it is
    // compared with window positions.
    MapDialogRect(s.Handle(), &offset);
    RECT label;
    GetWindowRect(s.Item(IDC_TEST_LABEL), &label);
    // A RECT is passed as two points, which turns both corners from screen into client
    // coordinates.
    MapWindowPoints(nullptr, s.Handle(), reinterpret_cast<POINT*>(&label), 2);
    EXPECT_EQ(label.left, s.PageOrigin().x + offset.left);
    EXPECT_EQ(label.top, s.PageOrigin().y + offset.top);
    RECT tabs;
    GetWindowRect(s.TabsHandle(), &tabs);
    MapWindowPoints(nullptr, s.Handle(), reinterpret_cast<POINT*>(&tabs), 2);
    EXPECT_GE(s.PageOrigin().y, tabs.bottom + 10);
    EXPECT_TRUE(Shown(s.Item(IDC_TEST_EDIT)));
    // The tab strip has the focus, and the page follows it in the Tab order.
    EXPECT_EQ(GetFocus(), s.TabsHandle());
    EXPECT_EQ(GetNextDlgTabItem(s.Handle(), s.TabsHandle(), FALSE), s.Item(IDC_TEST_EDIT));
    s.Destroy(IDCANCEL);
  });
}

TEST_F(PropertySheetTest, SwitchingTabsKeepsTypedTextAndGivesMnemonicsBack) {
  TestSheet sheet;
  std::vector<std::string> hidden, shown;
  RunModal<TestSheet>(sheet, [&](TestSheet& s) {
    SetWindowTextA(s.Item(IDC_TEST_EDIT), "typed");
    Press(s.Handle(), IDC_TEST_CHECK);
    // The page turned to has no controls of its own, so what is read next is purely what hiding
    // did to the first page.
    s.Turn(2);
    for (int id : {IDC_TEST_LABEL, IDC_TEST_EDIT, IDC_TEST_CHECK, IDC_TEST_NOPREFIX})
      hidden.push_back(Text(s.Item(id)));
    EXPECT_FALSE(Shown(s.Item(IDC_TEST_EDIT)));
    s.Turn(0);
    for (int id : {IDC_TEST_LABEL, IDC_TEST_EDIT, IDC_TEST_CHECK, IDC_TEST_NOPREFIX})
      shown.push_back(Text(s.Item(id)));
    EXPECT_EQ(SendMessageA(s.Item(IDC_TEST_CHECK), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(Shown(s.Item(IDC_TEST_EDIT)));
    s.Destroy(IDCANCEL);
  });
  // A hidden control with a mnemonic loses its text, so Alt with that letter cannot reach it. The
  // edit keeps what was typed, and the static whose ampersand is plain text has no mnemonic to
  // withdraw. Turning back restores "&Name" and "&Keep" with their ampersands.
  EXPECT_EQ(hidden, (std::vector<std::string>{"", "typed", "", "No &prefix"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"&Name", "typed", "&Keep", "No &prefix"}));
}

TEST_F(PropertySheetTest, PagesWithoutTemplateOrControlsShowNothingAndKeepTheContext) {
  TestSheet sheet;
  RunModal<TestSheet>(sheet, [](TestSheet& s) {
    // Neither page may report a context, so the count must not move and the help stays with the
    // first page.
    size_t before = TestFrame().contexts.size();
    for (int page : {1, 2}) {
      s.Turn(page);
      EXPECT_EQ(s.CurrentPage(), page);
      EXPECT_EQ(s.Page(page)->GetState(), PropertyPage::kNoTemplate);
      EXPECT_FALSE(Shown(s.Item(IDC_TEST_EDIT)));
    }
    EXPECT_EQ(TestFrame().contexts.size(), before);
    EXPECT_EQ(TestFrame().Help().CurrentContext(), static_cast<unsigned>(IDD_TEST_SHEET_FIRST));
    s.Destroy(IDCANCEL);
  });
}

// The sheet used to replace the frame's own context with its first page's
// and then pop that, leaving the help stack one short after every sheet.
TEST_F(PropertySheetTest, TheHelpStackIsAsBeforeOnceTheSheetCloses) {
  TestSheet sheet;
  unsigned during = 0;
  EXPECT_EQ(RunModal<TestSheet>(sheet,
                                [&](TestSheet& s) {
                                  // Read while the sheet is open, as the context is popped again
                                  // when it closes.
                                  during = TestFrame().Help().CurrentContext();
                                  Press(s.Handle(), IDCANCEL);
                                }),
            IDCANCEL);
  EXPECT_EQ(during, static_cast<unsigned>(IDD_TEST_SHEET_FIRST));
  EXPECT_EQ(TestFrame().contexts, (std::vector<HelpContextMessage>{{IDD_TEST_SHEET_FIRST, kHelpContextPush},
                                                                   {IDD_TEST_SHEET_FIRST, kHelpContextPop}}));
  EXPECT_EQ(TestFrame().Help().Depth(), 1u);
  EXPECT_EQ(TestFrame().Help().CurrentContext(), DialogTestFrame::kFrameContext);
}

TEST_F(PropertySheetTest, OkValidatesSavesAndClosesTheMadePagesCancelOnlyCloses) {
  {
    TestSheet sheet;
    bool openAfterRefusal = false;
    EXPECT_EQ(RunModal<TestSheet>(sheet,
                                  [&](TestSheet& s) {
                                    // Leaves the first page hidden, so the log shows that OK asks
                                    // every made page and not just the current one.
                                    s.Turn(1);
                                    s.First().valid = false;
                                    // The first press is refused and adds only a "validate"; the
                                    // second validates again, then saves and closes.
                                    Press(s.Handle(), IDOK);
                                    // A modal dialog keeps its owner disabled until it ends.
                                    openAfterRefusal = !IsWindowEnabled(TestFrame().Handle());
                                    s.First().valid = true;
                                    Press(s.Handle(), IDOK);
                                  }),
              IDOK);
    EXPECT_TRUE(openAfterRefusal);
    // The page without a template is never asked.
    EXPECT_EQ(sheet.log, (std::vector<std::string>{"3801 load", "3801 validate", "3801 validate", "3801 save",
                                                   "3801 close"}));
  }
  {
    TestSheet sheet;
    // Cancel neither validates nor saves, but a page that was loaded is still closed.
    EXPECT_EQ(RunModal<TestSheet>(sheet, [](TestSheet& s) { Press(s.Handle(), IDCANCEL); }), IDCANCEL);
    EXPECT_EQ(sheet.log, (std::vector<std::string>{"3801 load", "3801 close"}));
  }
}

TEST_F(PropertySheetTest, TheSheetsOwnContextSwitchesWithItsPages) {
  TestSheet sheet;
  RunModal<TestSheet>(sheet, [](TestSheet& s) {
    EXPECT_EQ(s.HelpContext(), static_cast<unsigned>(IDD_TEST_SHEET_FIRST));
    s.SetHelpContext(77);
    EXPECT_EQ(TestFrame().Help().CurrentContext(), 77u);
    // Two levels, the frame's and the sheet's: the new context replaced the page's instead of
    // being pushed on top of it.
    EXPECT_EQ(TestFrame().Help().Depth(), 2u);
    s.Destroy(IDCANCEL);
  });
}

}  // namespace
