// The splash window, the Welcome dialog and the About box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "shell/FMgrMain.h"
#include "services/help/HelpManager.h"
#include "shell/TvSprite.h"
#include "shell/WelcomeDialog.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/MessageBoxSeam.h"
#include "resources/ResourceIds.h"
#include "tests/services/ScreenImage.h"
#include "tests/shell/ShellFixture.h"

namespace {

using StartScreensTest = ShellTest;

std::string ItemText(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// How the screen shows a control: its dark pixels and those of its most
// common colour, the background. Text reads only where both are many.
struct ControlPixels {
  int dark = 0;
  int background = 0;
};

ControlPixels PixelsOnScreen(const ScreenImage& screen, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  ControlPixels pixels;
  for (const auto& [colour, count] : screen.Colours(r.left, r.top, r.right, r.bottom)) {
    int luma = static_cast<int>(((colour >> 16) * 3 + ((colour >> 8) & 0xFF) * 6 + (colour & 0xFF)) / 10);
    if (luma < 0x60) pixels.dark += count;
    pixels.background = std::max(pixels.background, count);
  }
  return pixels;
}

std::string ScreenshotPath(const char* name) { return std::string(TAVRIN_SCREENSHOT_DIR) + "/" + name; }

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

// Regression: the class library showed the frame right after making it, so
// it stood behind the splash, the Welcome dialog and the start-up messages
// with the caption of the database being opened.
TEST_F(StartScreensTest, FrameAppearsOnceStartUpIsDone) {
  WriteIni("[Tavrin]\r\nWelcome=1\r\n");
  Start("Z:\\nowhere\\NONE.DDF");
  HWND frame = Frame()->Handle();
  EXPECT_FALSE(IsWindowVisible(frame)) << "once the application has started";
  bool inWelcome = true, inOpening = true;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    inWelcome = IsWindowVisible(frame);
    PostMessageA(dialog.Handle(), WM_COMMAND, IDOK, 0);
  });
  owl::SetMessageBoxAnswerer([&](HWND, const char*, const char*, UINT) {
    inOpening = IsWindowVisible(frame);
    return IDOK;
  });
  Pump();
  EXPECT_FALSE(inWelcome) << "during the Welcome dialog";
  EXPECT_FALSE(inOpening) << "while the start-up database opens";
  EXPECT_TRUE(IsWindowVisible(frame)) << "when start-up is done";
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

// Looks at the screen while a modal window is up, from a thread timer that
// its own loop runs: once the window has been visible for a few ticks
// (Wine puts on the screen what was painted while the thread waits for
// messages), the screen is read and `look` gets the window, then closes it.
struct ScreenWatch {
  std::function<HWND()> find;
  std::function<void(HWND)> look;
  ScreenImage screen;
  bool captured = false;
  bool done = false;
  int ticks = 0;

  void Run(const std::function<void()>& pump) {
    watch = this;
    UINT_PTR timer = SetTimer(nullptr, 0, 100, Tick);
    DWORD until = GetTickCount() + 10000;
    while (!done && GetTickCount() < until) {
      pump();
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    KillTimer(nullptr, timer);
    watch = nullptr;
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (!watch || watch->done) return;
    HWND window = watch->find();
    if (!window || !IsWindowVisible(window) || ++watch->ticks < 4) return;
    watch->done = true;
    watch->captured = watch->screen.Capture();
    watch->look(window);
    PostMessageA(window, WM_COMMAND, IDOK, 0);
  }
  static ScreenWatch* watch;
};
ScreenWatch* ScreenWatch::watch = nullptr;

// Regression: whole-screen screenshots taken with xwd or ImageMagick's
// import showed every dialog of the program as a black rectangle, while the
// screen held its texts. Read as the X server holds it, the screen shows
// the Welcome dialog with its title and its check box; the screenshot is
// kept for a person to look at.
TEST_F(StartScreensTest, WelcomeReachesTheScreenWithItsTexts) {
  WriteIni("[Tavrin]\r\nWelcome=1\r\n");
  Start();
  HWND welcome = nullptr;
  owl::Dialog::SetModalSeam([&](owl::Dialog& dialog) {
    welcome = dialog.Handle();
    for (int tick = 0; tick < 20; ++tick) SendMessageA(welcome, WM_TIMER, WelcomeDialog::kRevealTimer, 0);
  });
  ScreenWatch watch;
  ControlPixels title, box;
  watch.find = [&] { return welcome; };
  watch.look = [&](HWND d) {
    title = PixelsOnScreen(watch.screen, GetDlgItem(d, IDC_WELCOME_TITLE));
    box = PixelsOnScreen(watch.screen, GetDlgItem(d, IDC_WELCOME_DONT_SHOW));
  };
  watch.Run([this] { Pump(); });
  ASSERT_TRUE(watch.done) << "the Welcome dialog never showed";
  ASSERT_TRUE(watch.captured) << "no display to read";
  EXPECT_TRUE(watch.screen.WritePng(ScreenshotPath("welcome-screen.png")));
  EXPECT_GT(title.dark, 100) << "the title \"Welcome to Tavrin!\"";
  EXPECT_GT(title.background, title.dark);
  EXPECT_GT(box.dark, 100) << "the check box's text";
  EXPECT_GT(box.background, box.dark);
}

// A real message box, the one for a database that cannot be opened, shows
// its text on the whole screen.
TEST_F(StartScreensTest, MessageBoxReachesTheScreenWithItsText) {
  WriteIni("[Tavrin]\r\n");
  owl::SetMessageBoxAnswerer(nullptr);
  Start("Z:\\nowhere\\NONE.DDF");
  ScreenWatch watch;
  ControlPixels pixels;
  std::string text;
  watch.find = [] { return FindWindowA("#32770", TavrinApp::kAppName); };
  watch.look = [&](HWND box) {
    HWND label = GetDlgItem(box, 0xFFFF);
    char shown[256] = "";
    GetWindowTextA(label, shown, sizeof shown);
    text = shown;
    pixels = PixelsOnScreen(watch.screen, label);
  };
  watch.Run([this] { Pump(); });
  ASSERT_EQ(text, "The database \"Z:\\nowhere\\NONE.DDF\" cannot be opened.");
  ASSERT_TRUE(watch.captured) << "no display to read";
  EXPECT_TRUE(watch.screen.WritePng(ScreenshotPath("message-box-screen.png")));
  EXPECT_GT(pixels.dark, 100);
  EXPECT_GT(pixels.background, pixels.dark);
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
