// Report Window Options (dialog 5003): the display window's page height,
// zoom and page storage. It starts from the stored settings and fills the
// caller's record only on OK; a fitted page height forces the custom zoom.
#pragma once

#include "reports/windows/ReportWindowModel.h"
#include "services/dialogs/AppDialog.h"

class NumericEdit;

class ReportWindowOptionsDialog : public AppDialog {
 public:
  ReportWindowOptionsDialog(owl::Window* parent, ReportWindowOptions* options);

  void SetupWindow() override;
  void DefChildProc(owl::Message& msg) override;
  void Ok(owl::Message& msg) override;

 private:
  void EnableChoices();
  bool Checked(int id) const;

  ReportWindowOptions* options_;
  NumericEdit* magnification_;
};
