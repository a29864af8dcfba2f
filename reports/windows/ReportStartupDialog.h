// ReportStartupDialog: the "Print Report" dialog a report with start-up
// values shows before it runs. The report author's controls (read from the
// design stored in the report) sit in the frame of the template's control
// 101: texts, frames and edit boxes, each edit bound to the run field of
// its name, so what is typed becomes the report's prompt value. Below and
// beside them the standard print choices: paper source, orientation, the
// printer, the print adjustments. OK stores the values and the choices and
// closes with the result 1; Cancel leaves both and the run is cancelled.
//
// StartupDialogWindow is what the program installs so that reports run it.
#pragma once

#include <windows.h>

#include <vector>

#include "reports/model/Report.h"
#include "reports/run/StartupValues.h"
#include "services/dialogs/AppDialog.h"

class Field;
class PrinterOptionComboBox;

class ReportStartupDialog : public AppDialog {
 public:
  ReportStartupDialog(owl::Window* parent, StartupRequest& request);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void Cancel(owl::Message& msg) override;

  // The edit of a prompt field, or null.
  HWND PromptEdit(const char* fieldName) const;

 private:
  struct Prompt {
    HWND edit;
    Field* field;
  };
  void CreateAuthorControls();
  // A child window at a place in dialog units of the author's area.
  HWND Place(const char* windowClass, const char* text, DWORD style, RECT place, const RECT& area, int id,
             HFONT font);
  void EnableChoices();
  StartupChoices ReadChoices() const;
  void CmAdjustments(owl::Message& msg);
  void CmPrinter(owl::Message& msg);
  void CmApplyPrint(owl::Message& msg);

  StartupRequest& request_;
  PrinterOptionComboBox* paper_ = nullptr;
  std::vector<Prompt> prompts_;
};

class StartupDialogWindow : public StartupDialogRunner {
 public:
  int Run(owl::Window* parent, StartupRequest& request) override;
};
