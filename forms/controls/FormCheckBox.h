// The check box of a form: a field shown as checked or not. The values it
// writes come from the field's set (CheckValues): the first character for a
// checked box, the second, or a cleared field, for an unchecked one. The
// caption is the descriptor's title; no title is drawn beside it.
#pragma once

#include "forms/controls/CheckValues.h"
#include "forms/controls/FormControl.h"

class FormCheckBox : public FormControl {
 public:
  FormCheckBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
               ControlHost* host, DatabaseView* view);

  const char* GetClassName() const override { return "Button"; }
  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;

  void GetPixelSize(int& width, int& height) override;
  void Bind(DatabaseView* view) override;
  void Unbind() override;
  void LoadValue() override;
  int StoreValue() override;
  bool IsModified() const override;
  // On: tells the form as a user's click would.
  void SetModified(bool on);
  bool IsDirty() const override;
  void DrawTitle(HDC) override {}
  void MeasureTitle() override { FitTitleToWindow(); }

  bool IsChecked() const;
  const CheckValues& Values() const { return values_; }

 private:
  CheckValues values_;
  bool loadedState_ = false;
  // A space whose key-down was refused: its key-up must not click either.
  bool spaceRefused_ = false;
};
