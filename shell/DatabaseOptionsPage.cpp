/*
 * Loads and saves the page's checkboxes from one shared table of control and setting pairs, so
 * both directions stay in step.
 */
#include "shell/DatabaseOptionsPage.h"

#include "resources/ResourceIds.h"

namespace {

const OptionsPage::CheckSetting kChecks[] = {
    {IDC_OPT_RECORD_LOCKING, kRecordLocking},
    {IDC_OPT_SEND_DB_CHANGES, kSendDBChanges},
};
constexpr int kCheckCount = sizeof kChecks / sizeof kChecks[0];

}  // namespace

void DatabaseOptionsPage::Load() { LoadChecks(kChecks, kCheckCount); }

void DatabaseOptionsPage::Save() { SaveChecks(kChecks, kCheckCount); }
