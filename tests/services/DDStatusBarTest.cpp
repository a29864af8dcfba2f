// The status bar as the frame makes it: three right-aligned panes 50, 25 and
// 70 wide and the height of its font, checked by the pixels it draws.
#include "services/statusbar/DDStatusBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "services/settings/SettingsStore.h"
#include "tests/services/TextIniFile.h"

namespace {

const COLORREF kBackground = RGB(192, 192, 192);
// Text is drawn on a grey slightly lighter than the bar's own. The tests use the difference: an
// area with no pixel of this colour has no text in it.
const COLORREF kTextBackground = RGB(196, 196, 196);
const COLORREF kShadow = RGB(128, 128, 128);
const COLORREF kWhite = RGB(255, 255, 255);

// The frame is shared by the suite, while each test gets a new bar, so texts, colours and the menu
// help mode do not carry over from one test to the next.
class DDStatusBarTest : public ::testing::Test {
 protected:
  // One frame for all the tests: showing a top-level window is slow.
  static void SetUpTestSuite() {
    frame_ = new owl::Window(nullptr, "Frame");
    frame_->attr.x = 10;
    frame_->attr.y = 10;
    frame_->attr.w = 700;
    frame_->attr.h = 300;
    frame_->Create();
    frame_->Show(SW_SHOWNORMAL);
  }
  static void TearDownTestSuite() {
    frame_->Destroy();
    delete frame_;
  }
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the bar's
    // handle without checking it.
    ASSERT_NE(frame_->Handle(), nullptr);
    // The order of the list gives the pane numbers: pane 0 is 50 wide, pane 1 is 25 and pane 2 is
    // 70.
    bar_ = new DDStatusBar(frame_, {{50, kPaneRight}, {25, kPaneRight}, {70, kPaneRight}},
                           DDStatusBar::kFontHeight);
    bar_->attr.x = 0;
    bar_->attr.y = 200;
    bar_->attr.w = 640;
    ASSERT_TRUE(bar_->Create());
    // This paints what is pending at once. No message loop runs here, so without it the tests
    // could read pixels before the first painting.
    UpdateWindow(frame_->Handle());
    RECT inner;
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height inside
    // the border. The pixel positions in the tests count from there.
    GetClientRect(bar_->Handle(), &inner);
    width_ = inner.right;
    height_ = inner.bottom;
  }
  // The bar goes before its parent, which lives until the suite ends.
  void TearDown() override { delete bar_; }

  // The position is in client coordinates. Outside the visible part of the bar GetPixel gives
  // CLR_INVALID, which equals none of the colours the tests expect.
  COLORREF At(int x, int y) {
    HDC dc = GetDC(bar_->Handle());
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(bar_->Handle(), dc);
    return c;
  }
  // How many pixels of the area have the colour.
  int Count(const Rect& area, COLORREF color) {
    // One device context serves the whole area, since fetching one for each pixel as At does would
    // be slow. The right and bottom edges are not counted.
    HDC dc = GetDC(bar_->Handle());
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (GetPixel(dc, x, y) == color) ++n;
    ReleaseDC(bar_->Handle(), dc);
    return n;
  }
  std::vector<COLORREF> Row(int y, int left, int right) {
    std::vector<COLORREF> row;
    for (int x = left; x < right; ++x) row.push_back(At(x, y));
    return row;
  }
  Rect PaneText(int pane) {
    return StatusBarLayout::TextRect(bar_->Layout().PaneRect(pane, width_, height_));
  }
  Rect MessageText() { return StatusBarLayout::TextRect(bar_->Layout().MessageRect(width_, height_)); }
  // Some text was drawn in the area: pixels other than the two backgrounds.
  bool HasInk(const Rect& area) {
    // With 100 pixels, 60 on the text background and 30 on the bar's, the sum is 90 and the other
    // 10 are ink. An empty area sums to the full 100.
    int all = (area.right - area.left) * (area.bottom - area.top);
    return Count(area, kTextBackground) + Count(area, kBackground) < all;
  }

