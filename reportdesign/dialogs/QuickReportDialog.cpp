/*
 * Collects the choices for a new column report and applies them only when the entries pass.
 * SetupWindow caps the text lengths, and Ok checks, builds the elements and then stores the
 * settings. The report is not touched before both checks have passed.
 */
#include "reportdesign/dialogs/QuickReportDialog.h"

#include "reportdesign/dialogs/DialogItems.h"
#include "reportdesign/dialogs/QuickReport.h"
#include "reports/model/Report.h"
#include "resources/ResourceIds.h"

QuickReportDialog::QuickReportDialog(owl::Window* editor, Report& report)
    : AppDialog(editor, IDD_QUICK_REPORT), report_(report) {}

void QuickReportDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  // One less than the field width leaves room for the terminating zero.
  SendDlgItemMessageA(Handle(), IDC_QUICK_NAME, EM_LIMITTEXT, ReportSettings::kNameWidth - 1, 0);
  SendDlgItemMessageA(Handle(), IDC_QUICK_ID, EM_LIMITTEXT, kIdWidth - 1, 0);
}

void QuickReportDialog::Ok(owl::Message&) {
  HWND d = Handle();
  const std::string name = ItemText(d, IDC_QUICK_NAME);
  const std::string id = ItemText(d, IDC_QUICK_ID);
  EntryFailure failure;
  // The name is tested first, so with both fields empty the focus goes to the name.
  if (name.empty()) {
    failure.message = IDS_REPORT_NO_DESCRIPTION;
    failure.control = IDC_QUICK_NAME;
  } else if (id.empty()) {
    failure.message = IDS_REPORT_NO_ID;
    failure.control = IDC_QUICK_ID;
  }
  if (failure.Failed()) {
    ShowFailure(*this, failure);
    // Returning without Destroy keeps the dialog open for a correction.
    return;
  }
  QuickReportChoices choices;
  choices.title = ItemText(d, IDC_QUICK_TITLE);
  choices.date = Checked(d, IDC_QUICK_DATE);
  choices.pageNumber = Checked(d, IDC_QUICK_PAGE);
  BuildQuickReport(report_, choices);
  report_.settings.SetId(id.c_str());
  report_.settings.SetName(name.c_str());
  report_.settings.SetHasStartupDialog(Checked(d, IDC_QUICK_STARTUP) ? 1 : 0);
  Destroy(IDOK);
}
