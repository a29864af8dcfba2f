// The List Attributes dialog: a list's name and ID, its buttons along the
// bottom, the permissions its Add, Edit and Delete buttons have, and its
// tool strip and search control.
#pragma once

#include "designs/FormDef.h"
#include "designs/ListOptions.h"
#include "services/dialogs/AppDialog.h"

class ListAttributesDialog : public AppDialog {
 public:
  // `embedded`: the list lies in a form's scroll region.
  // REQUIRES: `def` and `list` outlive the dialog.
  ListAttributesDialog(owl::Window* parent, FormDef* def, ListOptions* list, bool embedded);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  // The permission boxes count only with the Add, Edit and Delete buttons.
  void UpdatePermissions();
  bool Checked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
  bool Popup() const;

  FormDef* def_;
  ListOptions* list_;
  bool embedded_;
};
