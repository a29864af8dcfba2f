#include "platform/owl/Scroller.h"

#include <algorithm>

#include "platform/owl/Window.h"

namespace owl {

Scroller::Scroller(Window* window, int xUnit, int yUnit, long xRange, long yRange)
    : window_(window),
      xUnit_(std::max(xUnit, 1)),
      yUnit_(std::max(yUnit, 1)),
      xRange_(std::max(xRange, 0L)),
      yRange_(std::max(yRange, 0L)) {
  UpdateBars();
}

void Scroller::SetUnits(int xUnit, int yUnit) {
  xUnit_ = std::max(xUnit, 1);
  yUnit_ = std::max(yUnit, 1);
  SetPageSize();
}

void Scroller::SetRange(long xRange, long yRange) {
  xRange_ = std::max(xRange, 0L);
  yRange_ = std::max(yRange, 0L);
  UpdateBars();
  ScrollTo(xPos_, yPos_);
}

void Scroller::SetPageSize() {
  RECT r;
  if (window_->Handle() && GetClientRect(window_->Handle(), &r)) {
    xPage_ = std::max(static_cast<long>((r.right - r.left) / xUnit_), 1L);
    yPage_ = std::max(static_cast<long>((r.bottom - r.top) / yUnit_), 1L);
  }
}

void Scroller::ScrollTo(long x, long y) {
  long newX = std::clamp(x, 0L, xRange_);
  long newY = std::clamp(y, 0L, yRange_);
  HWND hwnd = window_->Handle();
  if (newX == xPos_ && newY == yPos_) return;
  long dx = (xPos_ - newX) * xUnit_;
  long dy = (yPos_ - newY) * yUnit_;
  xPos_ = newX;
  yPos_ = newY;
  if (!hwnd) return;
  ScrollWindow(hwnd, static_cast<int>(dx), static_cast<int>(dy), nullptr, nullptr);
  UpdateBars();
}

long Scroller::NewPosition(int bar, int code, long pos, long range, long line, long page) const {
  switch (code) {
    case SB_LINEUP:
      return pos - line;
    case SB_LINEDOWN:
      return pos + line;
    case SB_PAGEUP:
      return pos - page;
    case SB_PAGEDOWN:
      return pos + page;
    case SB_TOP:
      return 0;
    case SB_BOTTOM:
      return range;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      if (code == SB_THUMBTRACK && !trackMode_) return pos;
      SCROLLINFO info = {};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      if (!GetScrollInfo(window_->Handle(), bar, &info)) return pos;
      return info.nTrackPos;
    }
    default:
      return pos;
  }
}

void Scroller::HScroll(int code) { ScrollTo(NewPosition(SB_HORZ, code, xPos_, xRange_, 1, xPage_), yPos_); }

void Scroller::VScroll(int code) { ScrollTo(xPos_, NewPosition(SB_VERT, code, yPos_, yRange_, 1, yPage_)); }

void Scroller::BeginView(HDC dc) {
  SetViewportOrgEx(dc, static_cast<int>(-xPos_ * xUnit_), static_cast<int>(-yPos_ * yUnit_), &savedOrigin_);
}

void Scroller::EndView(HDC dc) { SetViewportOrgEx(dc, savedOrigin_.x, savedOrigin_.y, nullptr); }

void Scroller::UpdateBars() {
  HWND hwnd = window_->Handle();
  if (!hwnd) return;
  DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
  if (style & WS_HSCROLL) {
    SetScrollRange(hwnd, SB_HORZ, 0, static_cast<int>(xRange_), FALSE);
    SetScrollPos(hwnd, SB_HORZ, static_cast<int>(xPos_), TRUE);
  }
  if (style & WS_VSCROLL) {
    SetScrollRange(hwnd, SB_VERT, 0, static_cast<int>(yRange_), FALSE);
    SetScrollPos(hwnd, SB_VERT, static_cast<int>(yPos_), TRUE);
  }
}

}  // namespace owl
