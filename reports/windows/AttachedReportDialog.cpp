/*
 * Edits an AttachedReportRecord through the dialog's controls, which hold the pending choice until
 * OK. SetupWindow fills them from the record, CmSelect and CmClear touch only the controls, and Ok
 * reads them back and raises `changed` when something differs. The text of the ID control is the
 * shared state: EnableOptions reads it to decide whether a report is attached, so it has to run
 * after that text changes.
 */
#include "reports/windows/AttachedReportDialog.h"

#include "base/AnsiCase.h"
#include "reports/model/ReportManager.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// The id field holds at most this many characters and its terminator.
constexpr size_t kStoredIdChars = 9;
constexpr int kIdRead = 40;

struct FlagBox {
  int id;
  int16_t flag;
};
// Order matters: EnableOptions clears the first three entries by index, so the keep-open box has
// to stay last.
const FlagBox kFlagBoxes[] = {{IDC_ATTACHED_ADDS, kAttachedPrintAdds},
                              {IDC_ATTACHED_EDITS, kAttachedPrintEdits},
                              {IDC_ATTACHED_DELETES, kAttachedPrintDeletes},
                              {IDC_ATTACHED_KEEP_OPEN, kAttachedPrintKeepOpen}};
// The boxes that only mean something with a report attached.
const int kWhenAttached[] = {IDC_ATTACHED_ADDS, IDC_ATTACHED_EDITS, IDC_ATTACHED_DELETES, IDC_ATTACHED_CLEAR};

// Text beyond 39 characters is cut. The buffer starts empty, so a control that can't be read gives
// an empty string.
std::string ItemText(HWND dialog, int id) {
  char text[kIdRead] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void ShowReport(HWND dialog, const Report& report) {
  SetDlgItemTextA(dialog, IDC_ATTACHED_ID, report.settings.Id().c_str());
  SetDlgItemTextA(dialog, IDC_ATTACHED_NAME, report.settings.Name().c_str());
  SetDlgItemTextA(dialog, IDC_ATTACHED_KIND, ReportTypeName(report.settings.Kind()).c_str());
}

}  // namespace

AttachedReportDialog::AttachedReportDialog(owl::Window* parent, AttachedReportRecord& record,
                                           ReportManager* reports)
    : AppDialog(parent, IDD_ATTACHED_REPORT), record_(record), reports_(reports) {}

const owl::MessageMap& AttachedReportDialog::ClassMap() {
  static const owl::MessageMap map(&AppDialog::ClassMap(),
                                   {
                                       owl::OnChild(IDC_ATTACHED_SELECT, &AttachedReportDialog::CmSelect),
                                       owl::OnChild(IDC_ATTACHED_CLEAR, &AttachedReportDialog::CmClear),
                                   });
  return map;
}

void AttachedReportDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  SetDlgItemTextA(Handle(), IDC_ATTACHED_ID, record_.reportId.c_str());
  // An ID of 1 to 8 characters is looked up; a longer one is still shown, but without a name and
  // kind.
  if (reports_ && !record_.reportId.empty() && record_.reportId.size() < kStoredIdChars) {
    if (std::unique_ptr<Report> report =
            reports_->SelectReport(kReportActionAttach, 0, record_.reportId.c_str(), nullptr)) {
      SetDlgItemTextA(Handle(), IDC_ATTACHED_NAME, report->settings.Name().c_str());
      SetDlgItemTextA(Handle(), IDC_ATTACHED_KIND, ReportTypeName(report->settings.Kind()).c_str());
    }
  }
  // The boxes are set before EnableOptions, which clears the first three again when the ID is
  // empty.
  for (const FlagBox& box : kFlagBoxes)
    CheckDlgButton(Handle(), box.id, (record_.printFlags & box.flag) ? BST_CHECKED : BST_UNCHECKED);
  EnableOptions();
}

// The keep-open box is neither disabled nor cleared here; Ok drops its flag when no report is
// attached.
void AttachedReportDialog::EnableOptions() {
  const bool attached = !ItemText(Handle(), IDC_ATTACHED_ID).empty();
  for (int id : kWhenAttached) EnableWindow(GetDlgItem(Handle(), id), attached ? TRUE : FALSE);
  if (!attached)
    for (int i = 0; i < 3; ++i) CheckDlgButton(Handle(), kFlagBoxes[i].id, BST_UNCHECKED);
}

void AttachedReportDialog::CmSelect(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED || !reports_) return;
  const std::string current = ItemText(Handle(), IDC_ATTACHED_ID);
  std::unique_ptr<Report> report =
      reports_->SelectReport(kReportActionAttach, kSelectAlwaysChoose, current.c_str(), nullptr);
  if (!report) return;
  // A report over another table is refused before the controls are touched, so the earlier choice
  // stays. Without a message service the refusal is silent.
  if (!AnsiEqualNoCase(report->GetDataView().GetPrimaryTable().CStr(), record_.rootTableId)) {
    if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr)
      messages->Notify(IDS_ATTACHED_REPORT_OTHER_TABLE);
    return;
  }
  ShowReport(Handle(), *report);
  EnableOptions();
}

void AttachedReportDialog::CmClear(owl::Message& msg) {
  if (msg.NotifyCode() != BN_CLICKED) return;
  SetDlgItemTextA(Handle(), IDC_ATTACHED_ID, "");
  SetDlgItemTextA(Handle(), IDC_ATTACHED_NAME, "");
  SetDlgItemTextA(Handle(), IDC_ATTACHED_KIND, "");
  EnableOptions();
}

void AttachedReportDialog::Ok(owl::Message&) {
  const std::string id = ItemText(Handle(), IDC_ATTACHED_ID);
  // An ID that differs only in case counts as unchanged, and the record keeps its old spelling.
  // `changed` is only ever set here, so the caller has to clear it beforehand.
  if (!AnsiEqualNoCase(id, record_.reportId)) {
    record_.reportId = id;
    record_.changed = 1;
  }
  int16_t flags = 0;
  // Flags count only with a report attached. With the adds and keep-open boxes checked the result
  // is 1 | 8 = 9; with an empty ID it is 0 whatever the boxes say.
  if (!record_.reportId.empty())
    for (const FlagBox& box : kFlagBoxes)
      if (IsDlgButtonChecked(Handle(), box.id) == BST_CHECKED) flags = static_cast<int16_t>(flags | box.flag);
  if (flags != record_.printFlags) {
    record_.printFlags = flags;
    record_.changed = 1;
  }
  Destroy(IDOK);
}
