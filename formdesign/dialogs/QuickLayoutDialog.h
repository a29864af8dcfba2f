// The Quick Form Layout dialog: which fields of the view a new form gets
// an edit box for, in which order, how far apart, how far from the left
// edge and with which border; the spacing, margin and border become the
// [Form Design] defaults at once.
#pragma once

#include "controls/fieldlists/PickerDialog.h"

class QuickFormLayoutDialog : public PickerDialog {
 public:
  // REQUIRES: the texts outlive the dialog.
  QuickFormLayoutDialog(owl::Window* parent, Database* database, string* available, string* selected,
                        const string& tableId);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  bool AcceptsAvailableField(const FieldDef& def) override;
};
