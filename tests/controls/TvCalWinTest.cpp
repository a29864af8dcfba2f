// The calendar driven by the keys, clicks and button notices a user's
// actions send, and its Go To Date dialog answered through the modal seam.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "services/help/HelpMessages.h"
#include "controls/calendar/TvCalWin.h"
#include "platform/owl/Application.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/controls/CtlWinSupport.h"

namespace {

// Each test creates the calendar as a real window under the shared Recorder, sends it messages
// directly and reads the outcome from the model, the button texts, target_ or the recorded
// messages. Once a test has closed the window it looks at window_ and target_ and no longer at
// calendar_.
class TvCalWinTest : public testing::Test {
 protected:
  void Open(const Date& date) {
    // The calendar is given the address of target_, so the date must stay in the fixture for as
    // long as the window may write to it.
    target_ = date;
    Recorder().Watch({kMsgHelpContext, kMsgHelpRequest});
    auto* calendar = new TvCalWin(&Recorder(), &target_);
    ASSERT_TRUE(calendar->Create());
    calendar_ = calendar;
    window_ = calendar->Handle();
  }
  void TearDown() override {
    // The seam set by RunGoTo refers to a script that lives in the test body and is gone by now,
    // so it must not stay installed for a later dialog.
    owl::Dialog::SetModalSeam(nullptr);
    // Tests that accept or cancel have already destroyed the window. For the others the close also
    // enables the Recorder's window again, which the next test shares.
    if (IsWindow(window_)) SendMessageA(window_, WM_CLOSE, 0, 0);
    SetShiftCtrl(false, false);
    PumpMessages();
  }
  // The high bit, 0x80, marks a key as down. SetKeyboardState changes the state of the calling
  // thread, which is the one that handles the sent messages; the other entries go back as they
  // were read.
  static void SetShiftCtrl(bool shift, bool ctrl) {
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  void Key(WPARAM key, bool shift = false, bool ctrl = false) {
    SetShiftCtrl(shift, ctrl);
    SendMessageA(window_, WM_KEYDOWN, key, 1);
    // SendMessageA returns once the key has been handled, so the modifiers can be released here
    // without affecting it, and they do not leak into the next key.
    SetShiftCtrl(false, false);
  }
  // The cast keeps a character above 127 from being sign-extended into a huge WPARAM.
  void Char(char c) { SendMessageA(window_, WM_CHAR, static_cast<unsigned char>(c), 1); }
  void Button(int id) {
    // A control's notice carries its id in the low word of WPARAM, the notice code in the high
    // word and its handle in LPARAM.
    SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window_, id)));
  }
  void ClickAt(UINT message, int x, int y) { SendMessageA(window_, message, MK_LBUTTON, MAKELPARAM(x, y)); }
  bool Shows(int year, int month, int day) const {
    const Date& d = calendar_->Model().Shown();
    return d.Year() == year && d.Month() == month && d.Day() == day;
  }
  std::string Text(int id) const {
    char text[40] = "";
    GetWindowTextA(GetDlgItem(window_, id), text, sizeof text);
    return text;
  }
  SeenMessage Help(unsigned action) const {
    // One LPARAM holds two values: the low 16 bits of the window handle in its low word, and the
    // push or pop action in its high word.
    return {kMsgHelpContext, kCalendarHelpContext,
            MAKELPARAM(LOWORD(reinterpret_cast<UINT_PTR>(window_)), action)};
  }

  Date target_;
  TvCalWin* calendar_ = nullptr;
  HWND window_ = nullptr;
};

TEST_F(TvCalWinTest, OpensOnItsDateWithTheNeighboursOnTheButtons) {
  Open(Date(1995, 3, 15));
  EXPECT_TRUE(Shows(1995, 3, 15));
  EXPECT_EQ(Text(TvCalWin::kYearBack), "1994");
  EXPECT_EQ(Text(TvCalWin::kYearOn), "1996");
  EXPECT_EQ(Text(TvCalWin::kMonthBack), "Feb");
  EXPECT_EQ(Text(TvCalWin::kMonthOn), "Apr");
  EXPECT_FALSE(IsWindowEnabled(Recorder().Handle())) << "the main window waits";
  EXPECT_EQ(owl::Application::Current()->KBHandler(), calendar_);
  std::vector<SeenMessage> expected = {Help(kHelpContextPush)};
  EXPECT_EQ(Recorder().Seen(), expected);
  char name[32];
  GetClassNameA(window_, name, sizeof name);
  EXPECT_STREQ(name, "TvCalWin");
}

