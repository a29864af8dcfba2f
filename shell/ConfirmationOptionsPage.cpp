/*
 * Ties the page's checkboxes to their settings through one table, which loading and saving both
 * hand to the base page. A pair added to the table is therefore covered in both directions.
 */
#include "shell/ConfirmationOptionsPage.h"

#include "resources/ResourceIds.h"

namespace {

const OptionsPage::CheckSetting kChecks[] = {
    {IDC_OPT_CONFIRM_CLOSE_DATABASE, kConfirmCloseDatabase},
    {IDC_OPT_CONFIRM_EDIT_TABLE, kConfirmEditTable},
    {IDC_OPT_CONFIRM_REBUILD_TABLE, kConfirmRebuildTable},
    {IDC_OPT_CONFIRM_DELETE_RECORD, kConfirmDeleteRecord},
    {IDC_OPT_CONFIRM_UPDATE_RECORD, kConfirmUpdateRecord},
    {IDC_OPT_FORM_CTRL_VALIDATION, kFormCtrlValidation},
};
// Taken from the table itself, so it follows when rows change.
constexpr int kCheckCount = sizeof kChecks / sizeof kChecks[0];

}  // namespace

void ConfirmationOptionsPage::Load() { LoadChecks(kChecks, kCheckCount); }

void ConfirmationOptionsPage::Save() { SaveChecks(kChecks, kCheckCount); }
