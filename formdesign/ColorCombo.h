// The colour combo: an owner-drawn drop-down list of 18 swatches with their
// names ("Default", 16 named colours, "Custom") over one colour role. It
// writes into the role only when told to store the choice, so a dialog's
// Cancel leaves the role as it was. The palette chooser shares the
// program's custom colours (CustomColors) with every other combo.
#pragma once

#include <windows.h>

#include "formdesign/ColorComboModel.h"
#include "platform/owl/ComboBox.h"

class ColorCombo : public owl::ComboBox {
 public:
  // The combo box of the parent's dialog resource with that id.
  // REQUIRES: the role outlives the combo.
  ColorCombo(owl::Window* parent, int resourceId, ColorRole& role);

  void SetupWindow() override;
  void DrawItem(DRAWITEMSTRUCT& item) override;

  // Selects the colour as the role's own colour when `own`, else "Default".
  void SelectColor(COLORREF color, bool own);
  // Writes the selection into the role: 1 for an own colour, 0 for
  // "Default" (or no selection), which writes the default colour.
  int StoreChoice();
  // The colour chooser on the selected colour; 1 when a colour was chosen,
  // which is then selected (the role is written by StoreChoice only).
  int ChooseCustomColor();

  const ColorComboModel& Model() const { return model_; }

 private:
  ColorRole& role_;
  ColorComboModel model_;
};

UINT_PTR CALLBACK COLORHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
