// The Colors dialog: up to four colour roles, one colour combo a row, the
// first two under "Text Colors", the others under "Background Colors" with
// a "Palette..." button each. OK stores every combo's choice into its role;
// Cancel leaves the roles as they were, palette choices included.
#pragma once

#include "formdesign/ColorCombo.h"
#include "services/dialogs/AppDialog.h"

class ColorsDialog : public AppDialog {
 public:
  static constexpr int kMaxRoles = 4;

  // REQUIRES: `roles` holds `count` roles and outlives the dialog; more
  // than four are not shown.
  ColorsDialog(owl::Window* parent, int count, ColorRole* roles);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;

  ColorCombo* Combo(int row) const { return row < count_ ? combos_[row] : nullptr; }

 private:
  void PaletteClicked(owl::Message& msg);

  ColorRole* roles_;
  int count_;
  ColorCombo* combos_[kMaxRoles] = {};
};
