/*
 * Lets the user pick one record of a report table from a scrolling list and, when the caller wants
 * it, an action to go with it. SetupWindow attaches the list and looks up the two fields shown;
 * the list's requests then come in through DefWndProc and its notifications through DefChildProc.
 * Row text is built from whatever record the table stands on. Ok moves the table to the chosen
 * record, so the caller finds its answer in the table and in the shared selection.
 */
#include "reportdesign/ReportListDialog.h"

#include "controls/scrollwindow/ScrollProtocol.h"
#include "db/tables/BtrieveTable.h"
#include "db/fields/Field.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"

namespace {

constexpr int kDescriptionShown = 60;
constexpr int kActionButtons = 4;

}  // namespace

ReportListDialog::ReportListDialog(owl::Window* parent, int resourceId, BtrieveTable* reports,
                                   const char* caption, ReportSelection* selection)
    : AppDialog(parent, resourceId),
      ListSource(reports, nullptr, Services() ? Services()->Settings() : nullptr),
      reports_(reports),
      caption_(caption ? caption : ""),
      selection_(selection) {}

void ReportListDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  CenterOver(GetParent(dialog));
  if (!caption_.empty()) SetWindowTextA(dialog, caption_.c_str());
  HWND list = GetDlgItem(dialog, IDC_REPORT_LIST);
  SetWindow(list);
  int tabs[] = {2, 125, 160};
  SendMessageA(list, SWM_SETTABS, 3, reinterpret_cast<LPARAM>(tabs));
  // Header and row text both begin and end with a tab, so a column added here needs its
  // counterpart in GetRowText.
  SendMessageA(list, SWM_SETHEADER, 0, reinterpret_cast<LPARAM>("\tDescription\tType\t"));
  // The fields must be found before the reload, because GetRowText gives an empty row while either
  // is null.
  if (reports_) {
    description_ = reports_->FindField(string("REPDESC"));
    type_ = reports_->FindField(string("REPTYPE"));
  }
  SendMessageA(list, SWM_RELOAD, 0, 0);
  SendMessageA(list, SWM_SELECT, 0, SendMessageA(list, SWM_GETTOPKEY, 0, 0));
  const bool actions = selection_ && selection_->action >= 0;
  for (int i = 0; i < kActionButtons; ++i)
    ShowWindow(GetDlgItem(dialog, IDC_REPORT_LIST_PRINTER + i), actions ? SW_SHOW : SW_HIDE);
  if (actions) {
    // Action 0 counts as 1, so the first button is the default; action 3 checks the button whose
    // id is IDC_REPORT_LIST + 3.
    const int word = selection_->action <= 1 ? 1 : selection_->action;
    CheckRadioButton(dialog, IDC_REPORT_LIST_PRINTER, IDC_REPORT_LIST_DESIGN, IDC_REPORT_LIST + word);
  }
}

std::string ReportListDialog::GetRowText() const {
  if (!description_ || !type_) return std::string();
  char text[kDescriptionShown + 1] = "";
  std::string description = " ";
  // If the read fails, the single space stays as the description.
  if (description_->GetText(text, sizeof text) == 0) description = text;
  int32_t type = 0;
  if (type_->GetLong(type) != 0) type = 0;
  return "\t" + description + "\t" + ReportTypeName(type) + "\t";
}

int ReportListDialog::FormatRow(ScrollRow* row) {
  rowText_.Assign(GetRowText().c_str());
  // The row's text comes from the member rowText_, which outlives this call; the string returned
  // by GetRowText does not.
  row->text = rowText_.Text();
  return static_cast<int>(GetRowText().size());
}

void ReportListDialog::DefWndProc(owl::Message& msg) {
  if ((msg.message >= SWM_NOTIFYCREATE && msg.message <= SWM_GETKEY) || msg.message == SWM_CHAR) {
    msg.result = HandleRequest(msg.message, msg.wParam, reinterpret_cast<ScrollRow*>(msg.lParam));
    return;
  }
  AppDialog::DefWndProc(msg);
}

void ReportListDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_REPORT_LIST) {
    // A double click is posted as an OK command instead of calling Ok, so the list finishes its
    // notification before the dialog is destroyed.
    if (msg.NotifyCode() == SWN_DBLCLK)
      PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    else
      Notify(msg.NotifyCode());
    return;
  }
  AppDialog::DefChildProc(msg);
}

void ReportListDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  const LRESULT key = SendDlgItemMessageA(dialog, IDC_REPORT_LIST, SWM_GETCURKEY, 0, 0);
  // Without a chosen row there is nothing to open: the dialog stays as it is.
  if (key == kNoKey) return;
  // A nonzero status means the record could not be reached; the dialog then stays open and the
  // action word is unchanged.
  if (!reports_ || reports_->GetDirect(static_cast<int32_t>(key), 0) != 0) {
    MessageBeep(0);
    return;
  }
  if (selection_ && selection_->action >= 0) {
    // The reverse of SetupWindow's mapping; a negative action, meaning none was asked for, is left
    // alone.
    for (int id = IDC_REPORT_LIST_PRINTER; id <= IDC_REPORT_LIST_DESIGN; ++id)
      if (IsDlgButtonChecked(dialog, id) == BST_CHECKED)
        selection_->action = static_cast<int16_t>(id - IDC_REPORT_LIST);
  }
  Destroy(IDOK);
}

int ReportListChooser::Choose(owl::Window* parent, BtrieveTable* reports, const char* title,
                              ReportSelection* selection) {
  ReportListDialog dialog(parent, IDD_REPORT_LIST, reports, title, selection);
  return dialog.Execute() == IDOK ? 1 : 0;
}
