// The Computed Field dialog (2021): a report field computed from an
// expression, with the data definition of its value, typed in or copied
// from an equivalent database field of the view. It edits a copy of the
// field and copies it over the caller's only on OK.
#pragma once

#include "controls/fieldlists/ValueCombo.h"
#include "db/views/ViewField.h"
#include "services/dialogs/AppDialog.h"

class DataView;

class ComputedFieldDialog : public AppDialog {
 public:
  // `index` is the field's place in the view, -1 for a new field.
  ComputedFieldDialog(owl::Window* parent, DataView* view, int index, ViewField* field);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;
  void DefWndProc(owl::Message& msg) override;

 private:
  void EquivalentChanged();
  void TypeChanged();

  DataView* view_;
  int index_;
  ViewField* field_;
  ViewField copy_;
  ValueCombo* equivalent_;
};
