// The tool strip driven as a user drives it: the mouse messages of presses
// and releases, timer ticks of a held button, clicks on its child controls;
// the owner's notices and the help-line messages are compared with tables.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "controls/toolstrip/ControlPad.h"
#include "controls/numeric/NumericEdit.h"
#include "platform/owl/ComboBox.h"
#include "platform/owl/Edit.h"
#include "tests/controls/CtlWinSupport.h"
#include "tests/controls/CtlWinTests.h"

namespace {

// The pad's own control id, which its notices carry in wParam.
constexpr int kPadId = 2030;

// The help line is driven by the message a menu sends for a highlighted item: the id in the low
// word, flags 0.
SeenMessage MenuHelp(int id) { return {WM_MENUSELECT, MAKEWPARAM(id, 0), 0}; }
// Flags of 0xFFFF with a null menu handle are the system's sign for a closed menu.
SeenMessage MenuHelpClosed() { return {WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0}; }
// A zero high word and no control handle make this look like a command chosen from a menu.
SeenMessage Command(int id) { return {WM_COMMAND, MAKEWPARAM(id, 0), 0}; }
// A notice packs the item id into the low word of lParam and the code into the high word.
SeenMessage PadNotice(int id, int code) { return {CPN_NOTIFY, kPadId, MAKELPARAM(id, code)}; }

// A point inside a child window, in the pad's client coordinates.
POINT InsideOf(HWND child, HWND pad) {
  // GetWindowRect answers in screen coordinates, so the point, five pixels in from the corner, is
  // converted to the pad's.
  RECT r;
  GetWindowRect(child, &r);
  POINT p{r.left + 5, r.top + 5};
  ScreenToClient(pad, &p);
  return p;
}

// Whether `action` opens a pop-up menu of this thread. A thread timer, run
// by the menu's own loop, sees the menu and ends it.
bool menuSeen = false;

void CALLBACK EndAnyMenu(HWND, UINT, UINT_PTR, DWORD) {
  GUITHREADINFO info = {};
  // GetGUIThreadInfo fails unless the structure's size is set beforehand.
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetCurrentThreadId(), &info) && (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE))) {
    menuSeen = true;
    // Ending the menu lets the call that opened it return; otherwise the test would hang in the
    // menu's loop.
    EndMenu();
  }
}

bool OpensAMenu(const std::function<void()>& action) {
  menuSeen = false;
  // Without a window the id argument is ignored and the system picks one, so the returned id is
  // needed for KillTimer.
  UINT_PTR timer = SetTimer(nullptr, 0, 50, EndAnyMenu);
  action();
  KillTimer(nullptr, timer);
  return menuSeen;
}

// Gives each test a fresh pad on the shared recorder window, which also receives its notices. The
// mouse helpers take client coordinates, and CenterOf finds them from the model.
class ControlPadTest : public testing::Test {
 protected:
  void SetUp() override {
    pad_ = new ControlPad(&Recorder(), kPadId, &Recorder());
    // Set before Create so that the window starts out visible; the pixel checks read what is
    // really drawn.
    pad_->attr.style |= WS_VISIBLE;
    ASSERT_TRUE(pad_->Create());
    // At 600 pixels wide, the points at x = 500 and x = 590 are still on the pad but beyond its
    // buttons.
    MoveWindow(pad_->Handle(), 0, 0, 600, pad_->attr.h, TRUE);
    // Watch also clears the record, so being last it drops whatever creating and sizing the pad
    // produced.
    Recorder().Watch({WM_COMMAND, CPN_NOTIFY, WM_MENUSELECT});
  }
  void TearDown() override { delete pad_; }

