// ReportStartupDialog: the "Print Report" dialog a report with start-up
// values shows before it runs. The report author's controls (read from the
// design stored in the report) sit in the frame of the template's control
// 101: texts, frames, edit boxes, combo boxes and check boxes, each one
// with a field bound to the run field of its name, so what is typed or
// chosen becomes the report's prompt value. A combo box lists the codes of
// its field's lookup validation; a check box writes its field's set
// characters. Below and
// beside them the standard print choices: paper source, orientation, the
// printer, the print adjustments, and for label and envelope reports their
// layout. OK stores the values and the choices (the paper size found for
// the report's page) and closes with the result 1; Cancel leaves both and
// the run is cancelled.
//
// StartupDialogWindow is what the program installs so that reports run it.
#pragma once

#include <windows.h>

#include <vector>

#include "forms/controls/CheckValues.h"
#include "forms/controls/ComboValues.h"
#include "reports/model/Report.h"
#include "reports/run/StartupValues.h"
#include "services/dialogs/AppDialog.h"

class Field;
class PrinterOptionComboBox;

// The layout dialog of a label or an envelope report, run modally on the
// report from its start-up dialog; true on OK.
using StartupLayoutRunner = bool (*)(owl::Window* parent, Report& report);
// Installs the runner for reports of that kind (kReportLabels or
// kReportEnvelopes); null removes it. Without one the Layout button stays
// disabled.
void SetStartupLayoutRunner(int reportKind, StartupLayoutRunner runner);

class ReportStartupDialog : public AppDialog {
 public:
  ReportStartupDialog(owl::Window* parent, StartupRequest& request);

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void Cancel(owl::Message& msg) override;

  // The window that edits a prompt field, or null.
  HWND PromptEdit(const char* fieldName) const;

 private:
  struct Prompt {
    HWND window;
    Field* field;
    int16_t type;
    ComboValues combo;
    CheckValues check;
  };
  // The codes (or a set's one pair) of the field's validation.
  std::vector<ValidValue> ValidValuesOf(const Field& field) const;
  // The value a prompt's window holds, for its field: false when it holds
  // none the field takes.
  bool ReadPrompt(const Prompt& prompt, Field& into) const;
  void CreateAuthorControls();
  // A child window at a place in dialog units of the author's area.
  HWND Place(const char* windowClass, const char* text, DWORD style, RECT place, const RECT& area, int id,
             HFONT font);
  void EnableChoices();
  StartupChoices ReadChoices() const;
  void CmAdjustments(owl::Message& msg);
  void CmPrinter(owl::Message& msg);
  void CmApplyPrint(owl::Message& msg);
  void CmLayout(owl::Message& msg);

  StartupRequest& request_;
  PrinterOptionComboBox* paper_ = nullptr;
  std::vector<Prompt> prompts_;
};

class StartupDialogWindow : public StartupDialogRunner {
 public:
  int Run(owl::Window* parent, StartupRequest& request) override;
};
