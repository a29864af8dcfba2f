// What the ScrollWindow row engine needs of its window: the owner's answers
// to data requests, posted notifications, invalidation and pixel scrolling,
// scroll bars, the focus rectangle, key and mouse state, and the few pieces
// of user interface of the ruler. The window implements it over Win32; the
// native tests implement it with a fake owner that records every call.
#pragma once

#include <string>

#include "base/Rect.h"
#include "controls/scrollwindow/ScrollProtocol.h"

class ScrollHost {
 public:
  virtual ~ScrollHost() = default;

  // Data requests: false when the control has no owner (nothing is sent).
  virtual bool HasOwner() const = 0;
  // Sends the request with the row; answers the owner's result.
  virtual long Request(int message, ScrollRow& row) = 0;
  // Posts a WM_COMMAND notification with the code to the owner.
  virtual void Notify(int code) = 0;

  virtual Rect ClientRect() const = 0;
  virtual void Invalidate(const Rect& area) = 0;
  virtual void InvalidateAll() = 0;
  // Paints what is invalid now (UpdateWindow).
  virtual void Update() = 0;
  // Whether part of the window waits to be painted.
  virtual bool PaintPending() const = 0;
  // Moves the pixels of `area` by (dx, dy) and invalidates what is uncovered.
  virtual void ScrollPixels(int dx, int dy, const Rect& area) = 0;

  virtual void SetVerticalRange(int maximum) = 0;
  virtual void SetVerticalThumb(int position) = 0;
  virtual void SetHorizontalRange(int maximum) = 0;
  virtual void SetHorizontalThumb(int position) = 0;

  virtual bool HasFocus() const = 0;
  virtual void TakeFocus() = 0;
  // Inverts the rectangle (drawing it twice removes it).
  virtual void InvertFocusRect(const Rect& area) = 0;

  virtual bool CtrlDown() const = 0;
  virtual bool ShiftDown() const = 0;
  virtual void ShowWaitCursor(bool on) = 0;

  // Mouse: capture, the cursor's client position now, and whether a
  // button release waits in the queue (looked at, not removed).
  virtual void CaptureMouse(bool on) = 0;
  virtual void CursorPos(int& x, int& y) const = 0;
  virtual bool ButtonUpPending() const = 0;

  // The ruler: the sizing cursor, confining the cursor to a strip (an
  // empty rectangle frees it), the inverting drag line, erasing a mark, the
  // alignment menu and the report of the tab positions.
  virtual void ShowSizeCursor() = 0;
  virtual void ConfineCursor(const Rect& strip) = 0;
  virtual void InvertDragLine(int x, int top, int bottom) = 0;
  virtual void EraseMark(const Rect& cell) = 0;
  virtual void OpenRulerMenu(int x, int y, int checkedAlignment) = 0;
  virtual void ShowTabReport(const std::string& text) = 0;
};