  POINT CenterOf(int index) const {
    const Rect& r = pad_->Model().Item(index).rect;
    // Item rectangles are in the model's coordinates. The pad draws them shifted down by
    // OffsetY(), so a click must be shifted by the same amount.
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + pad_->OffsetY()};
  }
  // Sent, not posted: the pad has handled the press when this returns, and the test can check at
  // once without pumping.
  void Down(POINT p) { SendMessageA(pad_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
  void Up(POINT p) { SendMessageA(pad_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y)); }
  void Click(int index) {
    Down(CenterOf(index));
    Up(CenterOf(index));
  }
  int32_t State(int id) const { return pad_->GetItemValue(id); }

  ControlPad* pad_ = nullptr;
};

TEST_F(ControlPadTest, AToggleClickedTwiceIsUpAgainAfterTwoCommands) {
  ASSERT_EQ(pad_->AppendItem(319, IDB_TEST_PAD_STRIP, 4, CPI_TOGGLE, kPadUp, -1), 0);
  Click(0);
  EXPECT_EQ(State(319), kPadDown);
  Click(0);
  EXPECT_EQ(State(319), kPadUp);
  // A click starts the help line on the press, ends it on the release and then sends the command,
  // in that order.
  std::vector<SeenMessage> expected = {MenuHelp(319), MenuHelpClosed(), Command(319),
                                       MenuHelp(319), MenuHelpClosed(), Command(319)};
  EXPECT_EQ(Recorder().Seen(), expected);
}

TEST_F(ControlPadTest, ARadioClickReleasesItsGroupAndNotifiesInTheOwnersMode) {
  // Mode 1 makes the pad report clicks as CPN_NOTIFY; the other tests keep the default, where a
  // click arrives as WM_COMMAND.
  pad_->SetOwner(&Recorder(), 1);
  // The first two buttons pass no flags of their own and act as radio buttons through the
  // CPI_RADIO of group 0, which is added before them. The third is in group 3.
  pad_->AddGroup(0, CPI_RADIO, 0);
  pad_->AppendItem(567, IDB_TEST_PAD_STRIP, 6, 0, kPadDown, 0);
  pad_->AppendItem(569, IDB_TEST_PAD_STRIP, 6, 0, kPadUp, 0);
  pad_->AppendItem(570, IDB_TEST_PAD_STRIP, 6, CPI_RADIO, kPadDown, 3);
  Click(1);
  EXPECT_EQ(State(567), kPadUp);
  EXPECT_EQ(State(569), kPadDown);
  EXPECT_EQ(State(570), kPadDown) << "another group keeps its state";
  std::vector<SeenMessage> expected = {MenuHelp(569), MenuHelpClosed(), PadNotice(569, 0)};
  EXPECT_EQ(Recorder().Seen(), expected);
}

TEST_F(ControlPadTest, DisabledButtonsAndMissesTellNobody) {
  pad_->AppendItem(301, IDB_TEST_PAD_STRIP, 0, CPI_TOGGLE, kPadDisabled, -1);
  pad_->AppendItem(302, IDB_TEST_PAD_STRIP, 1, CPI_TOGGLE, kPadDisabledDown, -1);
  Click(0);
  Click(1);
  // x = 500 is to the right of both buttons, so this press hits no item.
  Down(POINT{500, 10});
  Up(POINT{500, 10});
  EXPECT_TRUE(Recorder().Seen().empty());
  EXPECT_EQ(State(301), kPadDisabled);
  EXPECT_EQ(State(302), kPadDisabledDown);
}

TEST_F(ControlPadTest, ReleasingOffTheButtonEndsTheHelpLineButSendsNoCommand) {
  pad_->AppendItem(303, IDB_TEST_PAD_STRIP, 2, CPI_TOGGLE, kPadUp, -1);
  pad_->AppendItem(304, IDB_TEST_PAD_STRIP, 3, 0, kPadUp, -1);
  Down(CenterOf(0));
  // The capture brings the release to the pad wherever the mouse is, so the help line can be ended
  // even off the button.
  EXPECT_EQ(GetCapture(), pad_->Handle());
  // Releasing over the neighbour must fire neither button: not the one pressed, nor the one under
  // the mouse.
  Up(CenterOf(1));
  EXPECT_EQ(GetCapture(), nullptr);
  std::vector<SeenMessage> expected = {MenuHelp(303), MenuHelpClosed()};
  EXPECT_EQ(Recorder().Seen(), expected);
  EXPECT_EQ(State(303), kPadUp);
}

