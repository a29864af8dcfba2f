// The envelope preview of the Envelope Style dialog: the edited envelope
// drawn to scale inside the window (lying or standing as its sides say),
// with a stamp, lines for the enabled addresses and the message, and the
// POSTNET bars of sample digits above the delivery address and the FIM
// when the report dialog's style has them on. While the envelope has no
// width or height nothing is laid out or drawn.
#pragma once

#include <windows.h>

#include "platform/owl/Window.h"
#include "reportdesign/styles/EnvelopePreview.h"
#include "reports/model/ReportStyle.h"

class TvEnvWin : public owl::Window {
 public:
  static constexpr int kChildId = 2000;

  // REQUIRES: both styles outlive the window. `edited` is drawn; the bar
  // code switches come from `report`.
  TvEnvWin(owl::Window* parent, const EnvelopeStyle& edited, const EnvelopeStyle& report, const RECT& place);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  const char* GetClassName() const override { return "TvEnvWin"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;

  // Lays the envelope out again for the style's present size and repaints.
  void Relayout();
  // False while the envelope has no width or height.
  bool LaidOut() const { return laidOut_; }
  // The envelope's rectangle in the window's pixels.
  const Rect& EnvelopeRect() const { return layout_.envelope; }

 private:
  void WMSize(owl::Message& msg);

  const EnvelopeStyle& edited_;
  const EnvelopeStyle& report_;
  EnvelopeLayout layout_;
  bool laidOut_ = false;
};
