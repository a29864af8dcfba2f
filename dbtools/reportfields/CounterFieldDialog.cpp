/*
 * Runs the dialog for a counter field on a private copy of the caller's field. Its central value
 * is the counter type, a two-digit number that set-up splits into a radio button and the nulls
 * check box and that OK puts together again. The choice of counted field steers the buttons:
 * whenever it changes, a field that is no number forces Count. OK checks the name, turns the
 * controls into a type and an event id, applies them to the copy and then overwrites the caller's
 * field.
 */
#include "dbtools/reportfields/CounterFieldDialog.h"

#include <string>

#include "controls/fieldlists/FieldText.h"
#include <windows.h>

#include "db/views/DataView.h"
#include "dbtools/reportfields/ReportFieldChecks.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr int kNameLimit = 32;
constexpr int kButtons = 5;

}  // namespace

// `view` and `field` must not be null, and `field` must stay valid until the dialog closes, since
// Ok writes through it.
CounterFieldDialog::CounterFieldDialog(owl::Window* parent, DataView* view, int index, ViewField* field)
    : AppDialog(parent, IDD_COUNTER_FIELD),
      view_(view),
      index_(index),
      field_(field),
      copy_(*field),
      counted_(new ValueCombo(this, IDC_COUNTER_COUNTED, kFieldShowNameDescription)) {
  if (view_->GetFieldListMode() != 1) view_->SetFieldListMode(1);
}

void CounterFieldDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  for (int i = 0; i < view_->GetFieldCount(); ++i) {
    const ViewField* field = view_->GetViewField(i);
    if (field->kind == kViewFieldDatabase)
      counted_->AddItem(field->name, string(field->def.Description().c_str()));
  }
  // A counted field that is no longer among the view's database fields gives way to the first row.
  if (counted_->SelectByName(copy_.sourceField) < 0) counted_->SetSelIndex(0);
  counted_->Send(CB_SETEXTENDEDUI, TRUE);
  for (int i = 0; i < view_->GetEventCount(); ++i) {
    const ReportViewEvent* event = view_->GetEvent(i);
    const int at = static_cast<int>(SendDlgItemMessageA(dialog, IDC_COUNTER_EVENT, CB_ADDSTRING, 0,
                                                        reinterpret_cast<LPARAM>(event->GetName().CStr())));
    if (event->id == copy_.event) SendDlgItemMessageA(dialog, IDC_COUNTER_EVENT, CB_SETCURSEL, at, 0);
  }
  SendDlgItemMessageA(dialog, IDC_COUNTER_NAME, EM_LIMITTEXT, kNameLimit, 0);
  SetDlgItemTextA(dialog, IDC_COUNTER_NAME, copy_.name.CStr());
  // The tens are the radio button and the units the nulls flag: 21 checks the button two after
  // IDC_COUNTER_SUM (Average) and ticks the nulls box. A type of 50 or more checks no button.
  const int button = copy_.counterMode / 10;
  if (button >= 0 && button < kButtons)
    CheckRadioButton(dialog, IDC_COUNTER_SUM, IDC_COUNTER_MINIMUM, IDC_COUNTER_SUM + button);
  CheckDlgButton(dialog, IDC_COUNTER_NULLS, copy_.counterMode % 10 == 1 ? BST_CHECKED : BST_UNCHECKED);
  ShowWindow(GetDlgItem(dialog, IDC_COUNTER_AFTER_PRINTING), SW_HIDE);
  // Runs after the buttons are set, so that it can override a stored type the counted field does
  // not allow.
  CheckCountedField();
}

// Going back to a number enables the other buttons again but leaves Count checked; the earlier
// choice is not remembered.
void CounterFieldDialog::CheckCountedField() {
  HWND dialog = Handle();
  const bool numeric = CounterMayComputeOn(*view_, counted_->GetSelectedName().CStr());
  if (!numeric) CheckRadioButton(dialog, IDC_COUNTER_SUM, IDC_COUNTER_MINIMUM, IDC_COUNTER_COUNT);
  // The loop and the arithmetic on IDC_COUNTER_SUM need the five button ids to be consecutive, in
  // the order of the counter types.
  for (int id = IDC_COUNTER_SUM; id <= IDC_COUNTER_MINIMUM; ++id)
    if (id != IDC_COUNTER_COUNT) EnableWindow(GetDlgItem(dialog, id), numeric ? TRUE : FALSE);
}

void CounterFieldDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_COUNTER_COUNTED &&
      msg.NotifyCode() == CBN_SELCHANGE)
    CheckCountedField();
  AppDialog::DefChildProc(msg);
}

void CounterFieldDialog::DefWndProc(owl::Message& msg) {
  if (msg.message == WM_MEASUREITEM) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam);
    if (static_cast<int>(item.CtlID) == IDC_COUNTER_COUNTED && counted_->MeasureItem(item)) {
      msg.result = TRUE;
      return;
    }
  }
  AppDialog::DefWndProc(msg);
}

void CounterFieldDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  char name[kNameLimit + 1] = "";
  GetDlgItemTextA(dialog, IDC_COUNTER_NAME, name, sizeof name);
  if (int refused = CheckReportFieldName(*view_, name, index_)) {
    if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) messages->Notify(refused);
    FocusItem(IDC_COUNTER_NAME, true);
    return;
  }
  // With no button checked the type falls back to 0, Sum.
  int button = 0;
  for (int i = 0; i < kButtons; ++i)
    if (IsDlgButtonChecked(dialog, IDC_COUNTER_SUM + i) == BST_CHECKED) button = i;
  const int type = CounterTypeOfButtons(button, IsDlgButtonChecked(dialog, IDC_COUNTER_NULLS) == BST_CHECKED);
  int eventId = 0;
  const int row = static_cast<int>(SendDlgItemMessageA(dialog, IDC_COUNTER_EVENT, CB_GETCURSEL, 0, 0));
  if (row >= 0) {
    // CB_GETLBTEXTLEN leaves out the closing null, so up to 127 characters fit; a longer name is
    // not fetched.
    char eventName[128] = "";
    if (SendDlgItemMessageA(dialog, IDC_COUNTER_EVENT, CB_GETLBTEXTLEN, row, 0) <
        static_cast<LRESULT>(sizeof eventName))
      SendDlgItemMessageA(dialog, IDC_COUNTER_EVENT, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(eventName));
    // Looked up by name, so the row need not match the event's index in the view. Without a match
    // the id stays 0, no event.
    if (const ReportViewEvent* event = view_->GetEvent(view_->FindEvent(eventName))) eventId = event->id;
  }
  ApplyCounter(*view_, copy_, name, counted_->GetSelectedName().CStr(), type, eventId);
  *field_ = copy_;
  Destroy(IDOK);
}
