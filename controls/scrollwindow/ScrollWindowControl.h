// One ScrollWindow control: the Win32 side of the row engine. It answers the
// engine's needs (owner requests, notifications, drawing the focus, scroll
// bars, cursor and capture) with Win32 calls, measures the fonts, and turns
// each window message into one call on the engine through its message table.
#pragma once

#include <windows.h>

#include <memory>

#include "controls/scrollwindow/ScrollHost.h"
#include "controls/scrollwindow/ScrollInput.h"
#include "controls/scrollwindow/ScrollWindowState.h"

class ScrollWindowControl : public ScrollHost {
 public:
  // From the creation data of WM_CREATE; IsAllocated() tells whether its
  // arrays were made.
  ScrollWindowControl(HWND hwnd, const CREATESTRUCTA& create);
  ~ScrollWindowControl() override;
  ScrollWindowControl(const ScrollWindowControl&) = delete;
  ScrollWindowControl& operator=(const ScrollWindowControl&) = delete;

  bool IsAllocated() const { return state_.IsAllocated(); }
  // The end of creation: measures the fonts and tells the owner.
  void Created();
  // The start of destruction: tells the owner.
  void Destroying();
  // Dispatches a message through the table; false when it has no entry.
  bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // ScrollHost.
  bool HasOwner() const override { return owner_ != nullptr; }
  long Request(int message, ScrollRow& row) override;
  void Notify(int code) override;
  Rect ClientRect() const override;
  void Invalidate(const Rect& area) override;
  void InvalidateAll() override;
  void Update() override;
  bool PaintPending() const override;
  void ScrollPixels(int dx, int dy, const Rect& area) override;
  void SetVerticalRange(int maximum) override;
  void SetVerticalThumb(int position) override;
  void SetHorizontalRange(int maximum) override;
  void SetHorizontalThumb(int position) override;
  bool HasFocus() const override;
  void TakeFocus() override;
  void InvertFocusRect(const Rect& area) override;
  bool CtrlDown() const override;
  bool ShiftDown() const override;
  void ShowWaitCursor(bool on) override;
  void CaptureMouse(bool on) override;
  void CursorPos(int& x, int& y) const override;
  bool ButtonUpPending() const override;
  void ShowSizeCursor() override;
  void ConfineCursor(const Rect& strip) override;
  void InvertDragLine(int x, int top, int bottom) override;
  void EraseMark(const Rect& cell) override;
  void OpenRulerMenu(int x, int y, int checkedAlignment) override;
  void ShowTabReport(const std::string& text) override;

 private:
  using Handler = LRESULT (ScrollWindowControl::*)(WPARAM, LPARAM);
  struct Entry {
    UINT message;
    Handler handler;
  };
  static const Entry kTable[];

  // Average character width and line height of a font (0: the system font).
  void Measure(HFONT font, int& charWidth, int& lineHeight) const;
  void Remeasure();
  // The 32-bit thumb position of a thumb message whose wParam carries 16 bits.
  int ThumbPosition(int bar, WPARAM wParam) const;

  LRESULT WMSize(WPARAM, LPARAM);
  LRESULT WMSetFocus(WPARAM, LPARAM);
  LRESULT WMKillFocus(WPARAM, LPARAM);
  LRESULT WMPaint(WPARAM, LPARAM);
  LRESULT WMEraseBkgnd(WPARAM, LPARAM);
  LRESULT WMSetFont(WPARAM, LPARAM);
  LRESULT WMGetDlgCode(WPARAM, LPARAM);
  LRESULT WMKeyDown(WPARAM, LPARAM);
  LRESULT WMChar(WPARAM, LPARAM);
  LRESULT WMCommand(WPARAM, LPARAM);
  LRESULT WMHScroll(WPARAM, LPARAM);
  LRESULT WMVScroll(WPARAM, LPARAM);
  LRESULT WMMouseMove(WPARAM, LPARAM);
  LRESULT WMLButtonDown(WPARAM, LPARAM);
  LRESULT WMLButtonUp(WPARAM, LPARAM);
  LRESULT WMLButtonDblClk(WPARAM, LPARAM);
  LRESULT WMRButtonDown(WPARAM, LPARAM);
  LRESULT SetHeaderFont(WPARAM, LPARAM);
  LRESULT SetRowFont(WPARAM, LPARAM);
  LRESULT SetHeader(WPARAM, LPARAM);
  LRESULT SetCount(WPARAM, LPARAM);
  LRESULT SelectMulti(WPARAM, LPARAM);
  LRESULT Select(WPARAM, LPARAM);
  LRESULT GetCount(WPARAM, LPARAM);
  LRESULT GetCurKey(WPARAM, LPARAM);
  LRESULT GetSelCount(WPARAM, LPARAM);
  LRESULT GetSelKeys(WPARAM, LPARAM);
  LRESULT IsSelected(WPARAM, LPARAM);
  LRESULT ShowRuler(WPARAM, LPARAM);
  LRESULT SetTabs(WPARAM, LPARAM);
  LRESULT GetTabCount(WPARAM, LPARAM);
  LRESULT GetTabs(WPARAM, LPARAM);
  LRESULT SetRowWidth(WPARAM, LPARAM);
  LRESULT Refresh(WPARAM, LPARAM);
  LRESULT Reload(WPARAM, LPARAM);
  LRESULT SetStyle(WPARAM, LPARAM);
  LRESULT GetTopKey(WPARAM, LPARAM);
  LRESULT RefreshKey(WPARAM, LPARAM);
  LRESULT HitTest(WPARAM, LPARAM);
  LRESULT FindKey(WPARAM, LPARAM);

  HWND hwnd_;
  int id_;
  HWND owner_;
  DWORD style_;
  HFONT rowFont_ = nullptr;
  COLORREF rowColour_ = 0;
  HFONT headerFont_ = nullptr;
  COLORREF headerColour_ = 0;
  HPEN gridPen_;
  HBITMAP rulerBitmap_;
  HCURSOR savedCursor_ = nullptr;
  ScrollWindowState state_;
  ScrollInput input_;
};
