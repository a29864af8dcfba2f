// RepDisplayWindow: the page view of the report display window. It paints
// the shown page's metafile at the window's zoom on a light grey ground
// (white when the page height follows the window), with scroll bars over
// the page's size at that zoom.
#pragma once

#include <windows.h>

#include "platform/owl/Window.h"
#include "reports/output/ReportCanvas.h"

class FMReportWindow;

class RepDisplayWindow : public owl::Window {
 public:
  explicit RepDisplayWindow(FMReportWindow* owner);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "RepDisplayWindow"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  // The page in report units.
  void SetPageRect(const Rect& rect) { page_ = rect; }
  const Rect& PageRect() const { return page_; }
  // Recomputes the scroll range for the owner's zoom and repaints.
  void SetScrollRange();
  // Scrolls back to the top left corner.
  void ResetScroller();
  // Page Up and Down, Home and End, the arrows: true when the key scrolled.
  bool ScrollKey(WPARAM key, bool control);

 private:
  void WMSize(owl::Message& msg);
  void WMRButtonDown(owl::Message& msg);
  bool HeightFitted() const;

  FMReportWindow* owner_;
  Rect page_;
};
