// The main frame: its place, menus, menu help and help requests.
#include <gtest/gtest.h>

#include <string>

#include "services/statusbar/DDStatusBar.h"
#include "shell/FMgrMain.h"
#include "services/help/HelpManager.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/shell/ShellFixture.h"

namespace {

using FMgrMainTest = ShellTest;

RECT WindowRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

// Takes x, y, width and height, the order of MainWindowPos, where a RECT holds edges:
// 30,40,500,400 means a right edge of 530 and a bottom edge of 440.
void ExpectRect(const RECT& r, int x, int y, int w, int h) {
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(r.right - r.left, w);
  EXPECT_EQ(r.bottom - r.top, h);
}

// EndMenu closes the active menu of the calling thread, which lets a blocked TrackPopupMenu
// return.
void CALLBACK EndMenuLate(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

// The timer belongs to the dialog, so Windows passes the dialog's handle here and no global is
// needed. It goes on firing until the dialog is destroyed, which takes the timer with it.
void CALLBACK CancelDialogLate(HWND dialog, UINT, UINT_PTR, DWORD) {
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// On a screen 768 pixels high with icons of 32 pixels this is 768 - 96 = 672.
int DefaultHeight() { return GetSystemMetrics(SM_CYSCREEN) - 3 * GetSystemMetrics(SM_CYICON); }

// Gives an empty string when there is no item at the position, and at most 127 characters of a
// longer text.
std::string ItemText(HMENU menu, UINT position) {
  char text[128] = "";
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

// For a command the menu does not contain, GetMenuState returns a value with all bits set, so a
// missing item counts as grayed too.
bool Grayed(HMENU menu, UINT command) {
  return (GetMenuState(menu, command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) != 0;
}

TEST_F(FMgrMainTest, WithoutSaveWindowPosTheFrameFillsTheScreenAboveThreeIcons) {
  // The stored place differs from the default one, so a frame that used it although SaveWindowPos
  // is not set would fail the check below.
  WriteIni("[Tavrin]\r\nMainWindowPos=10,20,300,200\r\n");
  Start();
  Pump();
  ASSERT_NE(Frame(), nullptr);
  ExpectRect(WindowRect(Frame()->Handle()), 0, 0, GetSystemMetrics(SM_CXSCREEN), DefaultHeight());
  // This place is neither the stored nor the default one, so finding it in the file after closing
  // proves that this run wrote it.
  SetWindowPos(Frame()->Handle(), nullptr, 30, 40, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
  CloseFrame();
  // The position is written at exit whatever SaveWindowPos says.
  EXPECT_EQ(ReadProfile("Tavrin", "MainWindowPos"), "30,40,500,400");
}

TEST_F(FMgrMainTest, SavedWindowPositionIsRestored) {
  WriteIni("[Tavrin]\r\nSaveWindowPos=1\r\nMainWindowPos=10,20,0,300\r\n");
  Start();
  Pump();
  ASSERT_NE(Frame(), nullptr);
  // A width that is no positive number keeps the default.
  ExpectRect(WindowRect(Frame()->Handle()), 10, 20, GetSystemMetrics(SM_CXSCREEN), 300);
  SetWindowPos(Frame()->Handle(), nullptr, 30, 40, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
  CloseFrame();
  EXPECT_EQ(ReadProfile("Tavrin", "MainWindowPos"), "30,40,500,400");
  // The first run's program object has to go before the second Start, which can then take the
  // frame's place from nothing but the file.
  app_.reset();

  Start();
  Pump();
  ASSERT_NE(Frame(), nullptr);
  ExpectRect(WindowRect(Frame()->Handle()), 30, 40, 500, 400);
}

TEST_F(FMgrMainTest, MaximisedFrameWritesItsNormalPosition) {
  WriteIni("[Tavrin]\r\nSaveWindowPos=1\r\nMainWindowPos=30,40,500,400\r\n");
  Start();
  Pump();
  ShowWindow(Frame()->Handle(), SW_MAXIMIZE);
  Pump();
  CloseFrame();
  // While maximised the window's own rectangle covers the screen. What must be in the file is the
  // place the frame would return to when restored.
  EXPECT_EQ(ReadProfile("Tavrin", "MainWindowPos"), "30,40,500,400");
}

TEST_F(FMgrMainTest, FrameCarriesMenu10WithItsWindowPopup) {
  WriteIni("[Tavrin]\r\n");
  Start();
  Pump();
  HMENU bar = GetMenu(Frame()->Handle());
  ASSERT_NE(bar, nullptr);
  // The name the object reports and the class its window was registered under are checked
  // separately, as one could be right without the other.
  EXPECT_STREQ(Frame()->GetClassName(), "FMgrMain");
  char className[32] = "";
  GetClassNameA(Frame()->Handle(), className, sizeof className);
  EXPECT_STREQ(className, "FMgrMain");
  EXPECT_EQ(Frame()->GetCaption(), "Tavrin");
  ASSERT_EQ(GetMenuItemCount(bar), 4);
  EXPECT_EQ(ItemText(bar, 0), "&File");
  EXPECT_EQ(ItemText(bar, 2), "&Window");
  EXPECT_EQ(GetMenuItemID(GetSubMenu(bar, 0), 0), static_cast<UINT>(CM_OPEN_DATABASE));

  // Close (116) is grayed while no database is open.
  SendMessageA(Frame()->Handle(), WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
  // Windows sends WM_INITMENU just before a menu opens. Sending it by hand lets the frame set the
  // states of its items without a menu loop.
  EXPECT_TRUE(Grayed(bar, CM_CLOSE_DATABASE));
}

TEST_F(FMgrMainTest, FilePopupListsTheRecentDatabases) {
  WriteIni("[Tavrin]\r\n[Recent DBs]\r\nE0=C:\\DATA\\ORDERS\r\nE1=D:\\STOCK\\STOCK\r\n");
  Start();
  Pump();
  HMENU file = GetSubMenu(GetMenu(Frame()->Handle()), 0);
  // Counted before the first WM_INITMENUPOPUP, so without any recent items. The separator and two
  // databases then add 3.
  int plain = GetMenuItemCount(file);
  // The second round shows that the items are replaced: appending them again would give plain + 6.
  for (int round = 0; round < 2; ++round) {
    SendMessageA(Frame()->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, 0));
    ASSERT_EQ(GetMenuItemCount(file), plain + 3) << "round " << round;
    EXPECT_TRUE(GetMenuState(file, plain, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(ItemText(file, plain + 1), "&1 C:\\DATA\\ORDERS");
    EXPECT_EQ(GetMenuItemID(file, plain + 1), static_cast<UINT>(CM_FIRST_RECENT_DATABASE));
    EXPECT_EQ(ItemText(file, plain + 2), "&2 D:\\STOCK\\STOCK");
    // Labels count from 1 but commands from 0, so the entry E1 is shown as &2 and has the first
    // command plus 1.
    EXPECT_EQ(GetMenuItemID(file, plain + 2), static_cast<UINT>(CM_FIRST_RECENT_DATABASE + 1));
  }
  // An emptied list takes its items and their separator away.
  WritePrivateProfileStringA("Recent DBs", nullptr, nullptr, IniPath().c_str());
  // The null key above deleted the whole section from the file; the menu takes notice when it is
  // about to open again.
  SendMessageA(Frame()->Handle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), MAKELPARAM(0, 0));
  EXPECT_EQ(GetMenuItemCount(file), plain);
}

TEST_F(FMgrMainTest, HighlightedCommandShowsItsHelpLineAndBecomesTheMenuContext) {
  WriteIni("[Tavrin]\r\n");
  Start();
  Pump();
  HWND frame = Frame()->Handle();
  HMENU bar = GetMenu(frame);
  DDStatusBar* status = app_->StatusBar();
  HelpManager* help = app_->Help();
  // Does the menu loop's part: WM_MENUSELECT carries the item in the low word of wParam, the flags
  // in the high word and the menu in lParam.
  auto select = [&](UINT item, UINT flags) {
    SendMessageA(frame, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(bar));
  };

  select(CM_OPEN_DATABASE, MF_HILITE);
  EXPECT_TRUE(status->IsMenuHelpMode());
  EXPECT_STREQ(status->Layout().MenuHelpText(), "Close the current database and open another one");
  EXPECT_EQ(help->GetMenuContext(), static_cast<unsigned>(CM_OPEN_DATABASE));

  // The recent-item commands have texts by range and leave the context.
  struct RangeCase {
    UINT command;
    const char* text;
  } ranges[] = {
      {130, "Open the selected database"},
      {135, "Open the selected database"},
      {142, "Open the selected form"},
      {150, "Print the selected report"},
      {165, "Display the selected report in a window"},
      {170, "Open a report design window for the selected report"},
  };
  for (const RangeCase& r : ranges) {
    select(r.command, MF_HILITE);
    EXPECT_STREQ(status->Layout().MenuHelpText(), r.text) << r.command;
    EXPECT_EQ(help->GetMenuContext(), static_cast<unsigned>(CM_OPEN_DATABASE)) << r.command;
  }
  // An item without a line and outside the ranges shows nothing.
  select(176, MF_HILITE);
  EXPECT_EQ(status->Layout().MenuHelpText(), nullptr);
  // A popup is named by its position: File (0) must not show entry 0.
  select(0, MF_HILITE | MF_POPUP);
  EXPECT_EQ(status->Layout().MenuHelpText(), nullptr);
  EXPECT_EQ(help->GetMenuContext(), static_cast<unsigned>(CM_OPEN_DATABASE));

  select(CM_TABLES_WINDOW, MF_HILITE);
  EXPECT_STREQ(status->Layout().MenuHelpText(), "Display (or Hide) the Tables Window");
  EXPECT_EQ(help->GetMenuContext(), static_cast<unsigned>(CM_TABLES_WINDOW));

  // Closing the menu brings the panes back and forgets the context.
  SendMessageA(frame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  // Flags of 0xFFFF with a null menu handle are how Windows reports that the menu has been closed.
  EXPECT_FALSE(status->IsMenuHelpMode());
  EXPECT_EQ(help->GetMenuContext(), 0u);
  EXPECT_STREQ(status->Layout().Text(0), "DBC");
}

TEST_F(FMgrMainTest, F1InAMenuOpensHelpOnTheHighlightedItem) {
  WriteIni("[Tavrin]\r\n");
  Start();
  Pump();
  HWND frame = Frame()->Handle();
  SetForegroundWindow(frame);
  HMENU file = GetSubMenu(GetMenu(frame), 0);
  // TrackPopupMenu does not return while the menu is up, so the recorded help call ends the menu
  // itself.
  help_.onCall = [] { EndMenu(); };
  // Should the menu loop never see the key, the menu still closes.
  UINT_PTR guard = SetTimer(nullptr, 0, 3000, EndMenuLate);
  // Both keys are posted before the menu opens, because the next call blocks. Its loop takes them
  // from the queue: Down highlights the first item, then F1 asks for help on it.
  PostMessageA(frame, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(frame, WM_KEYDOWN, VK_F1, 0);
  TrackPopupMenu(file, TPM_LEFTBUTTON, 10, 10, 0, frame, nullptr);
  KillTimer(nullptr, guard);
  Pump();
  ASSERT_EQ(help_.calls.size(), 1u);
  EXPECT_EQ(help_.calls[0].command, kHelpContext);
  EXPECT_EQ(help_.calls[0].data, static_cast<std::uintptr_t>(CM_OPEN_DATABASE));
}

TEST_F(FMgrMainTest, F1InADialogOpensHelpOnTheDialogsContext) {
  WriteIni("[Tavrin]\r\n");
  Start();
  Pump();
  HWND frame = Frame()->Handle();
  HWND dialog = nullptr;
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    dialog = shown.Handle();
    // Posted, so that the key comes out of the queue in the dialog's own loop; a sent message
    // would go straight to the button and pass by a hook on that loop.
    PostMessageA(GetDlgItem(dialog, IDOK), WM_KEYDOWN, VK_F1, 0);
    // Should the hook never see the key, the dialog still ends.
    SetTimer(dialog, 99, 3000, CancelDialogLate);
  });
  // Captures dialog by reference, as the handle is not known until the seam has run.
  help_.onCall = [&] { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); };
  SendMessageA(frame, WM_COMMAND, CM_ABOUT, 0);
  Pump();
  ASSERT_EQ(help_.calls.size(), 1u);
  EXPECT_EQ(help_.calls[0].command, kHelpContext);
  // The About box made its resource id the current context.
  EXPECT_EQ(help_.calls[0].data, static_cast<std::uintptr_t>(IDD_ABOUT));
}

TEST_F(FMgrMainTest, OptionsCommandsOpenTheSheetAndOkStoresTheSettings) {
  WriteIni("[Tavrin]\r\n");
  Start();
  Pump();
  HWND frame = Frame()->Handle();
  char caption[64] = "";
  bool checkedBefore = false;
  owl::Dialog::SetModalSeam([&](owl::Dialog& shown) {
    GetWindowTextA(shown.Handle(), caption, sizeof caption);
    HWND box = GetDlgItem(shown.Handle(), IDC_OPT_OPEN_LAST_DB);
    // Read before the click, which flips the box, so that checkedBefore holds the default setting.
    checkedBefore = SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
    SendMessageA(box, BM_CLICK, 0, 0);
    PostMessageA(shown.Handle(), WM_COMMAND, IDOK, 0);
    // Should OK not end the dialog, it is cancelled after three seconds, and the test fails at the
    // check of the file instead of hanging.
    SetTimer(shown.Handle(), 99, 3000, CancelDialogLate);
  });
  SendMessageA(frame, WM_COMMAND, CM_DESKTOP_OPTIONS, 0);
  // The lambda refers to local variables of this test, so it is taken out once the dialog is done.
  owl::Dialog::SetModalSeam(nullptr);
  Pump();
  EXPECT_STREQ(caption, "Options");
  EXPECT_TRUE(checkedBefore) << "opening with the last database is on by default";
  // With all names null this call flushes the copy of the file that Windows may keep in memory, so
  // that the text read next is up to date.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, IniPath().c_str());
  EXPECT_NE(ReadIni().find("OpenLastDB=0"), std::string::npos) << ReadIni();
}

TEST_F(FMgrMainTest, HelpMenuCommandsCallHelpWithTheirContexts) {
  WriteIni("[Tavrin]\r\n");
  Start();
  Pump();
  HWND frame = Frame()->Handle();
  struct Case {
    int command;
    unsigned help;
    std::uintptr_t data;
  } cases[] = {
      {CM_HELP_CONTENTS, kHelpIndex, 0},
      {CM_HELP_KEYBOARD, kHelpContext, 2},
      {CM_HELP_COMMANDS, kHelpContext, 1},
      {CM_HELP_PROCEDURES, kHelpContext, 3},
      {CM_HELP_USING, kHelpHelpOnHelp, 0},
      // No window has set a context: the default one.
      {CM_HELP_CONTEXT, kHelpContext, kDefaultHelpContext},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that a count of 1 means this command made one call and no more.
    help_.calls.clear();
    SendMessageA(frame, WM_COMMAND, c.command, 0);
    ASSERT_EQ(help_.calls.size(), 1u) << c.command;
    EXPECT_EQ(help_.calls[0].command, c.help) << c.command;
    EXPECT_EQ(help_.calls[0].data, c.data) << c.command;
  }
  help_.calls.clear();
  SendMessageA(frame, WM_COMMAND, CM_HELP_SEARCH, 0);
  ASSERT_EQ(help_.calls.size(), 1u);
  EXPECT_EQ(help_.calls[0].command, kHelpPartialKey);
  // For a search by partial key the data is a pointer to the key's text and not a number, hence
  // the cast back.
  EXPECT_STREQ(reinterpret_cast<const char*>(help_.calls[0].data), "");

  // Closing the frame quits help.
  help_.calls.clear();
  CloseFrame();
  ASSERT_FALSE(help_.calls.empty());
  // Just the last call is compared, so closing may make other help calls first, but quitting must
  // come after them.
  EXPECT_EQ(help_.calls.back().command, kHelpQuit);
}

}  // namespace
