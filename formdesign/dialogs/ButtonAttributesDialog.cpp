/*
 * Fills the combo in the order of the command table, so a combo index serves directly as the index
 * for ButtonCommandAt. SetupWindow reads the descriptor and Ok alone writes it, so closing the
 * dialog any other way leaves the title and command as they were.
 */
#include "formdesign/dialogs/ButtonAttributesDialog.h"

#include <string>

#include "designs/ButtonCommands.h"
#include "resources/ResourceIds.h"

ButtonAttributesDialog::ButtonAttributesDialog(owl::Window* parent, ControlDesc* desc, ControlStyle*)
    : AppDialog(parent, IDD_BUTTON_ATTRIBUTES), desc_(desc) {}

void ButtonAttributesDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  HWND combo = GetDlgItem(Handle(), IDC_BUTTON_COMMAND);
  for (int i = 0; i < kButtonCommandCount; ++i)
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ButtonCommandAt(i).name));
  // A stored command that no button gives shows the first.
  const int index = ButtonCommandIndex(desc_->CommandNumber());
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index < 0 ? 0 : index), 0);
  // One character less than the width leaves room for the terminating null in the buffer Ok reads
  // into.
  SendDlgItemMessageA(Handle(), IDC_CTL_TITLE, EM_LIMITTEXT, ControlDesc::kTitleWidth - 1, 0);
  SetDlgItemTextA(Handle(), IDC_CTL_TITLE,
                  desc_->title.empty() ? ButtonCommandAt(Selected()).title : desc_->title.c_str());
}

int ButtonAttributesDialog::Selected() const {
  const int index = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_BUTTON_COMMAND, CB_GETCURSEL, 0, 0));
  return index >= 0 && index < kButtonCommandCount ? index : 0;
}

void ButtonAttributesDialog::DefChildProc(owl::Message& msg) {
  // A newly chosen command replaces the title, even one typed by hand. The CB_SETCURSEL in
  // SetupWindow sends no CBN_SELCHANGE, so a stored title survives the opening.
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_BUTTON_COMMAND && msg.NotifyCode() == CBN_SELCHANGE)
    SetDlgItemTextA(Handle(), IDC_CTL_TITLE, ButtonCommandAt(Selected()).title);
  AppDialog::DefChildProc(msg);
}

void ButtonAttributesDialog::Ok(owl::Message&) {
  char title[ControlDesc::kTitleWidth] = {};
  GetDlgItemTextA(Handle(), IDC_CTL_TITLE, title, sizeof title);
  desc_->title = title;
  desc_->fieldName = std::to_string(ButtonCommandAt(Selected()).id);
  Destroy(IDOK);
}
