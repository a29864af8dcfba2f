/*
 * Turns an Options command into a start page, runs the property sheet modally there and builds its
 * pages by resource id. RunOptions ties the steps together, and the sheet passes the shared
 * settings on to each page it makes.
 */
#include "shell/OptionsSheet.h"

#include "shell/ConfirmationOptionsPage.h"
#include "shell/DatabaseOptionsPage.h"
#include "shell/DesktopOptionsPage.h"
#include "shell/DiagnosticsOptionsPage.h"
#include "shell/FastMenuOptionsPage.h"
#include "resources/ResourceIds.h"

OptionsSheet::OptionsSheet(owl::Window* parent, int startPage, SettingsStore& settings, MsgMgr& messages)
    : PropertySheet(parent, IDD_OPTIONS, startPage), settings_(settings), messages_(messages) {
  // Has to follow the number of pages CreatePage can build.
  pageCount_ = kPageCount;
}

std::unique_ptr<PropertyPage> OptionsSheet::CreatePage(int resourceId) {
  switch (resourceId) {
    case IDD_OPTIONS_CONFIRMATION:
      return std::make_unique<ConfirmationOptionsPage>(this, resourceId, settings_);
    case IDD_OPTIONS_DATABASE:
      return std::make_unique<DatabaseOptionsPage>(this, resourceId, settings_);
    case IDD_OPTIONS_FAST_MENU:
      // This page also takes the message manager, since its validation tells the user about a bad
      // entry.
      return std::make_unique<FastMenuOptionsPage>(this, resourceId, settings_, messages_);
    case IDD_OPTIONS_DIAGNOSTICS:
      return std::make_unique<DiagnosticsOptionsPage>(this, resourceId, settings_);
    // An unknown id gets the Desktop page, so the caller never receives null.
    default:
      return std::make_unique<DesktopOptionsPage>(this, resourceId, settings_);
  }
}

int OptionsStartPage(int command) {
  switch (command) {
    case CM_CONFIRMATION_OPTIONS:
      return IDD_OPTIONS_CONFIRMATION;
    case CM_FASTMENU_OPTIONS:
      return IDD_OPTIONS_FAST_MENU;
    case CM_DESKTOP_OPTIONS:
      return IDD_OPTIONS_DESKTOP;
    case CM_DATABASE_OPTIONS:
      return IDD_OPTIONS_DATABASE;
    case CM_DIAGNOSTICS_OPTIONS:
      return IDD_OPTIONS_DIAGNOSTICS;
    default:
      return 0;
  }
}

int RunOptions(owl::Window* parent, int command, SettingsStore& settings, MsgMgr& messages,
               StatusPanes* indicators) {
  int startPage = OptionsStartPage(command);
  // 0 marks a command without a page; no sheet is built for it.
  if (startPage == 0) return 0;
  OptionsSheet sheet(parent, startPage, settings, messages);
  int result = sheet.Execute();
  // The indicators are touched only after OK; any other result leaves them as they are.
  if (result == IDOK) settings.ShowIndicators(indicators);
  return result;
}
