// Quick Report Setup (5002): the title, a date and a page number in the
// page footer, the start-up dialog option and the report's name and ID of a
// new column report. OK checks the name and the ID, builds the ready-made
// elements (QuickReport.h) and sets the report's id, name and option.
//
// The first setup of a kind-4 report runs QuickReportDialog(editor,
// report).Execute(), the Data View dialog, then ReportColumnsDialog(editor,
// database, report).Execute(); Cancel in the first two abandons the report.
#pragma once

#include "services/dialogs/AppDialog.h"

class Report;

class QuickReportDialog : public AppDialog {
 public:
  QuickReportDialog(owl::Window* editor, Report& report);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;

 private:
  Report& report_;
};
