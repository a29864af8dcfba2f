// The Report Fields dialog (5001): picks one field of a report's view and
// describes the selected one beside the list. It answers the field's index
// in the view and remembers the row, so that the next opening starts on
// the row after it.
#pragma once

#include "controls/fieldlists/FieldListBox.h"
#include "services/dialogs/AppDialog.h"

class DataView;

class ReportFieldsDialog : public AppDialog {
 public:
  // `result` becomes -1 at once and the chosen field's index on OK;
  // `rowMemory` is read at set-up and takes the selected row on close.
  ReportFieldsDialog(owl::Window* parent, DataView* view, int* result, int* rowMemory);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void Cancel(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;

  FieldListBox* List() const { return list_; }

 private:
  void FillPanel();

  DataView* view_;
  int* result_;
  int* rowMemory_;
  FieldListBox* list_;
};
