// The gauge of a process window: a bordered child that shows the state text
// and, while a process with a progress bar runs, how far it has come. The
// bar's arithmetic is ProcGaugeModel; this window draws it with the three
// gauge bitmaps (top strip, bottom strip, end cap).
#pragma once

#include <windows.h>

#include <string>

#include "services/fonts/AppFont.h"
#include "services/process/ProcGaugeModel.h"
#include "platform/owl/Window.h"

class TvProcGauge : public owl::Window {
 public:
  explicit TvProcGauge(owl::Window* parent);
  ~TvProcGauge() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "TvProcGauge"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  // Grows the bar (never back) and redraws the strip it grew by.
  void SetPercent(int percent);
  // Mode (1 bar, 2 text, 3 both), text and colours, redrawn as a whole.
  void SetLook(int mode, const char* caption, COLORREF textColor, COLORREF backColor);

  const ProcGaugeModel& Model() const { return model_; }
  const std::string& Caption() const { return caption_; }
  COLORREF TextColor() const { return textColor_; }
  COLORREF BackColor() const { return backColor_; }

 private:
  void WMSize(owl::Message& msg);
  void WMEraseBkgnd(owl::Message& msg);
  void PaintBar(HDC dc, const RECT& update);

  ProcGaugeModel model_;
  RECT area_ = {0, 0, 0, 0};
  HBITMAP top_ = nullptr;
  HBITMAP bottom_ = nullptr;
  HBITMAP cap_ = nullptr;
  int topHeight_ = 0;
  int bottomHeight_ = 0;
  int capWidth_ = 0;
  int capHeight_ = 0;
  AppFont font_;
  std::string caption_;
  COLORREF textColor_ = RGB(255, 255, 255);
  COLORREF backColor_ = RGB(128, 0, 0);
};
