// The scroll region of a form: a bordered box that holds an embedded list.
// It has no field of its own; around its list it shows the form's
// background, or the active caption colour while the list has the keyboard.
#pragma once

#include "forms/controls/FormControl.h"

class FormScrollBox : public FormControl {
 public:
  FormScrollBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
                ControlHost* host, DatabaseView* view);

  const char* GetClassName() const override { return "FormScrollBox"; }
  void GetWindowClass(WNDCLASSA& wc) override;
  void DefWndProc(owl::Message& msg) override;

  void Bind(DatabaseView* view) override;
  void Rebind() override {}
  void Unbind() override { view_ = nullptr; }
  void LoadValue() override {}
  void SetTabStop(bool) override {}
  virtual void SetActive(bool on);

 private:
  DatabaseView* view_ = nullptr;
  bool active_ = false;
};
