// Scrolls the contents of a window: a position and range in units of a
// given pixel size on each axis, kept in the window's own scroll bars, with
// the window's painting shifted by the position. A window gets one with
// SetScroller; its scroll bars come from its WS_HSCROLL and WS_VSCROLL
// styles.
#pragma once

#include <windows.h>

namespace owl {

class Window;

class Scroller {
 public:
  // REQUIRES: the window outlives the scroller (it owns it).
  Scroller(Window* window, int xUnit, int yUnit, long xRange, long yRange);

  int XUnit() const { return xUnit_; }
  int YUnit() const { return yUnit_; }
  long XRange() const { return xRange_; }
  long YRange() const { return yRange_; }
  long XPos() const { return xPos_; }
  long YPos() const { return yPos_; }
  long XPage() const { return xPage_; }
  long YPage() const { return yPage_; }

  // Pixel size of one unit; the page sizes follow.
  void SetUnits(int xUnit, int yUnit);
  // The largest positions; the position is brought inside them.
  void SetRange(long xRange, long yRange);
  // A page is the part of the range the client area shows.
  void SetPageSize();
  // While the thumb is dragged the contents follow it (the default), or
  // move only when it is dropped.
  void SetTrackMode(bool track) { trackMode_ = track; }

  // Moves to a position (clamped to the range), scrolling the window's
  // contents and child windows and moving the thumbs.
  void ScrollTo(long x, long y);
  void ScrollBy(long dx, long dy) { ScrollTo(xPos_ + dx, yPos_ + dy); }

  // A scroll request of the window's own scroll bar (SB_ code).
  void HScroll(int code);
  void VScroll(int code);

  // Shifts painting on the window's device context to the position.
  void BeginView(HDC dc);
  void EndView(HDC dc);

 private:
  long NewPosition(int bar, int code, long pos, long range, long line, long page) const;
  void UpdateBars();
  static void SetBar(HWND hwnd, int bar, long range, long page, long pos);

  Window* window_;
  int xUnit_;
  int yUnit_;
  long xRange_;
  long yRange_;
  long xPos_ = 0;
  long yPos_ = 0;
  long xPage_ = 1;
  long yPage_ = 1;
  bool trackMode_ = true;
  bool updatingBars_ = false;
  bool barsStale_ = false;
  POINT savedOrigin_ = {0, 0};
};

}  // namespace owl
