// The report list dialog: the rows of _REPORTS with their description and
// type in a record list, and, when the caller asks for an action, the radio
// buttons Printer, Display, File and Design. OK leaves the table on the
// chosen record and sets the action word (selected radio id - 100).
#pragma once

#include <string>

#include "controls/scrollwindow/ListSource.h"
#include "reports/model/ReportManager.h"
#include "services/dialogs/AppDialog.h"

class BtrieveTable;
class Field;

class ReportListDialog : public AppDialog, public ListSource {
 public:
  // `caption` (may be null) replaces the resource's; `selection` (may be
  // null) holds the action word; both must outlive the dialog.
  ReportListDialog(owl::Window* parent, int resourceId, BtrieveTable* reports, const char* caption,
                   ReportSelection* selection);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  int FormatRow(ScrollRow* row) override;

  // The row text of the table's current record.
  std::string GetRowText() const;

 private:
  BtrieveTable* reports_;
  std::string caption_;
  ReportSelection* selection_;
  Field* description_ = nullptr;
  Field* type_ = nullptr;
};

// The chooser the report manager runs: the dialog on resource 5501.
class ReportListChooser : public ReportChooser {
 public:
  int Choose(owl::Window* parent, BtrieveTable* reports, const char* title,
             ReportSelection* selection) override;
};
