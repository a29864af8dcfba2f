// The scroller: scroll requests of the window's own bars move the position
// within the range, the bars follow, child windows move with the contents,
// and painting is shifted to the position.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "platform/owl/Scroller.h"
#include "platform/owl/Window.h"
#include "tests/platform/owl/OwlTestSupport.h"

namespace {

class ScrolledWindow : public owl::Window {
 public:
  ScrolledWindow() : owl::Window(nullptr, "Scrolled") {
    attr.style |= WS_HSCROLL | WS_VSCROLL;
    attr.x = 10;
    attr.y = 10;
    attr.w = 300;
    attr.h = 200;
    SetScroller(std::make_unique<owl::Scroller>(this, 10, 20, 50, 40));
  }
  void Paint(HDC dc, bool, PAINTSTRUCT&) override {
    GetViewportOrgEx(dc, &paintOrigin);
    ++paints;
  }
  POINT paintOrigin = {1, 1};
  int paints = 0;
};

class ScrollerTest : public testing::Test {
 protected:
  void SetUp() override {
    child_ = new owl::Window(&window_, "marker");
    child_->attr.x = 100;
    child_->attr.y = 100;
    child_->attr.w = 10;
    child_->attr.h = 10;
    ASSERT_TRUE(window_.Create());
    window_.Show(SW_SHOW);
    scroller_ = window_.GetScroller();
  }
  void TearDown() override { window_.Destroy(); }
  void VScroll(int code) { SendMessageA(window_.Handle(), WM_VSCROLL, code, 0); }
  void HScroll(int code) { SendMessageA(window_.Handle(), WM_HSCROLL, code, 0); }

  ScrolledWindow window_;
  owl::Window* child_ = nullptr;
  owl::Scroller* scroller_ = nullptr;
};

TEST_F(ScrollerTest, ScrollRequestsMoveThePositionWithinTheRange) {
  EXPECT_EQ(GetScrollPos(window_.Handle(), SB_VERT), 0);
  // Windows counts the last page into the range: the last position is 40.
  SCROLLINFO info = {sizeof info, SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(window_.Handle(), SB_VERT, &info));
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(static_cast<long>(info.nPage), scroller_->YPage());
  EXPECT_EQ(info.nMax - static_cast<int>(info.nPage) + 1, 40);

  struct Case {
    int code;
    long expected;
  };
  long page = scroller_->YPage();
  ASSERT_GT(page, 1);
  const Case cases[] = {
      {SB_LINEDOWN, 1},  {SB_LINEDOWN, 2}, {SB_PAGEDOWN, 2 + page}, {SB_LINEUP, 1 + page}, {SB_BOTTOM, 40},
      {SB_LINEDOWN, 40}, {SB_TOP, 0},      {SB_LINEUP, 0},
  };
  for (const Case& c : cases) {
    VScroll(c.code);
    EXPECT_EQ(scroller_->YPos(), c.expected) << c.code;
    EXPECT_EQ(GetScrollPos(window_.Handle(), SB_VERT), c.expected) << c.code;
  }
  HScroll(SB_PAGEDOWN);
  EXPECT_EQ(scroller_->XPos(), scroller_->XPage());
}

TEST_F(ScrollerTest, ChildWindowsMoveWithTheContents) {
  scroller_->ScrollTo(2, 3);
  RECT r = owl_test::WindowRectIn(child_->Handle(), window_.Handle());
  EXPECT_EQ(r.left, 100 - 2 * 10);
  EXPECT_EQ(r.top, 100 - 3 * 20);
  scroller_->ScrollTo(0, 0);
  r = owl_test::WindowRectIn(child_->Handle(), window_.Handle());
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
}

TEST_F(ScrollerTest, PaintingIsShiftedToThePosition) {
  scroller_->ScrollTo(4, 5);
  InvalidateRect(window_.Handle(), nullptr, TRUE);
  UpdateWindow(window_.Handle());
  EXPECT_GT(window_.paints, 0);
  EXPECT_EQ(window_.paintOrigin.x, -40);
  EXPECT_EQ(window_.paintOrigin.y, -100);
}

TEST_F(ScrollerTest, SmallerRangeBringsThePositionInside) {
  scroller_->ScrollTo(30, 30);
  scroller_->SetRange(5, 10);
  EXPECT_EQ(scroller_->XPos(), 5);
  EXPECT_EQ(scroller_->YPos(), 10);
  EXPECT_EQ(GetScrollPos(window_.Handle(), SB_HORZ), 5);
  scroller_->ScrollTo(-3, 99);
  EXPECT_EQ(scroller_->XPos(), 0);
  EXPECT_EQ(scroller_->YPos(), 10);
}

TEST_F(ScrollerTest, WithoutTrackModeTheThumbMovesTheContentsOnlyWhenDropped) {
  scroller_->SetTrackMode(false);
  SetScrollPos(window_.Handle(), SB_VERT, 12, TRUE);
  VScroll(MAKEWPARAM(SB_THUMBTRACK, 12));
  EXPECT_EQ(scroller_->YPos(), 0);
}

// Windows took a bar's style away while its range was 0, and the scroller
// then updated only the bars the window still had: a form whose controls
// came after its window was made never got its bars back.
TEST(ScrollerBarsTest, ABarHiddenForWantOfARangeComesBackWithOne) {
  ScrolledWindow window;
  ASSERT_TRUE(window.Create());
  window.Show(SW_SHOW);
  HWND hwnd = window.Handle();
  owl::Scroller* scroller = window.GetScroller();
  const DWORD bars = WS_HSCROLL | WS_VSCROLL;
  scroller->SetRange(0, 0);
  EXPECT_EQ(0u, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & bars);
  scroller->SetRange(0, 30);
  EXPECT_EQ(static_cast<DWORD>(WS_VSCROLL), static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & bars);
  scroller->SetRange(12, 30);
  EXPECT_EQ(bars, static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)) & bars);
  // The page follows the client area that the bars leave.
  RECT inner;
  GetClientRect(hwnd, &inner);
  SCROLLINFO info = {sizeof info, SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(hwnd, SB_HORZ, &info));
  EXPECT_EQ(static_cast<int>(info.nPage), inner.right / 10);
  EXPECT_EQ(info.nMax - static_cast<int>(info.nPage) + 1, 12);
  ASSERT_TRUE(GetScrollInfo(hwnd, SB_VERT, &info));
  EXPECT_EQ(static_cast<int>(info.nPage), inner.bottom / 20);
  EXPECT_EQ(info.nMax - static_cast<int>(info.nPage) + 1, 30);
  // A window made without bars gets none.
  owl::Window plain(nullptr, "Plain");
  plain.SetScroller(std::make_unique<owl::Scroller>(&plain, 10, 20, 50, 40));
  ASSERT_TRUE(plain.Create());
  EXPECT_EQ(0u, static_cast<DWORD>(GetWindowLongA(plain.Handle(), GWL_STYLE)) & bars);
  plain.Destroy();
  window.Destroy();
}

}  // namespace
