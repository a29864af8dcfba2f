// The New dialog (4000): which kind of design to start, a form, a list or
// one of the kinds of report.
#pragma once

#include <cstdint>

#include "services/dialogs/AppDialog.h"

class NewObjectDialog : public AppDialog {
 public:
  // REQUIRES: `kind` and `subtype` outlive the dialog; both are set on OK.
  NewObjectDialog(owl::Window* parent, int resourceId, int16_t* kind, int16_t* subtype);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  int16_t* kind_;
  int16_t* subtype_;
};
