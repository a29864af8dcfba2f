// A ScrollHost for the native tests of the row engine: an owner that
// answers from a sorted list of keys, and a log of every request and
// notification in the order they happen.
#pragma once

#include <string>
#include <vector>

#include "controls/scrollwindow/ScrollHost.h"

class FakeScrollHost : public ScrollHost {
 public:
  // Keys the owner answers, in list order.
  std::vector<int32_t> keys;
  // Requests ("GETNEXT 4") and notifications ("SELCHANGE") in order.
  std::vector<std::string> log;
  // Data requests only, in order.
  int requests = 0;

  bool owner = true;
  Rect client{0, 0, 200, 100};
  bool focus = true;
  bool ctrl = false;
  bool shift = false;
  bool pending = false;
  int vRange = -1;
  int vThumb = -1;
  int hRange = -1;
  int hThumb = -1;
  std::vector<Rect> scrolls;  // areas scrolled, with dy in `top` of dys
  std::vector<int> scrollDys;
  std::vector<Rect> invalidated;
  int focusInversions = 0;
  bool captured = false;
  int cursorX = 0;
  int cursorY = 0;
  bool buttonUpPending = false;
  std::string report;
  int menuAlignment = -1;

  // Fills `keys` with 0 .. n - 1.
  void Ordinals(int n);
  // The log since the last call, and empties it.
  std::vector<std::string> Take();

  bool HasOwner() const override { return owner; }
  long Request(int message, ScrollRow& row) override;
  void Notify(int code) override;
  Rect ClientRect() const override { return client; }
  void Invalidate(const Rect& area) override;
  void InvalidateAll() override;
  void Update() override { pending = false; }
  bool PaintPending() const override { return pending; }
  void ScrollPixels(int dx, int dy, const Rect& area) override;
  void SetVerticalRange(int maximum) override { vRange = maximum; }
  void SetVerticalThumb(int position) override { vThumb = position; }
  void SetHorizontalRange(int maximum) override { hRange = maximum; }
  void SetHorizontalThumb(int position) override { hThumb = position; }
  bool HasFocus() const override { return focus; }
  void TakeFocus() override { focus = true; }
  void InvertFocusRect(const Rect&) override { ++focusInversions; }
  bool CtrlDown() const override { return ctrl; }
  bool ShiftDown() const override { return shift; }
  void ShowWaitCursor(bool) override {}
  void CaptureMouse(bool on) override { captured = on; }
  void CursorPos(int& x, int& y) const override;
  bool ButtonUpPending() const override { return buttonUpPending; }
  void ShowSizeCursor() override {}
  void ConfineCursor(const Rect&) override {}
  void InvertDragLine(int, int, int) override {}
  void EraseMark(const Rect&) override {}
  void OpenRulerMenu(int, int, int checkedAlignment) override { menuAlignment = checkedAlignment; }
  void ShowTabReport(const std::string& text) override { report = text; }

 private:
  std::string text_;
  int Find(int32_t key) const;
};