// The steps build on one another. Page Down from 1/31 lands on 2/29, because 1996 is a leap year
// and February has no 31st; the next month step gives 3/29, so the lost days do not come back.
// Down from 3/29 adds seven days and crosses into 4/5. Page Up from 3/29/1997 is cut to 2/28, and
// going back a year to 1996 keeps the 28th.
TEST_F(TvCalWinTest, KeysMoveByDaysWeeksMonthsAndYears) {
  struct Step {
    WPARAM key;
    bool shift, ctrl;
    int year, month, day;
  } steps[] = {
      {VK_RIGHT, false, false, 1996, 1, 31}, {VK_NEXT, false, false, 1996, 2, 29},
      {VK_RIGHT, true, false, 1996, 3, 29},  {VK_RIGHT, false, true, 1997, 3, 29},
      {VK_DOWN, false, false, 1997, 4, 5},   {VK_UP, false, false, 1997, 3, 29},
      {VK_PRIOR, false, false, 1997, 2, 28}, {VK_PRIOR, false, true, 1996, 2, 28},
      {VK_LEFT, true, false, 1996, 1, 28},   {VK_LEFT, false, true, 1995, 1, 28},
      {VK_LEFT, false, false, 1995, 1, 27},  {VK_NEXT, false, true, 1996, 1, 27},
  };
  Open(Date(1996, 1, 30));
  for (const Step& step : steps) {
    Key(step.key, step.shift, step.ctrl);
    EXPECT_TRUE(Shows(step.year, step.month, step.day))
        << "to " << step.year << "/" << step.month << "/" << step.day;
  }
  EXPECT_EQ(Text(TvCalWin::kMonthOn), "Feb");
  Key(VK_HOME);
  Date today;
  today.SetToday();
  EXPECT_TRUE(calendar_->Model().Shown().IsEqual(today));
  // Drops the help push recorded when the calendar opened, so that only the request made by F1 is
  // compared.
  Recorder().Clear();
  Key(VK_F1);
  std::vector<SeenMessage> expected = {{kMsgHelpRequest, 0, 0}};
  EXPECT_EQ(Recorder().Seen(), expected);
}

TEST_F(TvCalWinTest, ClicksSelectDaysAndButtonsMoveTheMonthAndYear) {
  Open(Date(1995, 3, 15));
  Rect tenth = calendar_->Model().CellOf(10);
  // Three pixels in from the corner puts the click inside the cell and off its edge.
  ClickAt(WM_LBUTTONDOWN, tenth.left + 3, tenth.top + 3);
  EXPECT_TRUE(Shows(1995, 3, 10));
  // March 1, 1995 was a Wednesday, so the first cell of the grid lies before the 1st and the click
  // must leave the 10th selected.
  ClickAt(WM_LBUTTONDOWN, CalendarModel::kGrid.left + 3, CalendarModel::kGrid.top + 3);
  EXPECT_TRUE(Shows(1995, 3, 10)) << "before the 1st";
  Button(TvCalWin::kMonthOn);
  EXPECT_TRUE(Shows(1995, 4, 10));
  EXPECT_EQ(GetFocus(), window_) << "the focus comes back";
  // Two presses go from April to February, with the 10th kept on the way.
  Button(TvCalWin::kMonthBack);
  Button(TvCalWin::kMonthBack);
  EXPECT_TRUE(Shows(1995, 2, 10));
  Button(TvCalWin::kYearOn);
  EXPECT_TRUE(Shows(1996, 2, 10));
  EXPECT_EQ(Text(TvCalWin::kYearOn), "1997");
  Button(TvCalWin::kYearBack);
  EXPECT_TRUE(Shows(1995, 2, 10));
  // The menu commands arrive as WM_COMMAND with no control handle, so they can be sent without
  // opening the menu.
  SendMessageA(window_, WM_COMMAND, CM_CAL_TODAY, 0);
  Date today;
  today.SetToday();
  EXPECT_TRUE(calendar_->Model().Shown().IsEqual(today));
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_TRUE(target_.IsEqual(Date(1995, 3, 15))) << "nothing written before acceptance";
}

