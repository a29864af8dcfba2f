/*
 * Small helpers that give the table definition dialogs their services and read or refuse their
 * input.
 */
#include "dbtools/dictionary/DefDialogSupport.h"

#include <vector>

#include "dbtools/dictionary/TableDefChecks.h"
#include "services/dialogs/AppDialog.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"

MsgMgr* DefMessages() { return Services() ? Services()->Messages() : nullptr; }

bool SettingOn(int setting) {
  // A negative value counts as off, as does a missing service.
  SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  return settings && settings->GetInt(setting) > 0;
}

std::string DlgText(HWND dialog, int id, int limit) {
  // One extra zeroed byte for the terminator; a failed read gives an empty string.
  std::vector<char> text(static_cast<size_t>(limit) + 1, '\0');
  GetDlgItemTextA(dialog, id, text.data(), limit + 1);
  return text.data();
}

void ShowRefusal(AppDialog& dialog, const DefCheck& check) {
  if (MsgMgr* messages = DefMessages()) messages->NotifyArgs(check.message, check.Args());
  // Control 0 leaves the focus alone.
  if (check.control != 0) dialog.FocusItem(check.control, true);
}
