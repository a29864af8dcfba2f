// Menu 5200, whose popups the report editors and the report display windows
// use: loaded by the first of them and destroyed with the last, one count
// for both kinds.
#pragma once

#include <windows.h>

// The shared menu, counting one more user; null when it cannot be loaded
// (the count is then unchanged).
HMENU AcquireReportMenu();
// One user less; the last destroys the menu.
void ReleaseReportMenu();
int ReportMenuUsers();