TEST_F(TvCalWinTest, EnterWritesTheShownDateAndCloses) {
  Open(Date(1995, 3, 15));
  Key(VK_RIGHT);
  // Enter is sent as a character, not as a key press, and so is Escape in the cancel test.
  Char('\r');
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(target_.IsEqual(Date(1995, 3, 16)));
  EXPECT_TRUE(IsWindowEnabled(Recorder().Handle()));
  EXPECT_EQ(owl::Application::Current()->KBHandler(), nullptr);
  // The help context pushed on opening is popped on closing, and nothing else watched is sent in
  // between.
  std::vector<SeenMessage> expected = {Help(kHelpContextPush), Help(kHelpContextPop)};
  EXPECT_EQ(Recorder().Seen(), expected);
}

TEST_F(TvCalWinTest, EscapeAndCancelCloseWithoutWriting) {
  for (int way = 0; way < 3; ++way) {
    Open(Date(1995, 3, 15));
    // Moving to the 16th first makes a wrong write visible: target_ would then differ from the
    // 15th.
    Key(VK_RIGHT);
    if (way == 0)
      Char(27);
    else if (way == 1)
      Button(IDCANCEL);
    else
      SendMessageA(window_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window_)) << way;
    EXPECT_TRUE(target_.IsEqual(Date(1995, 3, 15))) << way;
    EXPECT_TRUE(IsWindowEnabled(Recorder().Handle())) << way;
  }
}

TEST_F(TvCalWinTest, ADoubleClickOnADayAcceptsIt) {
  Open(Date(1995, 3, 15));
  Rect cell = calendar_->Model().CellOf(21);
  // Windows sends a plain button-down before the double click, so the first message selects the
  // 21st and the second accepts it.
  ClickAt(WM_LBUTTONDOWN, cell.left + 10, cell.top + 10);
  ClickAt(WM_LBUTTONDBLCLK, cell.left + 10, cell.top + 10);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(target_.IsEqual(Date(1995, 3, 21)));
}

TEST_F(TvCalWinTest, OkButtonAcceptsAndAnEmptyTargetOpensOnToday) {
  Open(Date());
  Date today;
  today.SetToday();
  EXPECT_TRUE(calendar_->Model().Shown().IsEqual(today));
  Button(IDOK);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(target_.IsEqual(today));
}

// What the Go To Date dialog showed when it came up, and the texts it was
// then given, OK pressed after each; the dialog ends with Cancel when a
// text was refused last.
struct GoToScript {
  std::string shownText;
  DWORD selStart = 0, selEnd = 0;
  std::vector<std::string> texts;
  // Holds one entry for each text tried, which can be fewer than texts because the run ends at the
  // first one accepted.
  std::vector<bool> stayedOpen;
};

// Must be called before the message that opens the dialog, and the script must outlive that dialog
// since the seam writes into it by reference.
void RunGoTo(GoToScript& script) {
  owl::Dialog::SetModalSeam([&script](owl::Dialog& dialog) {
    HWND edit = GetDlgItem(dialog.Handle(), IDC_GOTO_DATE_TEXT);
    char text[64] = "";
    GetWindowTextA(edit, text, sizeof text);
    script.shownText = text;
    // EM_GETSEL writes both ends of the selection through DWORD pointers, which is why the script
    // keeps them as DWORDs.
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&script.selStart),
                 reinterpret_cast<LPARAM>(&script.selEnd));
    for (const std::string& typed : script.texts) {
      if (!IsWindow(dialog.Handle())) break;
      SetWindowTextA(edit, typed.c_str());
      SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog.Handle(), IDOK)));
      // Ending a modal dialog enables its owner again.
      script.stayedOpen.push_back(!IsWindowEnabled(GetWindow(dialog.Handle(), GW_OWNER)));
      // The accepted text has already ended the dialog, so no Cancel may follow it.
      if (!script.stayedOpen.back()) return;
    }
    SendMessageA(dialog.Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
}

TEST_F(TvCalWinTest, ATypedCharacterStartsGoToDateWithTheCaretBehindIt) {
  Open(Date(1995, 3, 15));
  GoToScript script;
  script.texts = {"7"};
  // A lone "7" is taken as a day of the shown month, so March 15 becomes March 7. The selection
  // from 1 to 1 is a caret behind the digit, so the next character typed is added and does not
  // replace it.
  RunGoTo(script);
  Char('7');
  EXPECT_EQ(script.shownText, "7");
  EXPECT_EQ(script.selStart, 1u);
  EXPECT_EQ(script.selEnd, 1u);
  EXPECT_EQ(script.stayedOpen, std::vector<bool>{false});
  EXPECT_TRUE(Shows(1995, 3, 7));
  EXPECT_EQ(Text(TvCalWin::kMonthOn), "Apr");
  EXPECT_TRUE(IsWindow(window_));
}

