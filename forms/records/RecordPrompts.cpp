/*
 * Reaches the message, settings and notice services for record operations, looking each one up at
 * the time of the call because it may be absent. Without its service, a notice or warning is
 * dropped and a question gets a fixed answer.
 */
#include "forms/records/RecordPrompts.h"

#include <windows.h>

#include "db/notices/DbChangeNotifier.h"
#include "forms/datawindow/DataWindowHost.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"

namespace {

MsgMgr* Messages() { return Services() ? Services()->Messages() : nullptr; }

}  // namespace

bool ConfirmRecordDelete() {
  const SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  // Missing settings count as the setting being off, so nothing is asked. With the setting on,
  // missing messages count as No and the record stays.
  if (!settings || !settings->GetInt(kConfirmDeleteRecord)) return true;
  MsgMgr* messages = Messages();
  return messages && messages->NotifyStyle(IDS_ASK_DELETE_RECORD, MB_ICONQUESTION | MB_YESNO) == kAnswerYes;
}

int AskAboutTable(int message, const std::string& table) {
  MsgMgr* messages = Messages();
  return messages ? messages->NotifyStyle(message, MB_ICONQUESTION | MB_YESNOCANCEL, table.c_str())
                  : kAnswerCancel;
}

void TellAboutTable(int message, const std::string& text) {
  if (MsgMgr* messages = Messages()) messages->NotifyStyle(message, MB_ICONEXCLAMATION | MB_OK, text.c_str());
}

void BroadcastTableChange(const void* sender, const std::string& table) {
  DataWindowHost* host = FormsHost();
  // Both the host and its notifier may be null.
  if (DbChangeNotifier* notifier = host ? host->ChangeNotifier() : nullptr)
    notifier->Broadcast(sender, kNoticeTable, kNoticeUpdate, table.c_str(), 0, nullptr);
}
