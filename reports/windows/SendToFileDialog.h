// The Send Report to File dialog (5006): the output file's name, whether
// tabs become spaces and the tab width. The options change only on OK, after
// the name was checked and, for an existing file, overwriting was agreed.
#pragma once

#include "reports/output/ReportTextFile.h"
#include "services/dialogs/AppDialog.h"

class FileDialogs;
class NumericEdit;

class SendToFileDialog : public AppDialog {
 public:
  static constexpr int kMaxFileName = 79;

  // `dialogs` answers Browse (null: the common dialogs of Windows).
  SendToFileDialog(owl::Window* parent, ReportFileOptions* options, FileDialogs* dialogs = nullptr);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  void Browse();
  void EnableTabStops();

  ReportFileOptions* options_;
  FileDialogs* dialogs_;
  NumericEdit* tabStops_;
};
