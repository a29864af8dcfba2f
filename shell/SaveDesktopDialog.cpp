/*
 * Edits an id and a description held by the caller, and writes them back only when both are filled
 * in. Ok checks the id first, then the description; the first empty one keeps the dialog open with
 * the caller's strings untouched.
 */
#include "shell/SaveDesktopDialog.h"

#include <vector>

#include "base/AnsiCase.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr size_t kIdLimit = 8;
constexpr size_t kDescriptionLimit = 32;

}  // namespace

SaveDesktopDialog::SaveDesktopDialog(owl::Window* parent, int resourceId, std::string& id,
                                     std::string& description)
    : AppDialog(parent, resourceId), id_(id), description_(description) {}

void SaveDesktopDialog::SetupWindow() {
  AppDialog::SetupWindow();
  // EM_LIMITTEXT holds back typing but not SetDlgItemTextA, so a ten-character id from the caller
  // is shown whole; ItemText then reads only its first eight.
  SendDlgItemMessageA(Handle(), IDC_SAVE_DESKTOP_ID, EM_LIMITTEXT, kIdLimit, 0);
  SendDlgItemMessageA(Handle(), IDC_SAVE_DESKTOP_DESCRIPTION, EM_LIMITTEXT, kDescriptionLimit, 0);
  SetDlgItemTextA(Handle(), IDC_SAVE_DESKTOP_ID, id_.c_str());
  SetDlgItemTextA(Handle(), IDC_SAVE_DESKTOP_DESCRIPTION, description_.c_str());
}

std::string SaveDesktopDialog::ItemText(int item, size_t limit) const {
  // One more than the limit leaves room for the terminating zero; the zero fill makes a failed
  // read an empty string.
  std::vector<char> text(limit + 1, '\0');
  GetDlgItemTextA(Handle(), item, text.data(), static_cast<int>(text.size()));
  return text.data();
}

void SaveDesktopDialog::Ok(owl::Message&) {
  // Without a message manager an empty entry is still refused and focused, just without a message.
  MsgMgr* messages = Services() ? Services()->Messages() : nullptr;
  // The edit shows the id in upper case; a text set from outside may not be.
  std::string id = ToUpperAnsi(ItemText(IDC_SAVE_DESKTOP_ID, kIdLimit));
  if (id.empty()) {
    if (messages) messages->Notify(IDS_DESKTOP_NO_ID);
    FocusItem(IDC_SAVE_DESKTOP_ID, true);
    return;
  }
  std::string description = ItemText(IDC_SAVE_DESKTOP_DESCRIPTION, kDescriptionLimit);
  if (description.empty()) {
    if (messages) messages->Notify(IDS_DESKTOP_NO_DESCRIPTION);
    FocusItem(IDC_SAVE_DESKTOP_DESCRIPTION, true);
    return;
  }
  id_ = id;
  description_ = description;
  Destroy(IDOK);
}
