// The push button of a form: a captioned button that sends its form the
// command whose number its descriptor holds in place of a field name. Its
// window id is that number, so a click reaches the form as the
// notification of a child with the command's id. Descriptor flag 0x0001
// asks for the "BorBtn" class; a plain "Button" stands in where that class
// does not exist.
#pragma once

#include "forms/controls/FormControl.h"

constexpr uint32_t kButtonBorClass = 0x0001;

class FormButton : public FormControl {
 public:
  FormButton(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
             ControlHost* host);

  const char* GetClassName() const override;
  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;

  void GetPixelSize(int& width, int& height) override;
  void Bind(DatabaseView*) override {}
  void DrawTitle(HDC) override {}
  void MeasureTitle() override { FitTitleToWindow(); }
};
