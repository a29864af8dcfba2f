// The report editor's ruler: a child window (class "Ruler", control id 2000
// in the editor, 36 pixels high) that draws an inch scale in eighths, the
// page margins (page view) or the current element's margins (edit view) and
// the element's tab stops. The user drags markers and tabs, clicks in the
// tab strip to add a tab, drags a tab off the ruler to delete it and sets a
// tab's alignment from a right-click menu; a readout above the ruler and a
// dotted guide line through the guide window follow a drag.
//
// The owner is told by WM_COMMAND posted to the parent: wParam
// MAKEWPARAM(id, code), lParam the ruler's handle; codes kRulerTabsChanged,
// kRulerElementMargins, kRulerRightClick, kRulerPageMargins
// (RulerModel.h). The owner reads margins back with GetState. The ruler
// edits the tab-stop list it was handed and owns nothing of the report.
//
// Creating one: `auto* ruler = new Ruler(host, kRulerId, 8000, 10);` before
// the host's window exists (or followed by ruler->Create()), then
// SetScale, SetLayout, SetElementMargins and SetTabs.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/owl/Window.h"
#include "reportdesign/ruler/RulerModel.h"

class AppFont;
struct FontSpec;

constexpr int kRulerId = 2000;
constexpr int kRulerHeight = 36;
// Commands of the tab menu: left, right, centred, decimal.
constexpr int kRulerCmdLeftTab = 563;
constexpr int kRulerCmdDecimalTab = 566;

class Ruler : public owl::Window {
 public:
  Ruler(owl::Window* parent, int id, int length, int leftOffset);
  ~Ruler() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "Ruler"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  // zoomY < 0 means zoomX.
  virtual void SetScale(HWND guideWindow, int unitsPerInch, int zoomX, int zoomY);
  virtual void SetLayout(const RulerSpec& spec);
  // 1, or 0 when the margins do not fit the width (nothing changes).
  virtual int SetElementMargins(int width, int left, int right);
  virtual void Recompute();
  virtual void UpdateElementMarkers();
  virtual void ComputeMarkerRects(int first);
  virtual void SetTabs(std::vector<TabStop>* tabs);
  virtual void SetFont(const FontSpec& spec);
  // Takes ownership.
  virtual void SetFontObject(AppFont* font);
  virtual void SetTabKind(int kind);
  virtual int GetLength() const { return model_.Length(); }
  virtual void GetState(RulerState& out) const { model_.GetState(out); }
  // The editor's horizontal scroll position, pixels.
  virtual void SetScrollOffset(int pixels);

  const RulerModel& Model() const { return model_; }
  // The readout window while dragging, else null.
  HWND Readout() const { return readout_; }
  // Screen x of the guide line drawn, -1 for none.
  int GuideX() const { return guideX_; }

 private:
  void WMLButtonDown(owl::Message& msg);
  void WMMouseMove(owl::Message& msg);
  void WMLButtonUp(owl::Message& msg);
  void WMRButtonDown(owl::Message& msg);
  void WMCommandTab(owl::Message& msg);

  void NotifyParent(int code) const;
  void DrawScale(HDC dc);
  void DrawMarkers(HDC dc);
  void DrawTabs(HDC dc, const RECT& area);
  void DrawCell(HDC dc, HDC cells, int cellX, int width, const RulerRect& hit);
  void ShowReadout(POINT screen);
  void UpdateReadout();
  void DrawGuideLine(int deviceX);
  void RepaintStrip();

  RulerModel model_;
  HWND guideWindow_ = nullptr;
  int zoomY_ = 100;
  int pixelsPerInchY_ = 96;
  std::unique_ptr<AppFont> numberFont_;
  HBITMAP tabBitmap_ = nullptr;
  HBITMAP markerBitmap_ = nullptr;
  HWND readout_ = nullptr;
  int guideX_ = -1;
  int guideTop_ = 0;
  int guideBottom_ = 0;
};