TEST_F(ControlPadTest, AHeldRepeatButtonRepeatsAfterHalfASecondThenEveryEighth) {
  pad_->AppendItem(302, IDB_TEST_PAD_STRIP, 2, CPI_REPEAT, kPadUp, -1);
  // Narrowed to commands, so that Ticks() holds repeat times and no help-line messages.
  Recorder().Watch({WM_COMMAND});
  // Taken before the press, which is the moment the first delay runs from.
  DWORD start = GetTickCount();
  Down(CenterOf(0));
  // The mouse leaves the button: it keeps repeating.
  SendMessageA(pad_->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, 5));
  // Repeats are due at 500, 625, 750, 875 and 1000 ms, so 1060 ms gives five. Timers may run late,
  // hence four are accepted too.
  PumpFor(1060);
  Up(CenterOf(0));
  // More than two repeat periods pass after the release; a timer still running would add ticks
  // that break the limits below.
  PumpFor(300);
  const auto& ticks = Recorder().Ticks();
  ASSERT_GE(ticks.size(), 4u);
  ASSERT_LE(ticks.size(), 5u);
  EXPECT_GE(ticks[0] - start, 480u);
  EXPECT_LE(ticks[0] - start, 650u);
  for (size_t i = 1; i < ticks.size(); ++i) {
    // The period is 125 ms, and the wide limits allow for the coarse grain of timers and tick
    // count.
    EXPECT_GE(ticks[i] - ticks[i - 1], 100u) << i;
    EXPECT_LE(ticks[i] - ticks[i - 1], 200u) << i;
  }
  for (const SeenMessage& seen : Recorder().Seen()) EXPECT_EQ(seen, Command(302));
  EXPECT_LE(ticks.back() - start, 1100u) << "no notice on release";
}

// Buttons made from the same resource share one loaded bitmap. Removing the first must keep it, as
// the second still draws from it; removing the second frees it.
TEST_F(ControlPadTest, AStripIsLoadedOnceAndDeletedWithItsLastButton) {
  pad_->AppendItem(1, IDB_TEST_PAD_STRIP, 0, 0, kPadUp, -1);
  pad_->AppendItem(2, IDB_TEST_PAD_STRIP, 1, 0, kPadUp, -1);
  EXPECT_EQ(pad_->BitmapCount(), 1);
  pad_->RemoveItem(1, true);
  EXPECT_EQ(pad_->BitmapCount(), 1);
  pad_->RemoveItem(2, true);
  EXPECT_EQ(pad_->BitmapCount(), 0);
  // A failed load returns -1 and must not leave a half-made item in the model.
  EXPECT_EQ(pad_->AppendItem(3, 4242, 0, 0, kPadUp, -1), -1) << "no such bitmap";
  EXPECT_EQ(pad_->Model().Count(), 0);
}