TEST_F(TvCalWinTest, GoToDateKeepsItsDialogOpenUntilTheTextIsADate) {
  Open(Date(1850, 3, 15));
  GoToScript script;
  // Regression: the empty text was taken as the empty date and shown.
  script.texts = {"", "soon", "2/30/96", "12/25/1999"};
  RunGoTo(script);
  SendMessageA(window_, WM_COMMAND, CM_CAL_GOTO_DATE, 0);
  EXPECT_EQ(script.shownText, " 3/15/1850") << "the shown date, its century kept";
  // The whole text of ten characters is selected, so typing replaces the shown date.
  EXPECT_EQ(script.selStart, 0u);
  EXPECT_EQ(script.selEnd, script.shownText.size());
  EXPECT_EQ(script.stayedOpen, (std::vector<bool>{true, true, true, false}));
  EXPECT_TRUE(Shows(1999, 12, 25));
  EXPECT_EQ(Text(TvCalWin::kYearOn), "2000");
}

TEST_F(TvCalWinTest, ADoubleClickAboveTheGridOpensGoToDateAndCancelChangesNothing) {
  Open(Date(1995, 3, 15));
  GoToScript script;
  // With no texts in the script the seam reads the edit box and goes straight to Cancel.
  RunGoTo(script);
  ClickAt(WM_LBUTTONDBLCLK, 100, CalendarModel::kTitle.top + 5);
  EXPECT_EQ(script.shownText, " 3/15/95");
  EXPECT_TRUE(Shows(1995, 3, 15));
  EXPECT_TRUE(IsWindow(window_));
}

// The pop-up menu's items, read from inside its loop, and the keys then
// posted to it.
std::vector<std::string> menuTexts;
// A timer procedure takes no argument of the caller's, so the results are left at namespace scope.
// They outlast a test, which is why the test clears them first.
std::vector<UINT> menuIds;
VOID CALLBACK ChooseToday(HWND, UINT, UINT_PTR timer, DWORD) {
  // The timer would fire again every 50 milliseconds, so it is stopped before anything else and
  // the items are read once.
  KillTimer(nullptr, timer);
  // "#32768" is the window class Windows gives to menus, and MN_GETHMENU asks such a window for
  // the menu it shows.
  HWND window = FindWindowA("#32768", nullptr);
  HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[40] = "";
    GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    menuTexts.push_back(text);
    menuIds.push_back(GetMenuItemID(menu, i));
  }
  // The character is posted so that the menu's own loop takes it after this callback returns; 't'
  // is the mnemonic of "&Today".
  PostMessageA(window, WM_CHAR, 't', 0);
}

TEST_F(TvCalWinTest, TheRightButtonOffersTodayAndGoToDate) {
  Open(Date(1995, 3, 15));
  menuTexts.clear();
  menuIds.clear();
  // The timer has to run before the right button is sent, because that call does not return until
  // the menu is closed. The menu's loop dispatches the timer message and so calls ChooseToday
  // while the menu is up.
  SetTimer(nullptr, 0, 50, ChooseToday);
  SendMessageA(window_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(100, 150));
  PumpMessages();
  EXPECT_EQ(menuTexts, (std::vector<std::string>{"&Today", "&Go To Date..."}));
  EXPECT_EQ(menuIds, (std::vector<UINT>{CM_CAL_TODAY, CM_CAL_GOTO_DATE}));
  Date today;
  today.SetToday();
  EXPECT_TRUE(calendar_->Model().Shown().IsEqual(today));
}

TEST_F(TvCalWinTest, TheButtonStripDragsTheWindow) {
  Open(Date(1995, 3, 15));
  RECT client;
  GetClientRect(window_, &client);
  // A point halfway across the strip and one inside the grid are turned into screen coordinates,
  // which WM_NCHITTEST expects. Answering HTCAPTION makes Windows treat a press there as one on a
  // title bar, and so drag the window.
  POINT strip{client.right / 2, 35};
  POINT grid{CalendarModel::kGrid.left + 40, CalendarModel::kGrid.top + 40};
  ClientToScreen(window_, &strip);
  ClientToScreen(window_, &grid);
  EXPECT_EQ(SendMessageA(window_, WM_NCHITTEST, 0, MAKELPARAM(strip.x, strip.y)), HTCAPTION);
  EXPECT_EQ(SendMessageA(window_, WM_NCHITTEST, 0, MAKELPARAM(grid.x, grid.y)), HTCLIENT);
}

}  // namespace
