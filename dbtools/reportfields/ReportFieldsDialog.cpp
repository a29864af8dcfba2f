/*
 * Lets the user pick one field from a list of the whole view and answers through two integers of
 * the caller. The result is -1 from construction on and changes only on OK, while the row memory
 * is updated on OK and Cancel alike. The panel text is rebuilt from the selected name each time
 * the selection moves.
 */
#include "dbtools/reportfields/ReportFieldsDialog.h"

#include "controls/fieldlists/FieldText.h"
#include <windows.h>

#include "db/views/DataView.h"
#include "dbtools/reportfields/ReportFieldChecks.h"
#include "dbtools/views/ListOwnerDraw.h"
#include "resources/ResourceIds.h"

ReportFieldsDialog::ReportFieldsDialog(owl::Window* parent, DataView* view, int* result, int* rowMemory)
    : AppDialog(parent, IDD_REPORT_FIELDS),
      view_(view),
      result_(result),
      rowMemory_(rowMemory),
      list_(new FieldListBox(this, IDC_REPORT_FIELDS_LIST, 0, kFieldShowNameDescription)) {
  *result_ = -1;
}

void ReportFieldsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  for (int i = 0; i < view_->GetFieldCount(); ++i) {
    const ViewField* field = view_->GetViewField(i);
    list_->AddField(field->name, string(field->def.Description().c_str()));
  }
  list_->SetSelIndex(ReportFieldStartRow(*rowMemory_, list_->GetCount()));
  // Selecting a row from code sends no LBN_SELCHANGE, so the first description has to be filled in
  // here.
  FillPanel();
  FocusControl(list_, false);
}

void ReportFieldsDialog::FillPanel() {
  const std::string text = ReportFieldPanel(*view_, list_->GetSelFieldName().CStr());
  SetDlgItemTextA(Handle(), IDC_REPORT_FIELDS_PANEL, text.c_str());
}

// The field is found by name and not by row, so the answer is right even if the list's order
// differs from the view's.
void ReportFieldsDialog::Ok(owl::Message&) {
  *result_ = view_->FindField(list_->GetSelFieldName());
  *rowMemory_ = list_->GetSelIndex();
  Destroy(IDOK);
}

// The result keeps its -1, yet the next opening still moves on from the row left here.
void ReportFieldsDialog::Cancel(owl::Message&) {
  *rowMemory_ = list_->GetSelIndex();
  Destroy(IDCANCEL);
}

void ReportFieldsDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_REPORT_FIELDS_LIST) {
    if (msg.NotifyCode() == LBN_SELCHANGE) FillPanel();
    // A double click on a row counts as OK.
    if (msg.NotifyCode() == LBN_DBLCLK) Ok(msg);
  }
  AppDialog::DefChildProc(msg);
}

void ReportFieldsDialog::DefWndProc(owl::Message& msg) {
  if (AnswerListOwnerDraw(msg, {list_})) return;
  AppDialog::DefWndProc(msg);
}
