/*
 * Shows a form definition in edits and check boxes and writes them back only when OK accepts the
 * entries. The view and the exchange template are edited in dialogs of their own, and an accepted
 * view replaces the form's at once. Its spec goes into the definition, from which the template
 * dialog then takes the fields it offers.
 */
#include "formdesign/dialogs/FormAttributesDialog.h"

#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "db/views/DataView.h"
#include "dbtools/dictionary/DefDialogSupport.h"
#include "dbtools/views/DataViewDialog.h"
#include "designs/DxTemplate.h"
#include "formdesign/dialogs/DialogText.h"
#include "forms/exchange/DxDialogs.h"
#include "forms/exchange/DxEntries.h"
#include "resources/ResourceIds.h"

namespace {

// The Data View dialog's options for a form's view.
constexpr uint16_t kFormViewOptions = 0x0024;

// Box i belongs to bit i of the next array, so both must keep the same order. The boxes allow and
// the bits deny, hence the inverted tests in SetupWindow and Ok.
constexpr int kPermissionBoxes[3] = {IDC_FORM_ALLOW_ADD, IDC_FORM_ALLOW_DELETE, IDC_FORM_ALLOW_EDIT};
constexpr int16_t kPermissionBits[3] = {kDenyAdding, kDenyDeleting, kDenyEditing};

}  // namespace

FormAttributesDialog::FormAttributesDialog(owl::Window* parent, Database* database, FormDef* def,
                                           std::unique_ptr<DataView>* view, DxTemplate* exchange,
                                           bool* viewChanged)
    : AppDialog(parent, IDD_FORM_ATTRIBUTES),
      database_(database),
      def_(def),
      view_(view),
      exchange_(exchange),
      viewChanged_(viewChanged) {}

void FormAttributesDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  SetLimitedText(Handle(), IDC_FORM_ID, def_->id, kFormIdChars);
  SetLimitedText(Handle(), IDC_FORM_NAME, def_->description, kFormNameChars);
  Check(IDC_FORM_DX, def_->dxEnabled != 0);
  Check(IDC_FORM_SEARCH, def_->hasSearchWindow != 0);
  Check(IDC_FORM_CONTROL_PAD, (def_->options & kFormNoControlPad) == 0);
  for (int i = 0; i < 3; ++i) Check(kPermissionBoxes[i], (def_->permissions & kPermissionBits[i]) == 0);
  UpdateControls();
  // Search and lookup windows take these from the form they serve.
  if (def_->ownedPopup)
    for (int id : {IDC_FORM_DX, IDC_FORM_SEARCH, IDC_FORM_DATA, IDC_FORM_DX_TEMPLATE, IDC_FORM_ALLOW_ADD,
                   IDC_FORM_ALLOW_DELETE, IDC_FORM_ALLOW_EDIT})
      EnableWindow(GetDlgItem(Handle(), id), FALSE);
}

// Tests ownedPopup itself, so a later call cannot enable the button that set-up disabled.
void FormAttributesDialog::UpdateControls() {
  EnableWindow(GetDlgItem(Handle(), IDC_FORM_DX_TEMPLATE), Checked(IDC_FORM_DX) && !def_->ownedPopup);
}

void FormAttributesDialog::EditView() {
  if (!view_ || !*view_ || !database_) return;
  // The dialog works on a copy, so cancelling it leaves the form's view as it was. On OK a new
  // object takes its place, and pointers to the old view become invalid.
  DataView copy(**view_);
  if (!EditDataView(this, database_, copy, kFormViewOptions)) return;
  *view_ = std::make_unique<DataView>(copy);
  *viewChanged_ = true;
  (*view_)->WriteSpec(def_->viewSpec);
  (*view_)->SetFieldListMode(0);
}

void FormAttributesDialog::EditTemplate() {
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  if (!exchange_ || !dictionary) return;
  // The offered fields come from viewSpec, which EditView rewrites, so they follow a view changed
  // moments earlier.
  DxTemplateDialog(this, *exchange_, DxOfferedFields(def_->viewSpec, *dictionary)).Execute();
}

void FormAttributesDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.NotifyCode() == BN_CLICKED) {
    switch (msg.CommandId()) {
      case IDC_FORM_DX:
      case IDC_FORM_SEARCH:
        UpdateControls();
        break;
      case IDC_FORM_DATA:
        EditView();
        break;
      case IDC_FORM_DX_TEMPLATE:
        EditTemplate();
        break;
      default:
        break;
    }
  }
  // Clicks handled above still go on to the base class.
  AppDialog::DefChildProc(msg);
}

// Both entries are checked before the definition is touched, so a refusal leaves it unchanged and
// the dialog open.
void FormAttributesDialog::Ok(owl::Message&) {
  const std::string name = DlgText(Handle(), IDC_FORM_NAME, kFormNameChars);
  const std::string id = DlgText(Handle(), IDC_FORM_ID, kFormIdChars);
  if (name.empty()) {
    RefuseEntry(this, IDS_FORM_NO_NAME, IDC_FORM_NAME);
    return;
  }
  // An owned popup's ID is stored without this check.
  if (!def_->ownedPopup && !DataDictionary::IsValidId(id.c_str())) {
    RefuseEntry(this, IDS_FORM_BAD_ID, IDC_FORM_ID);
    return;
  }
  def_->id = id;
  def_->description = name;
  def_->dxEnabled = Checked(IDC_FORM_DX) ? 1 : 0;
  def_->hasSearchWindow = Checked(IDC_FORM_SEARCH) ? 1 : 0;
  def_->options =
      Checked(IDC_FORM_CONTROL_PAD) ? def_->options & ~kFormNoControlPad : def_->options | kFormNoControlPad;
  // Clears the three deny bits, keeps the others, then sets one for each unticked box: with only
  // Add ticked, kDenyDeleting and kDenyEditing are set.
  int16_t permissions = def_->permissions & ~(kDenyAdding | kDenyDeleting | kDenyEditing);
  for (int i = 0; i < 3; ++i)
    if (!Checked(kPermissionBoxes[i])) permissions |= kPermissionBits[i];
  def_->permissions = permissions;
  Destroy(IDOK);
}
