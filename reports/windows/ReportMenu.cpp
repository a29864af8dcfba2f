/*
 * Keeps one loaded menu behind a use count: each successful AcquireReportMenu is to be matched by
 * one ReleaseReportMenu, and users must not destroy the handle themselves.
 */
#include "reports/windows/ReportMenu.h"

#include "resources/ResourceIds.h"

namespace {

HMENU menu = nullptr;
int users = 0;

}  // namespace

HMENU AcquireReportMenu() {
  if (!menu) menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_REPORT_WINDOW));
  if (menu) ++users;
  return menu;
}

void ReleaseReportMenu() {
  if (users == 0 || --users > 0) return;
  DestroyMenu(menu);
  menu = nullptr;
}

int ReportMenuUsers() { return users; }