// Pixel checks of one button: the highlight is white when up and grey
// when pressed; a disabled button has an empty face.
TEST_F(ControlPadTest, ButtonsAreDrawnUpPressedAndEmpty) {
  pad_->AppendItem(1, IDB_TEST_PAD_STRIP, 2, 0, kPadUp, -1);  // "next": a black triangle
  pad_->AppendItem(2, IDB_TEST_PAD_STRIP, 2, 0, kPadDisabled, -1);
  // Paints now; without it GetPixel could read the window before its first paint.
  UpdateWindow(pad_->Handle());
  HDC dc = GetDC(pad_->Handle());
  // Counts black pixels in an inner area of 21 by 16, starting two pixels in so that the button's
  // black frame is left out.
  auto blackInFace = [&](int index) {
    RECT r{pad_->Model().Item(index).rect.left, pad_->Model().Item(index).rect.top,
           pad_->Model().Item(index).rect.right, pad_->Model().Item(index).rect.bottom};
    OffsetRect(&r, 0, pad_->OffsetY());
    int black = 0;
    for (int y = r.top + 2; y < r.top + 18; ++y)
      for (int x = r.left + 2; x < r.left + 23; ++x)
        if (GetPixel(dc, x, y) == RGB(0, 0, 0)) ++black;
    return black;
  };
  const Rect& r = pad_->Model().Item(0).rect;
  const int top = r.top + pad_->OffsetY();
  EXPECT_EQ(GetPixel(dc, r.left + 1, top + 5), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(dc, r.left, top + 5), RGB(0, 0, 0)) << "the black frame";
  EXPECT_GT(blackInFace(0), 20);
  EXPECT_EQ(blackInFace(1), 0);
  Down(CenterOf(0));
  // Nothing is pumped since the press, so the pressed look must be on the screen when the mouse
  // message returns.
  EXPECT_EQ(GetPixel(dc, r.left + 1, top + 5), GetSysColor(COLOR_BTNSHADOW));
  // This point is off the button, so the release ends the press without a click.
  Up(POINT{590, 2});
  EXPECT_EQ(GetPixel(dc, r.left + 1, top + 5), RGB(255, 255, 255));
  ReleaseDC(pad_->Handle(), dc);
}

