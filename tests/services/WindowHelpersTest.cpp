/*
 * Checks the window helpers on real windows: centring, keeping a window inside its bounds, moving
 * a dialog's default button, pumping messages and scaling an inner width. The fixture destroys the
 * top-level windows listed in made_ after each test, even when an assertion ended it early.
 * Expected positions that depend on the screen are computed from the current desktop.
 */
#include "services/windows/WindowHelpers.h"

#include <gtest/gtest.h>

#include "tests/services/AppWinTests.h"

namespace {

RECT Desktop() {
  RECT r;
  GetWindowRect(GetDesktopWindow(), &r);
  return r;
}

RECT WindowRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

class WindowHelpersTest : public ::testing::Test {
 protected:
  HWND Popup(int x, int y, int w, int h) {
    // STATIC is a system class and needs no registration. A bare WS_POPUP has no caption or
    // border, so its client area is the full w by h.
    HWND window = CreateWindowA("STATIC", "", WS_POPUP, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    made_.push_back(window);
    return window;
  }
  void TearDown() override {
    for (HWND window : made_) DestroyWindow(window);
  }
  std::vector<HWND> made_;
};

TEST_F(WindowHelpersTest, CentringAWindowLargerThanTheDesktopPutsItAtFiveFive) {
  RECT desk = Desktop();
  // The desktop starts at 0,0, so right and bottom are its size. On a 1024 by 768 screen the
  // window is 1224 by 868, and plain centring would give -100,-50.
  HWND big = Popup(100, 100, desk.right + 200, desk.bottom + 100);
  CenterWindow(nullptr, big);
  RECT r = WindowRect(big);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 5);
  EXPECT_EQ(r.right - r.left, desk.right + 200);
}

TEST_F(WindowHelpersTest, CentringOverAnotherWindow) {
  HWND over = Popup(100, 100, 400, 300);
  HWND window = Popup(0, 0, 200, 100);
  CenterWindow(over, window);
  RECT r = WindowRect(window);
  // The centred corner is 100 + (400 - 200) / 2 = 200 across and 100 + (300 - 100) / 2 = 200 down.
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 200);
  // A null window has no result to compare; the call only has to return.
  CenterWindow(over, nullptr);
}

TEST_F(WindowHelpersTest, KeepingInsideTheDesktop) {
  RECT desk = Desktop();
  // The right edge sticks out by 30, so the window should come back by exactly that much.
  HWND window = Popup(desk.right - 200 + 30, 100, 200, 100);
  EXPECT_TRUE(KeepWindowInside(nullptr, window));
  RECT r = WindowRect(window);
  EXPECT_EQ(r.left, desk.right - 200);
  EXPECT_EQ(r.top, 100);

  // Too tall by 50: the result is FALSE and the top goes to 0, while the left edge, which fits,
  // stays at 50.
  HWND tall = Popup(50, 40, 100, desk.bottom + 50);
  EXPECT_FALSE(KeepWindowInside(nullptr, tall));
  r = WindowRect(tall);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.left, 50);
}

TEST_F(WindowHelpersTest, KeepingAChildInsideItsParentsInnerArea) {
  HWND parent = Popup(100, 100, 300, 200);
  RECT inner;
  GetClientRect(parent, &inner);
  // Child positions count from the parent's client area. With an inner height of 200 the child
  // spans 170 to 220, so it must move up to 150, and right from -20 to 0.
  HWND child = CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, -20, inner.bottom - 30, 50, 50, parent,
                             nullptr, nullptr, nullptr);
  EXPECT_TRUE(KeepWindowInside(parent, child));
  RECT r = WindowRect(child);
  // GetWindowRect answers in screen coordinates; the rectangle is converted as two points to
  // compare it with the parent's inner area.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, inner.bottom - 50);
  EXPECT_FALSE(KeepWindowInside(reinterpret_cast<HWND>(0x7FFF0), child));
  EXPECT_FALSE(KeepWindowInside(parent, nullptr));
}

// Returning FALSE leaves every message to the dialog manager, which also answers DM_GETDEFID.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(WindowHelpersTest, MakingAnotherButtonTheDefault) {
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_TWO_BUTTONS), nullptr,
                                   QuietDialogProc, 0);
  ASSERT_NE(dialog, nullptr);
  made_.push_back(dialog);
  MakeDefaultButton(dialog, IDC_OTHER_BUTTON);
  EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), IDC_OTHER_BUTTON);
  // The low four bits hold the button type. Both buttons are checked, since the old default has to
  // lose its style when the new one gains it.
  LONG okStyle = GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & 0x0F;
  LONG otherStyle = GetWindowLongA(GetDlgItem(dialog, IDC_OTHER_BUTTON), GWL_STYLE) & 0x0F;
  EXPECT_EQ(okStyle, BS_PUSHBUTTON);
  EXPECT_EQ(otherStyle, BS_DEFPUSHBUTTON);
}

int pumped = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_USER + 7) ++pumped;
  return DefWindowProcA(window, msg, wParam, lParam);
}

TEST_F(WindowHelpersTest, PumpingDispatchesEveryWaitingMessageOfTheWindow) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = CountingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "PumpTest";
  RegisterClassA(&wc);
  HWND window =
      CreateWindowA("PumpTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
  made_.push_back(window);
  pumped = 0;
  // Posted messages wait in the queue, whereas sent ones would reach CountingProc without any
  // pumping.
  for (int i = 0; i < 3; ++i) PostMessageA(window, WM_USER + 7, 0, 0);
  PumpWindowMessages(window);
  EXPECT_EQ(pumped, 3);
  MSG msg;
  // PM_NOREMOVE only looks: none of the posted messages may be left.
  EXPECT_FALSE(PeekMessageA(&msg, window, WM_USER + 7, WM_USER + 7, PM_NOREMOVE));
}

TEST_F(WindowHelpersTest, InnerWidthScaledByTheDialogBaseUnit) {
  HWND window = Popup(0, 0, 200, 50);
  RECT inner;
  GetClientRect(window, &inner);
  // The low word is the horizontal base unit, four dialog units wide. With a unit of 8, an inner
  // width of 200 gives 400.
  EXPECT_EQ(ScaleInnerWidth(window), inner.right * LOWORD(GetDialogBaseUnits()) / 4);
}

}  // namespace
