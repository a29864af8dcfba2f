// The attribute dialogs of the edit box, text box, scroll region, combo box
// and check box: which fields each kind offers and the options of each.
#pragma once

#include "formdesign/dialogs/ControlAttributesDialog.h"

// Offers the fields that have a text form and are not variable. Underline and border exclude each
// other, and the choice made for a new control is remembered.
class EditBoxAttributesDialog : public ControlAttributesDialog {
 public:
  EditBoxAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style, ControlHost* host,
                          bool newControl);
  bool AcceptsField(const std::string& name, const FieldDef& def) override;
  void LoadOptions() override;
  bool SaveOptions() override;
};

// Offers the variable fields that the edit box refuses. Border and scroll bar are independent of
// each other here and are not kept in the settings.
class TextBoxAttributesDialog : public ControlAttributesDialog {
 public:
  TextBoxAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style, ControlHost* host,
                          bool newControl);
  bool AcceptsField(const std::string& name, const FieldDef& def) override;
  void LoadOptions() override;
  bool SaveOptions() override;
};

// Shows no field and is built without a field combo, so the base's AcceptsField is not consulted.
class ScrollRegionAttributesDialog : public ControlAttributesDialog {
 public:
  ScrollRegionAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style, ControlHost* host,
                               bool newControl);
  int GetCtlColorType() override { return CTLCOLOR_STATIC; }
  void LoadOptions() override;
};

// Offers the fields validated by a lookup; the option decides whether value, description or both
// appear.
class ComboBoxAttributesDialog : public ControlAttributesDialog {
 public:
  ComboBoxAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style, ControlHost* host,
                           bool newControl);
  bool AcceptsField(const std::string& name, const FieldDef& def) override;
  void LoadOptions() override;
  bool SaveOptions() override;
};

// Offers set fields with one or two characters. It adds no options, so the base's empty
// LoadOptions and SaveOptions serve.
class CheckBoxAttributesDialog : public ControlAttributesDialog {
 public:
  CheckBoxAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style, ControlHost* host,
                           bool newControl);
  int GetCtlColorType() override { return CTLCOLOR_BTN; }
  bool AcceptsField(const std::string& name, const FieldDef& def) override;
  // A check box has no title position.
  void LoadTitlePosition() override {}
  // Left empty so that OK changes neither the title bits of the descriptor nor the remembered
  // title position.
  void SaveTitlePosition() override {}
};
