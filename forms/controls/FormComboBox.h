// The combo box of a form: a drop-down list of the valid values of a
// lookup-validated field, showing codes, descriptions or both as the
// descriptor's display mode says (ComboValues decides the items and what
// an item stores); the field always receives the code. Its window height
// covers the dropped-down list, and so does the rectangle it stores.
#pragma once

#include "forms/controls/ComboValues.h"
#include "forms/controls/FormControl.h"

class FormComboBox : public FormControl {
 public:
  FormComboBox(owl::Window* parent, int id, const ControlDesc& desc, const ControlStyle& style,
               ControlHost* host, DatabaseView* view);

  const char* GetClassName() const override { return "COMBOBOX"; }
  void SetupWindow() override;
  void DefWndProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;

  void GetPixelSize(int& width, int& height) override;
  // The window united with its dropped-down list, in the form's client
  // coordinates.
  PixelRect GetRect() const;
  void StorePosition() override;
  void Bind(DatabaseView* view) override;
  void Unbind() override;
  void LoadValue() override;
  int StoreValue() override;
  bool IsModified() const override;
  bool IsDirty() const override;
  void DrawTitle(HDC dc) override;

  // Selects the item of a field value.
  void SetText(const char* text);
  // The code of the selected item; empty for none or "  n/a".
  std::string GetText() const;
  const ComboValues& Values() const { return values_; }

 private:
  void FillList();
  // The edit part of combos that have one, upper case when the field asks.
  void FindEditChild();

  ComboValues values_;
  HWND editChild_ = nullptr;
  int loadedSelection_ = -1;
  int textLimit_ = 0;
  bool positioning_ = false;
  // The height last asked for the window, which covers the list.
  int givenHeight_ = 0;
};
