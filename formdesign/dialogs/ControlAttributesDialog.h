// The attribute dialogs of a form's controls share this base: the field a
// control shows (offered from the form's view as the kind accepts it), its
// title and the title's position, display-only, the kind's options, and
// for frames the font and text colour. The dialog writes only into the
// descriptor and style it is given; a new control's choices also become
// the defaults of the next one through the [Form Design] settings.
#pragma once

#include <memory>
#include <string>

#include "designs/ControlDesc.h"
#include "designs/ControlStyle.h"
#include "services/dialogs/AppDialog.h"
#include "services/fonts/FontColorRoles.h"
#include "services/fonts/FontSpec.h"

class ColorCombo;
class ControlHost;
class ValueCombo;
struct FieldDef;

// A [Form Design] setting (SettingsStore's index), `fallback` without
// settings; and writing one.
int DesignSetting(int index, int fallback);
void SetDesignSetting(int index, int value);

class ControlAttributesDialog : public AppDialog {
 public:
  // REQUIRES: `desc`, `style` and `host` outlive the dialog.
  ControlAttributesDialog(owl::Window* parent, int resourceId, ControlDesc* desc, ControlStyle* style,
                          ControlHost* host, bool newControl);
  ~ControlAttributesDialog() override;

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;

  // The CTLCOLOR type the form is asked its colours with.
  virtual int GetCtlColorType() { return CTLCOLOR_EDIT; }
  virtual void UpdateDisplayOnly();
  virtual void ShowFieldDescription();
  // Whether the field is offered; the base offers none.
  virtual bool AcceptsField(const std::string& name, const FieldDef& def);
  virtual void LockFieldCombo();
  virtual void LoadOptions() {}
  // False keeps the dialog open.
  virtual bool SaveOptions() { return true; }
  virtual void FillFieldCombo();
  virtual void LoadTitlePosition();
  virtual void SaveTitlePosition();
  virtual void ShowFontDescription();
  virtual void LoadFontAndColors();
  virtual void SaveFontAndColors();

  ValueCombo* FieldCombo() const { return fieldCombo_; }

 protected:
  // With a field combo (control 101); with the font and text colour.
  ControlAttributesDialog(owl::Window* parent, int resourceId, ControlDesc* desc, ControlStyle* style,
                          ControlHost* host, bool newControl, bool fieldCombo, bool fontSection);

  bool HasItem(int id) const { return GetDlgItem(Handle(), id) != nullptr; }
  bool Checked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
  void Check(int id, bool on) { CheckDlgButton(Handle(), id, on ? BST_CHECKED : BST_UNCHECKED); }
  // The chosen field's definition: 1, or 0 without a field.
  int SelectedField(FieldDef& def) const;
  void ChooseFont(owl::Message& msg);

  ControlDesc* desc_;
  ControlStyle* style_;
  ControlHost* host_;
  bool newControl_;
  bool fontSection_;
  ValueCombo* fieldCombo_ = nullptr;
  ColorCombo* textCombo_ = nullptr;
  // The working font and text colour of the font section.
  FontSpec font_;
  int16_t ownText_ = 0;
  uint32_t textColor_ = 0;
  std::unique_ptr<ColorRole> textRole_;
};
