/*
 * Shows the layout defaults next to a field picker and stores the edited values on OK. SetupWindow
 * lets the base class set up first, then fills the controls from the design settings; Ok writes
 * those settings back before it passes the message to the base class. Which fields are offered is
 * decided by the same rule the layout planner applies.
 */
#include "formdesign/dialogs/QuickLayoutDialog.h"

#include <cstdlib>
#include <string>

#include "db/dictionary/DictRecords.h"
#include "dbtools/dictionary/DefDialogSupport.h"
#include "formdesign/dialogs/ControlAttributesDialog.h"
#include "formdesign/dialogs/QuickLayoutPlan.h"
#include "resources/ResourceIds.h"
#include "services/settings/SettingsStore.h"

namespace {

constexpr uint16_t kLayoutPickerFlags =
    kPickerAvailableList | kPickerSelectedList | kPickerDragIn | kPickerSideBySide;
// The Border Style entries and the CtrlBorder value of each.
const char* const kBorderNames[] = {"None", "Underline", "Border"};
// Matched to kBorderNames by position: the combo box index picks the value, so index 1, Underline,
// stores 16. The index mapping at the end of SetupWindow must change along with both arrays.
constexpr int kBorderValues[] = {0, 16, 32};

int NumberIn(HWND dialog, int id) {
  // The edits take digits only; a number past the setting's range is cut.
  const std::string text = DlgText(dialog, id, 9);
  // A cleared edit counts as 0, not as the default of 4 that SetupWindow shows for an unset value.
  return text.empty() ? 0 : std::atoi(text.c_str());
}

}  // namespace

QuickFormLayoutDialog::QuickFormLayoutDialog(owl::Window* parent, Database* database, string* available,
                                             string* selected, const string& tableId)
    : PickerDialog(parent, IDD_QUICK_LAYOUT, available, selected, kLayoutPickerFlags, database, tableId) {}

bool QuickFormLayoutDialog::AcceptsAvailableField(const FieldDef& def) { return QuickLayoutOffers(def); }

void QuickFormLayoutDialog::SetupWindow() {
  PickerDialog::SetupWindow();
  SetDlgItemInt(Handle(), IDC_LAYOUT_VERT_SEP, static_cast<UINT>(DesignSetting(kVerticalSep, 4)), FALSE);
  SetDlgItemInt(Handle(), IDC_LAYOUT_LEFT_MARGIN, static_cast<UINT>(DesignSetting(kLeftMargin, 4)), FALSE);
  // Titles go on the left: the choice is shown, not offered.
  HWND position = GetDlgItem(Handle(), IDC_LAYOUT_TITLE_POSITION);
  SendMessageA(position, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Left"));
  SendMessageA(position, CB_SETCURSEL, 0, 0);
  EnableWindow(position, FALSE);
  ShowWindow(position, SW_HIDE);
  ShowWindow(GetDlgItem(Handle(), IDC_LAYOUT_TITLE_LABEL), SW_HIDE);
  HWND border = GetDlgItem(Handle(), IDC_LAYOUT_BORDER);
  for (const char* name : kBorderNames) SendMessageA(border, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  const int setting = DesignSetting(kCtrlBorder, 0);
  // A stored value other than 16 or 32 selects None, so a setting of 48 shows as None and becomes
  // 0 on OK.
  SendMessageA(border, CB_SETCURSEL, setting == 16 ? 1 : setting == 32 ? 2 : 0, 0);
}

void QuickFormLayoutDialog::Ok(owl::Message& msg) {
  SetDesignSetting(kVerticalSep, NumberIn(Handle(), IDC_LAYOUT_VERT_SEP));
  SetDesignSetting(kLeftMargin, NumberIn(Handle(), IDC_LAYOUT_LEFT_MARGIN));
  const int border = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_LAYOUT_BORDER, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected; the range test then falls back to
  // entry 0, so the array is not read out of bounds.
  SetDesignSetting(kCtrlBorder, kBorderValues[border >= 0 && border < 3 ? border : 0]);
  PickerDialog::Ok(msg);
}
