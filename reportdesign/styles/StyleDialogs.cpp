/*
 * Runs the two questions asked when a style is saved or settled. Each dialog writes its answer
 * through a pointer from the caller on OK, so the target must outlive the dialog and keeps its
 * value on cancel.
 */
#include "reportdesign/styles/StyleDialogs.h"

#include <cstring>
#include <vector>

#include "reports/model/ReportManager.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

void Notify(int message) {
  if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) messages->Notify(message);
}

}  // namespace

SaveStyleDialog::SaveStyleDialog(owl::Window* parent, ReportManager* reports, char* name, int size)
    : AppDialog(parent, IDD_SAVE_STYLE), reports_(reports), name_(name), size_(size) {}

void SaveStyleDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  // One less than the buffer, for the closing null: a size of 33 allows 32 typed characters.
  SendDlgItemMessageA(Handle(), IDC_STYLE_NAME, EM_LIMITTEXT, static_cast<WPARAM>(size_ - 1), 0);
  SetDlgItemTextA(Handle(), IDC_STYLE_NAME, name_);
  FocusItem(IDC_STYLE_NAME, true);
}

void SaveStyleDialog::Ok(owl::Message&) {
  // The whole name the edit holds: the buffer's size limits the edit.
  std::vector<char> text(static_cast<size_t>(size_), '\0');
  // Read into a separate buffer, so a refused name leaves the caller's as it was.
  GetDlgItemTextA(Handle(), IDC_STYLE_NAME, text.data(), size_);
  if (text[0] == '\0') {
    Notify(IDS_STYLE_NO_NAME);
    FocusItem(IDC_STYLE_NAME, true);
    return;
  }
  // An answer of 0 means the name is taken. Without a report manager it is not looked up.
  if (reports_ && reports_->FindStyle(text.data()) == 0) {
    Notify(IDS_STYLE_NAME_IN_USE);
    FocusItem(IDC_STYLE_NAME, true);
    return;
  }
  std::memcpy(name_, text.data(), static_cast<size_t>(size_));
  Destroy(IDOK);
}

ReportStyleChangedDialog::ReportStyleChangedDialog(owl::Window* parent, const std::string& styleName,
                                                   int* choice)
    : AppDialog(parent, IDD_STYLE_CHANGED), styleName_(styleName), choice_(choice) {}

void ReportStyleChangedDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  // Saving is preselected, so OK pressed straight away stores the changes.
  CheckRadioButton(Handle(), IDC_STYLE_SAVE_CHANGES, IDC_STYLE_APPLY_ONLY, IDC_STYLE_SAVE_CHANGES);
  SetDlgItemTextA(Handle(), IDC_STYLE_NAME, styleName_.c_str());
  MessageBeep(MB_ICONEXCLAMATION);
}

void ReportStyleChangedDialog::Ok(owl::Message&) {
  *choice_ = IsDlgButtonChecked(Handle(), IDC_STYLE_SAVE_CHANGES) == BST_CHECKED ? kStyleSaveChanges
                                                                                 : kStyleApplyOnly;
  Destroy(IDOK);
}