  static owl::Window* frame_;
  DDStatusBar* bar_ = nullptr;
  int width_ = 0, height_ = 0;
};

owl::Window* DDStatusBarTest::frame_ = nullptr;

TEST_F(DDStatusBarTest, IsAChildOfItsOwnClassWithTheLightGreyBackground) {
  HWND bar = bar_->Handle();
  char name[64];
  GetClassNameA(bar, name, sizeof name);
  EXPECT_STREQ(name, "DDStatusBar");
  EXPECT_EQ(GetDlgCtrlID(bar), 3005);
  LONG style = GetWindowLongA(bar, GWL_STYLE);
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER),
            static_cast<LONG>(WS_CHILD | WS_VISIBLE | WS_BORDER));
  EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrA(bar, GCLP_HBRBACKGROUND)),
            static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  // The three panes take up about 150 pixels at the right of a bar 640 wide, so the middle column
  // lies clear of them and shows the bar's own top line and background.
  EXPECT_EQ(At(width_ / 2, 0), kWhite);
  EXPECT_EQ(At(width_ / 2, height_ / 2), kBackground);
}

TEST_F(DDStatusBarTest, HeightFollowsTheFontAndIsAtLeastAMenuBar) {
  AppFont font;
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font.Handle());
  TEXTMETRICA tm;
  GetTextMetricsA(screen, &tm);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  // The multiplication comes first because 7 / 4 alone would be 1 in integers. A font 16 high
  // without leading gives 112 / 4 = 28.
  int expected = (tm.tmHeight + tm.tmExternalLeading) * 7 / 4;
  if (GetSystemMetrics(SM_CYMENU) > expected) expected = GetSystemMetrics(SM_CYMENU);
  RECT r;
  // The window rectangle is measured, border included, and not the client height kept in height_.
  GetWindowRect(bar_->Handle(), &r);
  EXPECT_EQ(r.bottom - r.top, expected);
  EXPECT_EQ(bar_->Font().LogFont().lfWeight, FW_BOLD);
  EXPECT_STREQ(bar_->Font().LogFont().lfFaceName, "Helv");
}

TEST_F(DDStatusBarTest, PanesAreSunkenFramesStackedFromTheRightEdge) {
  int y = height_ / 2;
  // The first pane is the rightmost, 52 pixels with its frame.
  EXPECT_EQ(At(width_ - 1, y), kWhite);
  // Each frame adds two pixels, so the panes take 52, 27 and 72. Their left edges are dark at 52,
  // 79 and 151 pixels from the right, and 152 is already plain background.
  EXPECT_EQ(At(width_ - 52, y), kShadow);
  EXPECT_EQ(At(width_ - 53, y), kWhite);
  EXPECT_EQ(At(width_ - 52 - 27, y), kShadow);
  EXPECT_EQ(At(width_ - 52 - 27 - 72, y), kShadow);
  EXPECT_EQ(At(width_ - 52 - 27 - 73, y), kBackground);
  Rect first = bar_->Layout().PaneRect(0, width_, height_);
  // A column 30 pixels from the right runs through the 52 wide first pane, away from its side
  // edges, so only its top and bottom lines are met.
  EXPECT_EQ(At(width_ - 30, first.top), kShadow);
  EXPECT_EQ(At(width_ - 30, first.bottom), kWhite);
}

TEST_F(DDStatusBarTest, PaneTextShowsAtOnceAndClears) {
  Rect text = PaneText(0);
  EXPECT_EQ(Count(text, kTextBackground), 0);
  // Nothing asks for a repaint between this call and the pixel counts, so SetText itself has to
  // draw before it returns.
  bar_->SetText("DBC", 0);
  EXPECT_GT(Count(text, kTextBackground), 0);
  EXPECT_TRUE(HasInk(text));
  EXPECT_STREQ(bar_->Layout().Text(0), "DBC");
  bar_->SetText(nullptr, 0);
  EXPECT_EQ(Count(text, kTextBackground), 0);
  EXPECT_EQ(bar_->Layout().Text(0), nullptr);
  // Clearing the text must leave the frame of the pane standing.
  EXPECT_EQ(At(width_ - 52, height_ / 2), kShadow);
}

