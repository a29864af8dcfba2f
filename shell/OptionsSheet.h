// The Options dialog: a property sheet on dialog 1220 whose five pages
// (Desktop, Confirmation, Database, Fast Menu, Diagnostics; dialogs 1221 to
// 1225) edit the user-facing settings. The Options commands 203 to 207 open
// it at their pages through RunOptions.
#pragma once

#include <memory>

#include "services/messages/MsgMgr.h"
#include "services/dialogs/PropertySheet.h"
#include "services/settings/SettingsStore.h"
#include "services/statusbar/StatusPanes.h"

class OptionsSheet : public PropertySheet {
 public:
  static constexpr int kPageCount = 5;

  // REQUIRES: settings and messages outlive the sheet.
  OptionsSheet(owl::Window* parent, int startPage, SettingsStore& settings, MsgMgr& messages);

  // 1222 Confirmation, 1223 Database, 1224 Fast Menu, 1225 Diagnostics, and
  // Desktop for 1221 and any other id.
  std::unique_ptr<PropertyPage> CreatePage(int resourceId) override;

 private:
  SettingsStore& settings_;
  MsgMgr& messages_;
};

// The start page of an Options command, or 0 for any other command.
int OptionsStartPage(int command);

// Runs the Options dialog modally at the page of the command (203 to 207;
// other commands do nothing and answer 0). When it ends with OK the
// record-locking and change-notice indicators follow the settings, on the
// status bar when one is given. Answers the dialog's result.
int RunOptions(owl::Window* parent, int command, SettingsStore& settings, MsgMgr& messages,
               StatusPanes* indicators);
