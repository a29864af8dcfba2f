// The Form Attributes dialog: a form's name and ID, its search window, data
// exchange template and control pad, and the permissions its records have;
// its Data button edits the form's view and its DX Template button the
// exchange template.
#pragma once

#include <memory>

#include "designs/CreateInfo.h"
#include "designs/FormDef.h"
#include "services/dialogs/AppDialog.h"

class Database;
class DataView;
class DxTemplate;

// The form has no tool strip.
constexpr uint16_t kFormNoControlPad = kOptNoToolbar;

class FormAttributesDialog : public AppDialog {
 public:
  // `view` is the form's view, which the Data button may replace (setting
  // `viewChanged`); `exchange` the template the DX Template button edits.
  // REQUIRES: everything given outlives the dialog.
  FormAttributesDialog(owl::Window* parent, Database* database, FormDef* def, std::unique_ptr<DataView>* view,
                       DxTemplate* exchange, bool* viewChanged);

  void SetupWindow() override;
  void Ok(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  void UpdateControls();
  void EditView();
  void EditTemplate();
  bool Checked(int id) const { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; }
  void Check(int id, bool on) { CheckDlgButton(Handle(), id, on ? BST_CHECKED : BST_UNCHECKED); }

  Database* database_;
  FormDef* def_;
  std::unique_ptr<DataView>* view_;
  DxTemplate* exchange_;
  bool* viewChanged_;
};
