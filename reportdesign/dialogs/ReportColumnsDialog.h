// Report Columns (5005): the fields of the report's data view (right) and
// the fields chosen as columns in column order (left), with Data View to
// change the view. OK builds the columns (QuickReport.h) and then writes
// the lists back as the picker does.
#pragma once

#include "controls/fieldlists/PickerDialog.h"

class Report;

class ReportColumnsDialog : public PickerDialog {
 public:
  ReportColumnsDialog(owl::Window* editor, Database* database, Report& report);

  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  // View fields of every kind are listed, not only the dictionary's.
  void TextToList(FieldListBox* list, const string& text) override;

  void BuildColumns();
  // The average character width of the detail line's font, report units.
  int AverageCharWidth() const;
  void EditDataView();

 private:
  Report& report_;
  string available_;
  string chosen_;
};