TEST_F(ControlPadTest, ControlItemsSitBesideTheButtonsAndPassTheirNotices) {
  pad_->AppendItem(1, IDB_TEST_PAD_STRIP, 0, 0, kPadUp, -1);
  // Made four buttons high, as the sort-key box is: its list's height.
  auto* combo = new owl::ComboBox(pad_, 2001, 0, 0, 120, 80, CBS_DROPDOWNLIST);
  // The result is the item's index; the button before it is 0.
  ASSERT_EQ(pad_->AddControl(2001, combo, -1, -1), 1);
  // The test never calls Create on the combo, so its window must come from AddControl.
  ASSERT_NE(combo->Handle(), nullptr);
  RECT placed;
  GetWindowRect(combo->Handle(), &placed);
  // A count of two converts both corners of the rectangle at once.
  MapWindowPoints(nullptr, pad_->Handle(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 30);
  EXPECT_EQ(placed.top, pad_->Model().Item(1).rect.top + pad_->OffsetY());
  // The model must take the height the window really got. For a drop-down list the 80 given at
  // creation include the opened list, and centring 20-pixel buttons on that would shift them by
  // (80 - 20) / 2 = 30.
  EXPECT_EQ(pad_->Model().Item(1).rect.Height(), placed.bottom - placed.top);
  RECT client;
  GetClientRect(pad_->Handle(), &client);
  // Regression: laid out by its creation height the buttons fell 30 pixels
  // down, out of the strip.
  EXPECT_LE(pad_->Model().Item(0).rect.bottom + pad_->OffsetY(), client.bottom);
  // x = 40 is ten pixels into the combo, which starts at 30.
  EXPECT_EQ(pad_->ControlIdFromPoint(40, 10), 2001);

  // A selection change reaches the owner whatever the mode; other codes not.
  SendMessageA(pad_->Handle(), WM_COMMAND, MAKEWPARAM(2001, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo->Handle()));
  SendMessageA(pad_->Handle(), WM_COMMAND, MAKEWPARAM(2001, CBN_SETFOCUS),
               reinterpret_cast<LPARAM>(combo->Handle()));
  std::vector<SeenMessage> expected = {PadNotice(2001, CBN_SELCHANGE)};
  EXPECT_EQ(Recorder().Seen(), expected);

  // Clicks over the control: a right click is the owner's and is eaten, a
  // left click is the control's; elsewhere the default answers.
  Recorder().Clear();
  POINT over = InsideOf(combo->Handle(), pad_->Handle());
  EXPECT_EQ(pad_->MouseActivateAt(over, WM_RBUTTONDOWN), MA_NOACTIVATEANDEAT);
  expected = {PadNotice(2001, WM_RBUTTONDOWN)};
  EXPECT_EQ(Recorder().Seen(), expected);
  EXPECT_EQ(pad_->MouseActivateAt(over, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(pad_->MouseActivateAt(POINT{10, 10}, WM_RBUTTONDOWN), -1) << "a button, no control";

  // A child sets its own cursor.
  EXPECT_EQ(SendMessageA(pad_->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(combo->Handle()),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            FALSE);

  pad_->RemoveItem(2001, true);
  // Removing the item destroys the window, while the combo object must still be there to be asked
  // for its handle.
  EXPECT_EQ(combo->Handle(), nullptr);
}

TEST_F(ControlPadTest, AControlWithoutHeightIsTwentyFourHighAndTheButtonsCentreOnIt) {
  pad_->AppendItem(1, IDB_TEST_PAD_STRIP, 0, 0, kPadUp, -1);
  auto* edit = new owl::Edit(pad_, 2300, "", 0, 0, 80, 0);
  pad_->AddControl(2300, edit, -1, -1);
  EXPECT_EQ(pad_->Model().Item(1).rect.Height(), 24);
  // The tallest item sets the row's height, and the 20-pixel button is centred in it: (24 - 20) /
  // 2 = 2.
  EXPECT_EQ(pad_->Model().Item(0).rect.top - pad_->Model().Item(1).rect.top, 2);
  RECT placed;
  GetWindowRect(edit->Handle(), &placed);
  MapWindowPoints(nullptr, pad_->Handle(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 30);
  EXPECT_EQ(placed.top, pad_->OffsetY());
}

TEST_F(ControlPadTest, ItsOwnNumericEditShowsValuesSpinsAndTakesLeftClicks) {
  pad_->AddGroup(0, CPI_KEEPGROUP, 0);
  pad_->AppendItem(567, IDB_TEST_PAD_STRIP, 6, CPI_RADIO, kPadDown, 0);
  pad_->AddSpace(10, 0, -1);
  // The space counts as an item of its own, so the edit comes third, at index 2.
  ASSERT_EQ(pad_->AddNumericEdit(2300, 0, "%", 80, 0, 10, 0, 10, 200, -1, 0), 2);
  const PadItem& item = pad_->Model().Item(2);
  ASSERT_TRUE(item.IsOwnedControl());
  auto* edit = static_cast<owl::Window*>(item.control);
  EXPECT_EQ(item.rect.left, 35) << "a group starts at the rightmost edge so far";
  EXPECT_EQ(item.rect.Height(), 24);
  EXPECT_EQ(pad_->SendToControl(2300, 150), 1);
  EXPECT_EQ(edit->GetCaption(), "150 %");
  // A refused value returns 0 and leaves the old one in place, as the next check shows.
  EXPECT_EQ(pad_->SendToControl(2300, 250), 0) << "out of range";
  EXPECT_EQ(pad_->GetControlValue(2300), 150);
  EXPECT_EQ(pad_->SendToControl(567, 1), 0) << "no control";
  EXPECT_EQ(pad_->GetControlValue(4711), 0);

  // Typed text is taken over; a spin step reaches the owner as code 0x60.
  SetWindowTextA(edit->Handle(), "120");
  // Setting the text from code does not count as typing. The modify flag marks it as the user's
  // edit, as keystrokes would.
  edit->Send(EM_SETMODIFY, TRUE);
  EXPECT_EQ(pad_->GetControlValue(2300), 120);
  // One step up is 10, so the 120 just entered becomes 130. The spin must start from the typed
  // text, not from the earlier 150.
  edit->Send(WM_VSCROLL, SB_LINEUP, 0);
  // Dispatches whatever the spin has posted before the value and the record are read.
  PumpMessages();
  EXPECT_EQ(pad_->GetControlValue(2300), 130);
  std::vector<SeenMessage> expected = {PadNotice(2300, 0x60)};
  // A single notice also shows that values set by SendToControl and typed text being read back
  // tell the owner nothing.
  EXPECT_EQ(Recorder().Seen(), expected);

  // Regression: a left click on the pad's own edit was eaten, so its text
  // could not be edited with the mouse.
  Recorder().Clear();
  POINT over = InsideOf(edit->Handle(), pad_->Handle());
  EXPECT_EQ(pad_->MouseActivateAt(over, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(pad_->MouseActivateAt(over, WM_LBUTTONDBLCLK), 0);
  EXPECT_EQ(pad_->MouseActivateAt(over, WM_RBUTTONDOWN), MA_NOACTIVATEANDEAT);
  expected = {PadNotice(2300, WM_RBUTTONDOWN)};
  EXPECT_EQ(Recorder().Seen(), expected);
  // Regression: the release of that eaten press opened the edit's own
  // context menu after the owner had been told.
  EXPECT_FALSE(OpensAMenu([&] { edit->Send(WM_RBUTTONUP, 0, MAKELPARAM(5, 5)); }));
  // An lParam of -1 means no mouse position, so this request must still open the edit's menu
  // although the right click does not.
  EXPECT_TRUE(OpensAMenu([&] { edit->Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit->Handle()), -1); }))
      << "the menu asked for from the keyboard";

  pad_->RemoveItem(2300, true);
  EXPECT_EQ(pad_->FindItem(2300), -1);
  EXPECT_EQ(pad_->GetControlValue(2300), 0);
}

TEST_F(ControlPadTest, ANumericEditFromASpecTakesItsSuffixFlagsAndList) {
  NumericEditSpec spec;
  spec.step = 25;
  spec.min = -10000;
  spec.max = 10000;
  spec.decimals = 3;
  spec.unitSuffix = "in";
  spec.flags = kNumDefaultFlags | kNumShowSuffix;
  pad_->AddNumericEditFromSpec(130, spec, 90, 0, -1, -1);
  EXPECT_EQ(pad_->Model().Item(0).rect.Height(), 24);
  EXPECT_EQ(pad_->SendToControl(130, 1250), 1);
  EXPECT_EQ(static_cast<owl::Window*>(pad_->Model().Item(0).control)->GetCaption(), "1.250 in");
  EXPECT_EQ(pad_->SendToControl(130, 20000), 0);
}

TEST_F(ControlPadTest, SavedItemsReplaceATemporarySet) {
  pad_->AppendItem(1, IDB_TEST_PAD_STRIP, 0, 0, kPadUp, -1);
  pad_->AppendItem(2, IDB_TEST_PAD_STRIP, 1, 0, kPadUp, -1);
  // Sets the present items aside and leaves the pad empty, so the next item gets index 0 again.
  pad_->SaveItems();
  EXPECT_EQ(pad_->Model().Count(), 0);
  pad_->AppendItem(9, IDB_TEST_PAD_STRIP, 8, 0, kPadUp, -1);
  Click(0);
  // Drops the temporary item and brings back the saved ones in their old order; index 1 is again
  // the button with id 2.
  pad_->RestoreItems();
  ASSERT_EQ(pad_->Model().Count(), 2);
  EXPECT_EQ(pad_->FindItem(9), -1);
  // The saved buttons still share one strip after the temporary button that used it too has gone.
  EXPECT_EQ(pad_->BitmapCount(), 1);
  Click(1);
  std::vector<SeenMessage> expected = {MenuHelp(9), MenuHelpClosed(), Command(9),
                                       MenuHelp(2), MenuHelpClosed(), Command(2)};
  EXPECT_EQ(Recorder().Seen(), expected);
}

}  // namespace
