/*
 * Readies edits for the attribute dialogs, cutting the shown text itself because EM_LIMITTEXT
 * restrains only typing, and reports a refused entry, silently when DefMessages gives nothing.
 */
#include "formdesign/dialogs/DialogText.h"

#include "dbtools/dictionary/DefDialogSupport.h"
#include "services/dialogs/AppDialog.h"
#include "services/messages/MsgMgr.h"

void SetLimitedText(HWND dialog, int id, const std::string& text, int limit) {
  SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
  SetDlgItemTextA(dialog, id, text.substr(0, static_cast<size_t>(limit)).c_str());
}

void RefuseEntry(AppDialog* dialog, int message, int id) {
  if (MsgMgr* messages = DefMessages()) messages->Notify(message);
  dialog->FocusItem(id, true);
}
