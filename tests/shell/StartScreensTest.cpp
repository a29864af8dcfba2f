// The splash window, the Welcome dialog and the About box.
#include <gtest/gtest.h>

#include <string>

#include "shell/FMgrMain.h"
#include "services/HelpManager.h"
#include "shell/TvSprite.h"
#include "shell/WelcomeDialog.h"
#include "platform/owl/Dialog.h"
#include "resources/ResourceIds.h"
#include "tests/shell/ShellFixture.h"

namespace {

using StartScreensTest = ShellTest;

std::string ItemText(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

TEST_F(StartScreensTest, VersionTextsComeFromTheVersionBlock) {
  WriteIni("[Tavrin]\r\n");
  Start();
  std::string notice, version;
  TvSprite::GetVersionTexts(notice, version);
  EXPECT_EQ(version, "Version 1.0");
  EXPECT_EQ(notice, "Copyright \xA9 The Tavrin developers");
}

TEST_F(StartScreensTest, SplashIsCentredAroundItsBitmapAndClosedAtStartUp) {
  WriteIni("[Tavrin]\r\n");
  Start();
  TvSprite* splash = app_->Splash();
  ASSERT_NE(splash, nullptr);
  HWND window = splash->Handle();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // The bitmap is 280 by 120 and both texts are narrower than 290 pixels.
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, 320);
  EXPECT_EQ(r.bottom - r.top, 170);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 320) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 170) / 2);

  Pump();
  EXPECT_EQ(app_->Splash(), nullptr);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(IsWindowVisible(Frame()->Handle()));
}

TEST_F(StartScreensTest, WelcomeRevealsItsTitleAndCanBeSwitchedOff) {
  WriteIni("[Tavrin]\r\nWelcome=1\r\n");
  Start();
  HWND splash = app_->Splash() ? app_->Splash()->Handle() : nullptr;
  bool splashGone = false;
  unsigned context = 0, frameContext = 0;
  std::vector<std::string> shown;
  bool timerStopped = false;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    HWND d = dialog.Handle();
    splashGone = splash && !IsWindow(splash);
    HelpManager* help = app_->Help();
    context = help->CurrentContext();
    while (help->CurrentContext() == IDD_WELCOME) help->PopContext(IDD_WELCOME);
    frameContext = help->CurrentContext();
    shown.push_back(ItemText(d, IDC_WELCOME_TITLE));
    for (int tick = 1; tick <= 19; ++tick) {
      SendMessageA(d, WM_TIMER, WelcomeDialog::kRevealTimer, 0);
      if (tick == 3 || tick == 17 || tick == 18 || tick == 19)
        shown.push_back(ItemText(d, IDC_WELCOME_TITLE));
    }
    // The 19th tick stopped the timer: there is none left to kill.
    timerStopped = !KillTimer(d, WelcomeDialog::kRevealTimer);
    CheckDlgButton(d, IDC_WELCOME_DONT_SHOW, BST_CHECKED);
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  Pump();
  EXPECT_TRUE(splashGone);
  // The dialog's own context lies over the frame's Welcome context.
  EXPECT_EQ(context, static_cast<unsigned>(IDD_WELCOME));
  EXPECT_EQ(frameContext, 6u);
  EXPECT_EQ(shown, (std::vector<std::string>{"", "Wel", "Welcome to Tavrin", "Welcome to Tavrin!",
                                             "Welcome to Tavrin!"}));
  EXPECT_TRUE(timerStopped);
  EXPECT_EQ(ReadIni().find("Welcome"), std::string::npos);
  EXPECT_TRUE(IsWindowVisible(Frame()->Handle()));
}

TEST_F(StartScreensTest, WelcomeStaysOnWhenTheBoxIsLeftClear) {
  WriteIni("[Tavrin]\r\nWelcome=1\r\n");
  Start();
  int runs = 0;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    ++runs;
    PostMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
  });
  Pump();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ReadProfile("Tavrin", "Welcome"), "1");
}

TEST_F(StartScreensTest, WelcomeIsNotShownWithoutTheKey) {
  WriteIni("[Tavrin]\r\n");
  Start();
  int runs = 0;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    ++runs;
    PostMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
  });
  Pump();
  EXPECT_EQ(runs, 0);
}

TEST_F(StartScreensTest, AboutShowsTheVersionAndTheNotice) {
  WriteIni("[Tavrin]\r\n");
  Start();
  Pump();
  std::string version, notice;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    version = ItemText(dialog.Handle(), IDC_ABOUT_VERSION);
    notice = ItemText(dialog.Handle(), IDC_ABOUT_NOTICE);
    PostMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
  });
  SendMessageA(Frame()->Handle(), WM_COMMAND, CM_ABOUT, 0);
  EXPECT_EQ(version, "Version 1.0");
  EXPECT_EQ(notice, "Copyright \xA9 The Tavrin developers");
}

}  // namespace
