// The Counter Field dialog (2020): a running sum, count, average, maximum
// or minimum of another field of the view, cleared when a chosen report
// event fires. It edits a copy of the field and copies it over the
// caller's only on OK.
#pragma once

#include "controls/fieldlists/ValueCombo.h"
#include "db/views/ViewField.h"
#include "services/dialogs/AppDialog.h"

class DataView;

class CounterFieldDialog : public AppDialog {
 public:
  // `index` is the field's place in the view, -1 for a new field.
  CounterFieldDialog(owl::Window* parent, DataView* view, int index, ViewField* field);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;

 private:
  // Only numbers may be summed, averaged or compared.
  void CheckCountedField();

  DataView* view_;
  int index_;
  ViewField* field_;
  ViewField copy_;
  ValueCombo* counted_;
};
