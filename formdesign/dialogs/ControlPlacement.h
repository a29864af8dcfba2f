// Design mode with the control attribute dialogs and the new-control
// commands: each new control asks for the new
// control's attributes in its kind's dialog, then the next click on the
// form places it there (Esc, or leaving design mode, places none). Quick
// Layout gives a form without controls an edit box per chosen field,
// stacked down its left side.
#pragma once

#include "designs/ControlDesc.h"
#include "designs/ControlStyle.h"
#include "formdesign/designmode/FormDesignMode.h"

class FormDesignTools : public FormDesignMode {
 public:
  explicit FormDesignTools(Form& form);
  ~FormDesignTools() override;

  bool Input(owl::Message& msg) override;
  bool Command(int id) override;
  void Leave() override;

  bool Placing() const { return placing_; }

 private:
  // The kind's attribute dialog on the descriptor and style: true on OK.
  bool AskAttributes(int16_t kind, ControlDesc* desc, ControlStyle* style, bool newControl);
  // Each selected control's dialog in selection order, on copies applied on
  // OK; one Edit Control step before the first.
  void EditSelectedAttributes();
  void BeginPlacement();
  void PlaceNewControl(POINT point);
  void CancelPlacement();
  void ShowPosition(POINT point);
  void ShowPlacingCursor(POINT point);
  void QuickLayout();

  Form& form_;
  ControlDesc desc_;
  ControlStyle style_;
  bool placing_ = false;
};

// What the program installs: the design mode with its new controls.
class FormDesignToolsMaker : public FormDesignerMaker {
 public:
  std::unique_ptr<FormDesigner> Make(Form& form) override;
};
