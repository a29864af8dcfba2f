/*
 * Runs the dialog for a computed report field on a private copy of the caller's field. Set-up
 * fills the controls from the copy, then lets the equivalent field, if one is chosen, overwrite
 * and grey the definition controls. Changes of type or case wait in the controls until OK, while
 * the equivalent field's name and validation go straight into the copy. OK checks the name first,
 * gathers the controls into one input record, has it applied to the copy and only then overwrites
 * the caller's field, so leaving any other way changes nothing outside.
 */
#include "dbtools/reportfields/ComputedFieldDialog.h"

#include <algorithm>
#include <string>

#include "controls/fieldlists/FieldText.h"
#include <windows.h>

#include "db/views/DataView.h"
#include "dbtools/reportfields/ReportFieldChecks.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// The edit controls are limited to these lengths and the buffers in Ok are one byte longer, so the
// closing null fits: 32 characters need 33 bytes.
constexpr int kNameLimit = 32;
constexpr int kExpressionLimit = 64;
constexpr int kTypeCount = 6;
// A row's position is the case control value itself: Ok stores the selected row number, so
// reordering these names would change what is saved.
const char* const kCaseNames[] = {"None", "Upper Case", "First Letter Capital", "Numeric"};
const char kNone[] = "--none--";
// The definition's controls and their labels, greyed while an equivalent
// field gives the definition.
const int kDefinitionControls[] = {
    IDC_COMPUTED_TYPE,       IDC_COMPUTED_CASE,           IDC_COMPUTED_SIZE,       IDC_COMPUTED_DECIMALS,
    IDC_COMPUTED_SIZE_LABEL, IDC_COMPUTED_DECIMALS_LABEL, IDC_COMPUTED_TYPE_LABEL, IDC_COMPUTED_CASE_LABEL};

// Gives -1 (CB_ERR) when no row is selected; callers that need a value raise it to 0.
int Selected(HWND dialog, int id) {
  return static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

// A row outside 0 to count - 1 falls back to row 0: a stored type of 9 with six rows selects the
// first type instead of clearing the selection.
void Select(HWND dialog, int id, int row, int count) {
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row >= 0 && row < count ? row : 0), 0);
}

}  // namespace

// Both `view` and `field` are dereferenced here and must not be null. `field` has to stay valid
// until the dialog closes, because Ok writes through it.
ComputedFieldDialog::ComputedFieldDialog(owl::Window* parent, DataView* view, int index, ViewField* field)
    : AppDialog(parent, IDD_COMPUTED_FIELD),
      view_(view),
      index_(index),
      field_(field),
      copy_(*field),
      equivalent_(new ValueCombo(this, IDC_COMPUTED_EQUIVALENT, kFieldShowNameDescription)) {
  if (view_->GetFieldListMode() != 1) view_->SetFieldListMode(1);
}

void ComputedFieldDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  for (int type = 0; type < kTypeCount; ++type)
    SendDlgItemMessageA(dialog, IDC_COMPUTED_TYPE, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(DataTypeName(type)));
  // The row number doubles as the field type, both here and when Ok reads it back.
  Select(dialog, IDC_COMPUTED_TYPE, copy_.def.Type(), kTypeCount);
  for (const char* name : kCaseNames)
    SendDlgItemMessageA(dialog, IDC_COMPUTED_CASE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  Select(dialog, IDC_COMPUTED_CASE, copy_.def.CaseControl(), 4);
  for (int i = 0; i < view_->GetEventCount(); ++i) {
    const ReportViewEvent* event = view_->GetEvent(i);
    const int at = static_cast<int>(SendDlgItemMessageA(dialog, IDC_COMPUTED_EVENT, CB_ADDSTRING, 0,
                                                        reinterpret_cast<LPARAM>(event->GetName().CStr())));
    // The row comes from CB_ADDSTRING's answer. When no event has the field's id, the combo is
    // left without a selection.
    if (event->id == copy_.event) SendDlgItemMessageA(dialog, IDC_COMPUTED_EVENT, CB_SETCURSEL, at, 0);
  }
  // The event is shown but cannot be changed; Ok still reads it, since a disabled combo keeps its
  // selection.
  EnableWindow(GetDlgItem(dialog, IDC_COMPUTED_EVENT), FALSE);
  EnableWindow(GetDlgItem(dialog, IDC_COMPUTED_EVENT_LABEL), FALSE);
  for (int i = 0; i < view_->GetFieldCount(); ++i) {
    const ViewField* field = view_->GetViewField(i);
    if (field->kind == kViewFieldDatabase)
      equivalent_->AddItem(field->name, string(field->def.Description().c_str()));
  }
  // Inserted after the fields so that it takes row 0, which EquivalentChanged reads as "no
  // equivalent field".
  equivalent_->InsertString(kNone, 0);
  equivalent_->Send(CB_SETEXTENDEDUI, TRUE);
  if (equivalent_->SelectByName(copy_.sourceField) < 0) equivalent_->SetSelIndex(0);
  SendDlgItemMessageA(dialog, IDC_COMPUTED_NAME, EM_LIMITTEXT, kNameLimit, 0);
  SendDlgItemMessageA(dialog, IDC_COMPUTED_EXPRESSION, EM_LIMITTEXT, kExpressionLimit, 0);
  SetDlgItemTextA(dialog, IDC_COMPUTED_NAME, copy_.name.CStr());
  SetDlgItemTextA(dialog, IDC_COMPUTED_EXPRESSION, copy_.expression.CStr());
  CheckDlgButton(dialog, IDC_COMPUTED_REQUIRED,
                 (copy_.def.Flags() & kFieldRequired) ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(dialog, IDC_COMPUTED_SIZE, static_cast<UINT>(copy_.def.Size()), FALSE);
  SetDlgItemInt(dialog, IDC_COMPUTED_DECIMALS, static_cast<UINT>(copy_.def.Decimals()), FALSE);
  // Has to come last: it reads the selection made above and replaces the stored type, case, size
  // and decimals with those of the equivalent field.
  EquivalentChanged();
}

// Without an equivalent field the copy loses its source, id and validation, but the controls keep
// their values as a starting point for typing. With one, its current definition is written into
// the controls, where Ok picks it up. If the lookup fails, the controls keep what they showed and
// are greyed all the same.
void ComputedFieldDialog::EquivalentChanged() {
  HWND dialog = Handle();
  const bool none = equivalent_->GetSelIndex() <= 0;
  if (none) {
    copy_.sourceField = string();
    copy_.def.SetId("");
    copy_.def.SetValidation(kValidateNone);
  } else {
    copy_.sourceField = equivalent_->GetSelectedName();
    FieldDef def;
    if (view_->LookupFieldDef(copy_.sourceField, def)) {
      Select(dialog, IDC_COMPUTED_TYPE, def.Type(), kTypeCount);
      Select(dialog, IDC_COMPUTED_CASE, def.CaseControl(), 4);
      SetDlgItemInt(dialog, IDC_COMPUTED_SIZE, static_cast<UINT>(def.Size()), FALSE);
      SetDlgItemInt(dialog, IDC_COMPUTED_DECIMALS, static_cast<UINT>(def.Decimals()), FALSE);
      // Validation has no control in this dialog, so it travels in the copy until Ok.
      copy_.def.SetValidation(def.Validation());
    }
  }
  for (int id : kDefinitionControls) EnableWindow(GetDlgItem(dialog, id), none ? TRUE : FALSE);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the controls that depend on the type must be brought
  // up to date by hand.
  TypeChanged();
}

// Decimals are shown for Numeric only. Hiding does not clear the control, so Ok still reads the
// number in it.
void ComputedFieldDialog::TypeChanged() {
  HWND dialog = Handle();
  const int type = Selected(dialog, IDC_COMPUTED_TYPE);
  const int show = type == kFieldNumeric ? SW_SHOW : SW_HIDE;
  ShowWindow(GetDlgItem(dialog, IDC_COMPUTED_DECIMALS), show);
  ShowWindow(GetDlgItem(dialog, IDC_COMPUTED_DECIMALS_LABEL), show);
  SetDlgItemTextA(dialog, IDC_COMPUTED_SIZE_LABEL, type == kFieldText ? "Max Si&ze:" : "Edit &Length:");
}

void ComputedFieldDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.NotifyCode() == CBN_SELCHANGE) {
    if (msg.CommandId() == IDC_COMPUTED_EQUIVALENT) EquivalentChanged();
    if (msg.CommandId() == IDC_COMPUTED_TYPE) TypeChanged();
  }
  AppDialog::DefChildProc(msg);
}

// WM_MEASUREITEM can arrive while the dialog is being created, before SetupWindow; the combo
// object exists since the constructor and can answer it.
void ComputedFieldDialog::DefWndProc(owl::Message& msg) {
  if (msg.message == WM_MEASUREITEM) {
    auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(msg.lParam);
    if (static_cast<int>(item.CtlID) == IDC_COMPUTED_EQUIVALENT && equivalent_->MeasureItem(item)) {
      msg.result = TRUE;
      return;
    }
  }
  AppDialog::DefWndProc(msg);
}

void ComputedFieldDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  char name[kNameLimit + 1] = "";
  GetDlgItemTextA(dialog, IDC_COMPUTED_NAME, name, sizeof name);
  // Checked before anything is applied: on a refusal the dialog stays open, with the focus on the
  // name and the caller's field unchanged.
  if (int refused = CheckReportFieldName(*view_, name, index_)) {
    if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) messages->Notify(refused);
    FocusItem(IDC_COMPUTED_NAME, true);
    return;
  }
  char expression[kExpressionLimit + 1] = "";
  GetDlgItemTextA(dialog, IDC_COMPUTED_EXPRESSION, expression, sizeof expression);
  ComputedInput input;
  input.name = name;
  input.expression = expression;
  input.type = std::max(Selected(dialog, IDC_COMPUTED_TYPE), 0);
  input.caseControl = std::max(Selected(dialog, IDC_COMPUTED_CASE), 0);
  // GetDlgItemInt answers 0 for an empty or non-numeric text, so such input is stored as size 0;
  // the same holds for the decimals.
  input.size = static_cast<int>(GetDlgItemInt(dialog, IDC_COMPUTED_SIZE, nullptr, FALSE));
  input.decimals = static_cast<int>(GetDlgItemInt(dialog, IDC_COMPUTED_DECIMALS, nullptr, FALSE));
  input.required = IsDlgButtonChecked(dialog, IDC_COMPUTED_REQUIRED) == BST_CHECKED;
  input.validation = copy_.def.Validation();
  input.eventId = 0;
  const int row = Selected(dialog, IDC_COMPUTED_EVENT);
  if (const ReportViewEvent* event = view_->GetEvent(row)) input.eventId = event->id;
  // Leaves the source field and the definition's id alone; EquivalentChanged has already settled
  // them in the copy.
  ApplyComputed(copy_, input);
  *field_ = copy_;
  Destroy(IDOK);
}
