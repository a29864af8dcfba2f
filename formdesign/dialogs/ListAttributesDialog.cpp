/*
 * Edits a list's definition and its option flags together, writing both only when OK accepts the
 * entries. The button style chosen governs the permissions: UpdatePermissions ties the boxes to it
 * during set-up and at each change of style, and OK denies everything when the list has no edit
 * buttons. Popup lists and embedded lists have some controls disabled and fewer checks on their
 * entries.
 */
#include "formdesign/dialogs/ListAttributesDialog.h"

#include "db/dictionary/DataDictionary.h"
#include "dbtools/dictionary/DefDialogSupport.h"
#include "formdesign/dialogs/DialogText.h"
#include "resources/ResourceIds.h"

namespace {

// Box i goes with bit i of the next array, so the order of both must match.
constexpr int kPermissionBoxes[3] = {IDC_LIST_ALLOW_ADD, IDC_LIST_ALLOW_DELETE, IDC_LIST_ALLOW_EDIT};
constexpr int16_t kPermissionBits[3] = {kDenyAdding, kDenyDeleting, kDenyEditing};

}  // namespace

ListAttributesDialog::ListAttributesDialog(owl::Window* parent, FormDef* def, ListOptions* list,
                                           bool embedded)
    : AppDialog(parent, IDD_LIST_ATTRIBUTES), def_(def), list_(list), embedded_(embedded) {}

bool ListAttributesDialog::Popup() const {
  return (list_->flags & (kListSearchPopup | kListLookupPopup)) != 0;
}

void ListAttributesDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  SetLimitedText(Handle(), IDC_LIST_ID, def_->id, kFormIdChars);
  SetLimitedText(Handle(), IDC_LIST_NAME, def_->description, kFormNameChars);
  // OK and Cancel win if both flags are set; with neither, the list shows no buttons.
  const int style = (list_->flags & kListOkCancel)      ? IDC_LIST_OK_CANCEL
                    : (list_->flags & kListEditButtons) ? IDC_LIST_EDIT_BUTTONS
                                                        : IDC_LIST_NO_BUTTONS;
  CheckRadioButton(Handle(), IDC_LIST_NO_BUTTONS, IDC_LIST_EDIT_BUTTONS, style);
  CheckDlgButton(Handle(), IDC_LIST_SEARCH, (list_->flags & kListSearchBar) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(Handle(), IDC_LIST_PAD, (list_->flags & kListToolStrip) ? BST_CHECKED : BST_UNCHECKED);
  // A list is dependent if its definition is an owned popup or its flags mark a search or lookup
  // window. Its ID and button style cannot be changed here.
  const bool dependent = def_->ownedPopup != 0 || Popup();
  if (dependent) {
    for (int id : {IDC_LIST_ID, IDC_LIST_NO_BUTTONS, IDC_LIST_OK_CANCEL, IDC_LIST_EDIT_BUTTONS})
      EnableWindow(GetDlgItem(Handle(), id), FALSE);
    // A lookup window keeps a name the user may change.
    if (!(list_->flags & kListLookupPopup)) EnableWindow(GetDlgItem(Handle(), IDC_LIST_NAME), FALSE);
  } else if (embedded_) {
    // An embedded list may still switch between no buttons and the edit buttons.
    EnableWindow(GetDlgItem(Handle(), IDC_LIST_OK_CANCEL), FALSE);
  }
  // Must follow the radio buttons' set-up, since it reads which style is checked.
  UpdatePermissions();
}

// Ticks come from the stored permissions, not from the boxes' last state. If the user unticks Add,
// picks No Buttons and then the edit buttons again, Add is back to what the definition says.
void ListAttributesDialog::UpdatePermissions() {
  const bool editButtons = Checked(IDC_LIST_EDIT_BUTTONS);
  for (int i = 0; i < 3; ++i) {
    EnableWindow(GetDlgItem(Handle(), kPermissionBoxes[i]), editButtons);
    const bool allowed = editButtons && (def_->permissions & kPermissionBits[i]) == 0;
    CheckDlgButton(Handle(), kPermissionBoxes[i], allowed ? BST_CHECKED : BST_UNCHECKED);
  }
}

void ListAttributesDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.NotifyCode() == BN_CLICKED) {
    const int id = msg.CommandId();
    // Only the style buttons lead to an update; doing it for a permission box would overwrite the
    // tick just made.
    if (id == IDC_LIST_NO_BUTTONS || id == IDC_LIST_OK_CANCEL || id == IDC_LIST_EDIT_BUTTONS)
      UpdatePermissions();
  }
  AppDialog::DefChildProc(msg);
}

void ListAttributesDialog::Ok(owl::Message&) {
  const std::string name = DlgText(Handle(), IDC_LIST_NAME, kFormNameChars);
  const std::string id = DlgText(Handle(), IDC_LIST_ID, kFormIdChars);
  // An embedded list may go without a name, and the next check spares its ID too. That check also
  // passes over popups, whose ID edit is disabled.
  if (name.empty() && !embedded_) {
    RefuseEntry(this, IDS_FORM_NO_NAME, IDC_LIST_NAME);
    return;
  }
  if (!Popup() && !embedded_ && def_->ownedPopup == 0 && !DataDictionary::IsValidId(id.c_str())) {
    RefuseEntry(this, IDS_FORM_BAD_ID, IDC_LIST_ID);
    return;
  }
  def_->id = id;
  def_->description = name;
  // Clears the flags this dialog decides, and bit 0x0001, before setting those chosen. Other
  // flags, such as the search and lookup marks that Popup reads, pass through unchanged.
  uint16_t flags =
      list_->flags & ~(kListOkCancel | kListEditButtons | kListToolStrip | kListSearchBar | 0x0001);
  if (Checked(IDC_LIST_OK_CANCEL)) flags |= kListOkCancel;
  if (Checked(IDC_LIST_EDIT_BUTTONS)) flags |= kListEditButtons;
  if (Checked(IDC_LIST_SEARCH)) flags |= kListSearchBar;
  if (Checked(IDC_LIST_PAD)) flags |= kListToolStrip;
  list_->flags = flags;
  // Without the Add, Edit and Delete buttons the list changes no records.
  int16_t permissions = def_->permissions & ~(kDenyAdding | kDenyDeleting | kDenyEditing);
  // With edit buttons and only Edit ticked, adding and deleting are denied; without edit buttons
  // all three bits are set, whatever the boxes show.
  for (int i = 0; i < 3; ++i)
    if (!Checked(IDC_LIST_EDIT_BUTTONS) || !Checked(kPermissionBoxes[i])) permissions |= kPermissionBits[i];
  def_->permissions = permissions;
  Destroy(IDOK);
}
