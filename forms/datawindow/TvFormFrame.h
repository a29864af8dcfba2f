// The frame control of a form: a titled rectangle, or a horizontal or
// vertical line, drawn transparently over the form, with an optional plain,
// raised, inset or embossed border. It has no field and is no tab stop;
// frames stay last in the form's control order.
#pragma once

#include <windows.h>

#include <memory>

#include "forms/controls/FormControl.h"

class AppFont;

class TvFormFrame : public FormControl {
 public:
  TvFormFrame(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
              ControlHost* host);
  ~TvFormFrame() override;

  const char* GetClassName() const override { return "TvFormFrame"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void SetupWindow() override;
  void Paint(HDC dc, bool erase, PAINTSTRUCT& ps) override;
  void DefWndProc(owl::Message& msg) override;

  void GetPixelSize(int& width, int& height) override;
  void Bind(DatabaseView*) override {}
  // The frame paints its own title.
  void DrawTitle(HDC) override {}
  void MeasureTitle() override { FitTitleToWindow(); }
  // A frame is never a tab stop.
  void SetTabStop(bool) override { FormControl::SetTabStop(false); }
  // The style's own font when it has one, else `font`, else the form's
  // title font.
  virtual void SelectFont(HFONT font);

 private:
  HFONT currentFont_ = nullptr;
  std::unique_ptr<AppFont> styleFont_;
};