TEST_F(DDStatusBarTest, MessageAreaTextShowsAtOnceInItsColour) {
  // SetColor answers the colour it replaces, which is 0 for a new message area. A pane number that
  // does not exist also gives 0 and must not disturb the message area.
  EXPECT_EQ(bar_->SetColor(RGB(128, 0, 0), kMessageArea), 0u);
  EXPECT_EQ(bar_->SetColor(RGB(128, 0, 0), 9), 0u);
  bar_->SetText("Sorting...", kMessageArea);
  Rect text = MessageText();
  EXPECT_GT(Count(text, kTextBackground), 0);
  EXPECT_GT(Count(text, RGB(128, 0, 0)), 0);
  bar_->SetText("ignored", 7);
  EXPECT_STREQ(bar_->Layout().Text(kMessageArea), "Sorting...");
  EXPECT_EQ(bar_->SetColor(0, kMessageArea), RGB(128, 0, 0));
}

TEST_F(DDStatusBarTest, MenuHelpModeShowsOnlyTheHelpLineAndBringsThePanesBack) {
  bar_->SetText("RL", 1);
  bar_->SetText("OK", kMessageArea);
  // One row through the middle crosses the message text and all the pane frames, so comparing it
  // later shows whether the bar came back unchanged.
  std::vector<COLORREF> before = Row(height_ / 2, 0, width_);
  bar_->SetMenuHelpText("ignored while the mode is off");
  EXPECT_EQ(bar_->Layout().MenuHelpText(), nullptr);
  EXPECT_EQ(Row(height_ / 2, 0, width_), before);

  bar_->SetMenuHelpMode(true);
  EXPECT_TRUE(bar_->IsMenuHelpMode());
  EXPECT_EQ(At(width_ - 52, height_ / 2), kBackground);
  // The message "OK" is still stored but must not be drawn while the mode is on.
  EXPECT_FALSE(HasInk(MessageText()));
  bar_->SetMenuHelpText("Close the current database and open another one");
  Rect help = bar_->Layout().MenuHelpRect(width_, height_);
  EXPECT_TRUE(HasInk(help));
  EXPECT_GT(Count(help, kTextBackground), 0);
  int y = (help.top + help.bottom) / 2;
  std::vector<COLORREF> drawn = Row(y, 0, width_);
  // This forces a full repaint with erasing. The help line drawn directly by SetMenuHelpText and
  // the one drawn by painting have to give the same pixels.
  InvalidateRect(bar_->Handle(), nullptr, TRUE);
  UpdateWindow(bar_->Handle());
  EXPECT_EQ(Row(y, 0, width_), drawn);

  bar_->SetMenuHelpText(nullptr);
  EXPECT_EQ(Count(help, kTextBackground), 0);
  bar_->SetMenuHelpMode(false);
  EXPECT_EQ(Row(height_ / 2, 0, width_), before);
  EXPECT_STREQ(bar_->Layout().Text(1), "RL");
}

TEST_F(DDStatusBarTest, SettingsShowTheirIndicatorsInTheBar) {
  std::string path = ::testing::TempDir() + "bar_indicators.ini";
  // A file left by an earlier run could hold other values. Without it the store answers with its
  // defaults, which show both indicators.
  DeleteFileA(path.c_str());
  TextIniFile file(path);
  SettingsStore store("Tavrin", file);
  store.ShowIndicators(bar_);
  EXPECT_STREQ(bar_->Layout().Text(1), "RL");
  EXPECT_STREQ(bar_->Layout().Text(0), "DBC");
  EXPECT_TRUE(HasInk(PaneText(0)));
  store.SetInt(kSendDBChanges, 0);
  // The changed setting reaches the bar only through this second call, which must also clear the
  // text that the first one put in pane 0.
  store.ShowIndicators(bar_);
  EXPECT_EQ(bar_->Layout().Text(0), nullptr);
  EXPECT_FALSE(HasInk(PaneText(0)));
  DeleteFileA(path.c_str());
}

}  // namespace
