// The 3-D control calls: registration counting, per-control subclassing of
// live windows, control colours on the button face, and "BorBtn" buttons,
// made by code and from a dialog template, that behave as push buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "platform/ctl3d/BorBtn.h"
#include "platform/ctl3d/Ctl3d.h"

namespace {

// Shared by both procedures below, so a test clears it just before the click it wants to measure.
std::vector<WPARAM> commands;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) commands.push_back(wParam);
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Answers FALSE to WM_COMMAND even after recording it, which leaves the message to the default
// dialog handling; TRUE for WM_INITDIALOG lets the system set the initial focus.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND) commands.push_back(wParam);
  return message == WM_INITDIALOG;
}

HWND MakeParent() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "Ctl3dTestParent";
  // The result is ignored because a second call in the same process fails on the existing class,
  // and CreateWindowA then uses the first registration.
  RegisterClassA(&wc);
  return CreateWindowA("Ctl3dTestParent", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                       GetModuleHandleA(nullptr), nullptr);
}

TEST(Ctl3dTest, RegistrationCountsAndGatesTheCalls) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND parent = MakeParent();
  ASSERT_NE(parent, nullptr);
  EXPECT_FALSE(Ctl3dIsRegistered());
  EXPECT_FALSE(Ctl3dAutoSubclass(instance));
  EXPECT_FALSE(Ctl3dSubclassCtl(parent));
  EXPECT_FALSE(Ctl3dUnregister(instance));

  EXPECT_TRUE(Ctl3dRegister(instance));
  // Registered twice on purpose: the first Ctl3dUnregister below must leave the library
  // registered, and only the second one ends it.
  EXPECT_TRUE(Ctl3dRegister(instance));
  EXPECT_TRUE(Ctl3dAutoSubclass(instance));
  EXPECT_TRUE(Ctl3dSubclassCtl(parent));
  EXPECT_TRUE(Ctl3dSubclassDlgEx(parent, kCtl3dAll & ~kCtl3dComboBoxes));
  EXPECT_TRUE(Ctl3dUnregister(instance));
  EXPECT_TRUE(Ctl3dIsRegistered());
  EXPECT_TRUE(Ctl3dUnregister(instance));
  EXPECT_FALSE(Ctl3dIsRegistered());

  DestroyWindow(parent);
  // Registered again so that the refusal that follows can only come from the destroyed window, not
  // from a missing registration.
  Ctl3dRegister(instance);
  EXPECT_FALSE(Ctl3dSubclassCtl(parent));
  Ctl3dUnregister(instance);
}

TEST(Ctl3dTest, ControlColoursAreOnTheButtonFace) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(Ctl3dCtlColorEx(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0), nullptr);
  Ctl3dRegister(instance);
  // An unlikely colour is set first, so the later GetBkColor check proves that the call itself
  // changed the background.
  SetBkColor(dc, RGB(1, 2, 3));
  EXPECT_EQ(Ctl3dCtlColorEx(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0),
            GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(Ctl3dCtlColorEx(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), 0),
            GetSysColorBrush(COLOR_BTNFACE));
  // Edit and list box messages get no brush even while registered, unlike the null before
  // registration, which held for a static control too.
  EXPECT_EQ(Ctl3dCtlColorEx(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), 0), nullptr);
  EXPECT_EQ(Ctl3dCtlColorEx(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), 0), nullptr);
  Ctl3dUnregister(instance);
  DeleteDC(dc);
}

TEST(Ctl3dTest, BorBtnIsAPushButton) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ASSERT_TRUE(Ctl3dRegister(instance));
  HWND parent = MakeParent();
  HWND button = CreateWindowA("BorBtn", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24,
                              parent, reinterpret_cast<HMENU>(42), instance, nullptr);
  ASSERT_NE(button, nullptr);
  char name[32] = "";
  GetClassNameA(button, name, sizeof name);
  EXPECT_STREQ(name, "BorBtn");
  commands.clear();
  // SendMessageA returns after the click is handled, so the parent has already recorded WM_COMMAND
  // and no message loop is needed.
  SendMessageA(button, BM_CLICK, 0, 0);
  // The low word is the control's id and the high word the notification; BN_CLICKED is 0, so the
  // expected value is plain 42.
  EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(42, BN_CLICKED)}));
  // Registering again keeps the one class.
  EXPECT_TRUE(RegisterBorBtnClass(instance));
  // Takes the child button with it, so no BorBtn window of this test is left when the library is
  // unregistered.
  DestroyWindow(parent);
  Ctl3dUnregister(instance);
}

TEST(Ctl3dTest, DialogTemplatesFindTheBorBtnClass) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ASSERT_TRUE(Ctl3dRegister(instance));
  // The template is resource 100 of the test program itself, and its button has id 101.
  // Registration has to come first, since the dialog manager looks up each control's class by name
  // while it builds the dialog.
  HWND dialog = CreateDialogParamA(instance, MAKEINTRESOURCEA(100), nullptr, QuietDialogProc, 0);
  ASSERT_NE(dialog, nullptr);
  HWND button = GetDlgItem(dialog, 101);
  ASSERT_NE(button, nullptr);
  commands.clear();
  SendMessageA(button, BM_CLICK, 0, 0);
  EXPECT_EQ(commands, (std::vector<WPARAM>{MAKEWPARAM(101, BN_CLICKED)}));
  DestroyWindow(dialog);
  Ctl3dUnregister(instance);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
