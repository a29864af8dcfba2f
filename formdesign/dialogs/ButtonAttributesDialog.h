// The Button Attributes dialog: which of the button commands a form's push
// button gives, and its title. The command is stored as decimal digits in
// the descriptor's field name.
#pragma once

#include "designs/ControlDesc.h"
#include "designs/ControlStyle.h"
#include "services/dialogs/AppDialog.h"

class ButtonAttributesDialog : public AppDialog {
 public:
  // A button has no style of its own: `style` is taken as every attribute
  // dialog takes it and left alone.
  // REQUIRES: `desc` outlives the dialog.
  ButtonAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle* style);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  // The command entry chosen; the first when none is.
  int Selected() const;

  ControlDesc* desc_;
};
