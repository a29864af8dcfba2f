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
  UpdateBars();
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
  // Showing or hiding a bar resizes the client area, and the window may
  // then set the page size or range again from inside this call: those
  // changes are applied here once the bars in hand are set.
  if (updatingBars_) {
    barsStale_ = true;
    return;
  }
  updatingBars_ = true;
  // The bars the window was made with: Windows takes a bar's style away
  // while it is hidden for want of a range, so the window's current style
  // cannot say whether the bar should come back.
  const DWORD style = window_->attr.style;
  // A bar that comes and goes changes the other's page: a few rounds settle.
  for (int round = 0; round < 4; ++round) {
    barsStale_ = false;
    if (style & WS_HSCROLL) SetBar(hwnd, SB_HORZ, xRange_, xPage_, xPos_);
    if (style & WS_VSCROLL) SetBar(hwnd, SB_VERT, yRange_, yPage_, yPos_);
    if (!barsStale_) break;
  }
  updatingBars_ = false;
}

void Scroller::SetBar(HWND hwnd, int bar, long range, long page, long pos) {
  // Positions run from 0 to range; Windows counts the last page into the
  // range, which hides the bar when the range is 0 and shows it otherwise.
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = static_cast<int>(range + page - 1);
  info.nPage = static_cast<UINT>(page);
  info.nPos = static_cast<int>(pos);
  SetScrollInfo(hwnd, bar, &info, TRUE);
}

}  // namespace owl
