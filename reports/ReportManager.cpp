/*
 * Every command answers 0 whatever its arguments, and the window passed in is not kept.
 */
#include "reports/ReportManager.h"

ReportManager::ReportManager(owl::Window*) {}

int ReportManager::DoCommand(int, const char*, int, int, int) { return 0; }
