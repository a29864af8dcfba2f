/*
 * Edits the report window's options, taking the initial values from the stored settings and
 * writing to the caller's record only when OK succeeds. The check marks themselves are the
 * dialog's state: SetupWindow sets them, EnableChoices derives the enabled controls from them
 * after each click, and Ok reads them back. The zoom step is not edited here and stays as the
 * caller had it.
 */
#include "reports/windows/ReportWindowOptionsDialog.h"

#include <cstdlib>

#include "controls/numeric/NumericEdit.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"
#include "services/settings/SettingsStore.h"

namespace {

NumericEditSpec MagnificationSpec() {
  NumericEditSpec spec;
  spec.step = 10;
  spec.min = kZoomMin;
  spec.max = kZoomMax;
  spec.unitSuffix = "%";
  spec.flags |= kNumShowSuffix;
  return spec;
}

int StoredSetting(int index, int fallback) {
  SettingsStore* settings = Services() ? Services()->Settings() : nullptr;
  // The store wins whenever there is one; the caller's value counts only without it.
  return settings ? settings->GetInt(index) : fallback;
}

}  // namespace

ReportWindowOptionsDialog::ReportWindowOptionsDialog(owl::Window* parent, ReportWindowOptions* options)
    : AppDialog(parent, IDD_REPORT_WINDOW_OPTIONS),
      options_(options),
      magnification_(new NumericEdit(this, IDC_RWO_MAGNIFICATION, MagnificationSpec())) {}

void ReportWindowOptionsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  HWND dialog = Handle();
  const bool fitHeight = StoredSetting(kWindowPage, options_->fitPageHeight) != 0;
  const bool fitWindow = StoredSetting(kZoomToFit, options_->zoomToFit) != 0;
  CheckRadioButton(dialog, IDC_RWO_AS_DESIGNED, IDC_RWO_FIT_HEIGHT,
                   fitHeight ? IDC_RWO_FIT_HEIGHT : IDC_RWO_AS_DESIGNED);
  CheckRadioButton(dialog, IDC_RWO_FIT_WINDOW, IDC_RWO_CUSTOM,
                   fitWindow ? IDC_RWO_FIT_WINDOW : IDC_RWO_CUSTOM);
  CheckDlgButton(dialog, IDC_RWO_ON_DISK,
                 StoredSetting(kStoreOnDisk, options_->pagesOnDisk) ? BST_CHECKED : BST_UNCHECKED);
  magnification_->SetValue(StoredSetting(kMagnification, options_->magnification), false);
  // Must follow the check marks above, because it reads them to decide what is enabled.
  EnableChoices();
}

bool ReportWindowOptionsDialog::Checked(int id) const {
  return IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

void ReportWindowOptionsDialog::EnableChoices() {
  HWND dialog = Handle();
  if (Checked(IDC_RWO_FIT_HEIGHT)) {
    CheckRadioButton(dialog, IDC_RWO_FIT_WINDOW, IDC_RWO_CUSTOM, IDC_RWO_CUSTOM);
    EnableWindow(GetDlgItem(dialog, IDC_RWO_FIT_WINDOW), FALSE);
  } else {
    EnableWindow(GetDlgItem(dialog, IDC_RWO_FIT_WINDOW), TRUE);
  }
  // Comes last because the branch above may just have switched the choice to custom, which opens
  // the magnification field.
  EnableWindow(GetDlgItem(dialog, IDC_RWO_MAGNIFICATION), Checked(IDC_RWO_CUSTOM) ? TRUE : FALSE);
}

void ReportWindowOptionsDialog::DefChildProc(owl::Message& msg) {
  // The range test takes in both radio pairs, so their ids must lie between these two ends.
  if (msg.message == WM_COMMAND && msg.NotifyCode() == BN_CLICKED && msg.CommandId() >= IDC_RWO_AS_DESIGNED &&
      msg.CommandId() <= IDC_RWO_CUSTOM)
    EnableChoices();
  AppDialog::DefChildProc(msg);
}

void ReportWindowOptionsDialog::Ok(owl::Message&) {
  char text[NumericEdit::kTextLimit + 1] = "";
  GetDlgItemTextA(Handle(), IDC_RWO_MAGNIFICATION, text, sizeof text);
  // Parsing stops at the first character that is no digit, so "75%" gives 75. Empty text gives 0
  // and "-5" wraps to a huge unsigned value; the range test refuses both.
  const unsigned long typed = strtoul(text, nullptr, 10);
  if (typed < static_cast<unsigned long>(kZoomMin) || typed > static_cast<unsigned long>(kZoomMax)) {
    if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr)
      messages->Notify(IDS_MAGNIFICATION_RANGE, kZoomMin, kZoomMax);
    FocusItem(IDC_RWO_MAGNIFICATION, true);
    // Leaves the dialog open with the caller's record still untouched, since the fields are
    // written only below.
    return;
  }
  options_->magnification = static_cast<int>(typed);
  options_->fitPageHeight = Checked(IDC_RWO_FIT_HEIGHT) ? 1 : 0;
  options_->zoomToFit = Checked(IDC_RWO_FIT_WINDOW) ? 1 : 0;
  options_->pagesOnDisk = Checked(IDC_RWO_ON_DISK) ? 1 : 0;
  Destroy(IDOK);
}
