/*
 * Drives a dialog that edits one filter rule at a time and puts it straight into the caller's
 * vector. Set-up loads a copy of the entry into the controls; from then on the controls hold the
 * rule, and the notifications reaching DefChildProc keep field, operator, value and option boxes
 * in step. Store reads the controls back and leaves the checks and the insertion to
 * StoreFilterRule. StartNewRule stores, remembers the connector and clears the controls, so one
 * run can add several rules. The writing_ flag keeps the code's own changes to the value box from
 * being taken for typing.
 */
#include "dbtools/views/EditFilterRuleDialog.h"

#include "controls/fieldlists/FieldText.h"
#include "db/dictionary/DataDictionary.h"
#include <windows.h>

#include "db/views/DataView.h"
#include "db/Database.h"
#include "dbtools/views/ListOwnerDraw.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// Reads at most 255 characters, as the last byte of the buffer is for the NUL. The buffer starts
// empty so that a failed read gives an empty string.
std::string ItemText(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

}  // namespace

// An index outside the entries becomes -1, which makes the rule a new one. entries_ is a reference
// and insertAt_ may point at the caller's variable, so both must outlive the dialog. Without an
// insertAt the dialog's own counter is used; it starts at -1, which StoreFilterRule takes as the
// end of the entries.
EditFilterRuleDialog::EditFilterRuleDialog(owl::Window* parent, Database* database, DataView* view,
                                           int options, int index, std::vector<FilterRuleEntry>& entries,
                                           int* insertAt, const std::string& tableId)
    : AppDialog(parent, IDD_EDIT_FILTER_RULE),
      database_(database),
      view_(view),
      options_(options),
      index_(index >= 0 && index < static_cast<int>(entries.size()) ? index : -1),
      entries_(entries),
      insertAt_(insertAt ? insertAt : &ownInsertAt_),
      tableId_(tableId),
      fieldList_(new FieldListBox(this, IDC_RULE_FIELDS, 0, kFieldShowNameDescription)) {
  if (index_ >= 0) entry_ = entries_[static_cast<size_t>(index_)];
  // FieldChanged dereferences view_ only after testing this flag, so it must stay false when there
  // is no view.
  hasNamedValues_ = view_ && !view_->NamedValues().empty();
}

void EditFilterRuleDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  // The row number serves as the operator number, here and in SelectedOperator, so the operators
  // must be added in numeric order and the list must not sort them.
  for (int op = kFilterEq; op <= kFilterNull; ++op)
    SendDlgItemMessageA(dialog, IDC_RULE_OPERATORS, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(FilterOperatorName(op)));
  SendDlgItemMessageA(dialog, IDC_RULE_OPERATORS, LB_SETCURSEL, static_cast<WPARAM>(entry_.op), 0);
  if (DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr)
    for (const OfferedField& field : OfferedFilterFields(*dictionary, tableId_, view_, options_))
      fieldList_->AddFieldDef(string(field.name.c_str()), field.def);
  fieldList_->SelectField(string(entry_.fieldName.c_str()));
  SetDlgItemTextA(dialog, IDC_RULE_FIELD_NAME, entry_.fieldName.c_str());
  // Must run after the field is selected and before the value is shown: it refills the value-field
  // list for the field's type, and LB_SELECTSTRING below finds only names already in that list.
  // Passing false keeps the entry's value and field name.
  FieldChanged(false);
  const bool valueIsField = (entry_.flags & kRuleFieldValue) != 0 && hasNamedValues_;
  if (valueIsField)
    SendDlgItemMessageA(dialog, IDC_RULE_VALUE_FIELDS, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(entry_.value.c_str()));
  SetValueText(entry_.value);
  const char* opName = FilterOperatorName(entry_.op);
  SetDlgItemTextA(dialog, IDC_RULE_OPERATOR_NAME, opName ? opName : "");
  if (!hasNamedValues_) {
    ShowWindow(GetDlgItem(dialog, IDC_RULE_VALUE_FIELDS), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, IDC_RULE_IGNORE_NULL), SW_HIDE);
  }
  Check(dialog, IDC_RULE_IGNORE_NULL, (entry_.flags & kRuleNullPasses) != 0);
  // Two flags share this box; when the rule is stored, the field's type decides which of them the
  // tick stands for.
  Check(dialog, IDC_RULE_OPTION, (entry_.flags & (kRuleCaseSensitive | kRuleMonthDay)) != 0);
  // FieldChanged left this box disabled. It is enabled again only when a value field is selected,
  // since ignore-if-null applies to no other kind of value.
  Enable(dialog, IDC_RULE_IGNORE_NULL, ValueFieldName().size() > 0);
  const bool takesValue = OperatorTakesValue(entry_.op);
  Enable(dialog, IDC_RULE_VALUE, takesValue);
  Enable(dialog, IDC_RULE_VALUE_FIELDS, takesValue);
}

// Shows text exactly as given. ES_UPPERCASE is lifted during the write, because the edit control
// would otherwise convert a value-field name such as "Total" to "TOTAL". writing_ is set because
// SetWindowText raises EN_CHANGE, which DefChildProc would answer by dropping the selected value
// field.
void EditFilterRuleDialog::SetValueText(const std::string& text) {
  HWND edit = GetDlgItem(Handle(), IDC_RULE_VALUE);
  const LONG style = GetWindowLongA(edit, GWL_STYLE);
  writing_ = true;
  SetWindowLongA(edit, GWL_STYLE, style & ~ES_UPPERCASE);
  SetWindowTextA(edit, text.c_str());
  SetWindowLongA(edit, GWL_STYLE, style);
  writing_ = false;
}

// Adapts the option box, the value box and the value-field list to the selected field. byUser is
// true only for a real selection change: the old value belonged to another field and is cleared.
// Set-up and StartNewRule pass false and manage the value themselves.
void EditFilterRuleDialog::FieldChanged(bool byUser) {
  HWND dialog = Handle();
  const int row = fieldList_->GetSelIndex();
  FieldListItem* item = fieldList_->GetFieldItem(row);
  if (byUser) {
    SetValueText(std::string());
    SetDlgItemTextA(dialog, IDC_RULE_FIELD_NAME, fieldList_->GetFieldName(row).CStr());
  }
  HWND option = GetDlgItem(dialog, IDC_RULE_OPTION);
  // Hidden first, so the early return for a missing field leaves no option box showing. Store
  // counts a tick only while the box is visible.
  ShowWindow(option, SW_HIDE);
  if (!item || !item->Def()) {
    Check(dialog, IDC_RULE_IGNORE_NULL, false);
    Enable(dialog, IDC_RULE_IGNORE_NULL, false);
    return;
  }
  const FieldDef& def = *item->Def();
  if (const char* label = RuleOptionLabel(def.Type())) {
    SetWindowTextA(option, label);
    ShowWindow(option, SW_SHOW);
  } else {
    Check(dialog, IDC_RULE_OPTION, false);
  }
  HWND edit = GetDlgItem(dialog, IDC_RULE_VALUE);
  // The limit applies to typing only, not to text set by the program, so a value-field name longer
  // than the field still fits. A limit of 0 gives the control's default maximum.
  SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(def.Size() > 0 ? def.Size() : 0), 0);
  const LONG style = GetWindowLongA(edit, GWL_STYLE);
  SetWindowLongA(edit, GWL_STYLE, def.CaseControl() == 1 ? style | ES_UPPERCASE : style & ~ES_UPPERCASE);
  if (!hasNamedValues_) return;
  HWND values = GetDlgItem(dialog, IDC_RULE_VALUE_FIELDS);
  SendMessageA(values, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : ValueFieldsOfType(*view_, def.Type()))
    SendMessageA(values, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  if (SendMessageA(values, LB_GETCOUNT, 0, 0) == 0) Check(dialog, IDC_RULE_IGNORE_NULL, false);
  // Refilling the list dropped its selection, so no value field is chosen at this point;
  // ValueFieldChosen enables the box again.
  Enable(dialog, IDC_RULE_IGNORE_NULL, false);
}

// An operator without a value clears and disables both value controls, so that a leftover value
// does not seem to count. Setting the list selection from code raises no LBN_SELCHANGE, so this
// does not lead back into ValueFieldChosen.
void EditFilterRuleDialog::OperatorChanged() {
  HWND dialog = Handle();
  const int op = SelectedOperator();
  if (!OperatorTakesValue(op)) {
    SetValueText(std::string());
    Enable(dialog, IDC_RULE_VALUE, false);
    SendDlgItemMessageA(dialog, IDC_RULE_VALUE_FIELDS, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Enable(dialog, IDC_RULE_VALUE_FIELDS, false);
  } else {
    Enable(dialog, IDC_RULE_VALUE, true);
    Enable(dialog, IDC_RULE_VALUE_FIELDS, true);
    Check(dialog, IDC_RULE_OPTION, false);
    Check(dialog, IDC_RULE_IGNORE_NULL, false);
  }
  const char* opName = FilterOperatorName(op);
  SetDlgItemTextA(dialog, IDC_RULE_OPERATOR_NAME, opName ? opName : "");
}

// Copies the chosen name into the value box. It goes through SetValueText so that the list
// selection survives the text change.
void EditFilterRuleDialog::ValueFieldChosen() {
  const std::string name = ValueFieldName();
  if (name.empty()) return;
  SetValueText(name);
  Enable(Handle(), IDC_RULE_IGNORE_NULL, true);
}

// With no row selected, as after StartNewRule, the operator counts as kFilterEq.
int EditFilterRuleDialog::SelectedOperator() const {
  const int op = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_RULE_OPERATORS, LB_GETCURSEL, 0, 0));
  return op < 0 ? kFilterEq : op;
}

// Empty means that no value field is chosen, and StoreFilterRule then falls back on the typed
// text. The buffer has one byte more than the text length for the NUL.
std::string EditFilterRuleDialog::ValueFieldName() const {
  if (!hasNamedValues_) return std::string();
  HWND values = GetDlgItem(Handle(), IDC_RULE_VALUE_FIELDS);
  const int row = static_cast<int>(SendMessageA(values, LB_GETCURSEL, 0, 0));
  if (row < 0) return std::string();
  const int length = static_cast<int>(SendMessageA(values, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0));
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  SendMessageA(values, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

// When a value field is chosen, the value box holds its name too; both are passed on and
// StoreFilterRule prefers the field. On refusal the entries are unchanged and the focus goes to
// the control that needs attention.
bool EditFilterRuleDialog::Store() {
  HWND dialog = Handle();
  RuleInput input;
  const int row = fieldList_->GetSelIndex();
  FieldListItem* item = fieldList_->GetFieldItem(row);
  input.hasField = item && item->Def();
  if (input.hasField) {
    input.fieldName = fieldList_->GetFieldName(row).CStr();
    input.fieldType = item->Def()->Type();
  }
  input.op = SelectedOperator();
  input.valueText = ItemText(dialog, IDC_RULE_VALUE);
  input.valueField = ValueFieldName();
  input.optionBox =
      IsWindowVisible(GetDlgItem(dialog, IDC_RULE_OPTION)) && IsChecked(dialog, IDC_RULE_OPTION);
  input.ignoreIfNull = IsChecked(dialog, IDC_RULE_IGNORE_NULL);
  const int status = StoreFilterRule(input, entries_, index_, insertAt_, nextConnector_);
  if (status == kStoreRuleOk) {
    // The edited entry is now replaced. Another Store in this run must insert a new entry at
    // *insertAt_ instead of overwriting it again.
    index_ = -1;
    return true;
  }
  const bool noField = status == IDS_FILTER_NO_FIELD;
  if (noField) MessageBeep(MB_OK);
  // The refusal status is also the number of the message to show.
  if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) messages->Notify(status);
  if (!noField) MessageBeep(MB_OK);
  if (noField)
    FocusControl(fieldList_, false);
  else
    FocusItem(IDC_RULE_VALUE, true);
  return false;
}

// The connector is kept only after Store, because it joins the rule just stored to the one still
// to come. Pressing AND and then OK stores the first rule with the earlier nextConnector_, and the
// second with kConnectAnd, which StoreFilterRule writes into the first.
void EditFilterRuleDialog::StartNewRule(int connector) {
  if (!Store()) return;
  HWND dialog = Handle();
  nextConnector_ = connector;
  entry_ = FilterRuleEntry();
  fieldList_->SetSelIndex(-1);
  SendDlgItemMessageA(dialog, IDC_RULE_OPERATORS, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SendDlgItemMessageA(dialog, IDC_RULE_VALUE_FIELDS, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  SetDlgItemTextA(dialog, IDC_RULE_FIELD_NAME, "");
  SetDlgItemTextA(dialog, IDC_RULE_OPERATOR_NAME, "");
  SetValueText(std::string());
  // With no field selected this hides the option box and clears and disables ignore-if-null.
  FieldChanged(false);
  Enable(dialog, IDC_RULE_VALUE, true);
  Enable(dialog, IDC_RULE_VALUE_FIELDS, true);
  FocusControl(fieldList_, false);
}

// Closes only after a successful store, so a refused rule stays on screen to be corrected.
void EditFilterRuleDialog::Ok(owl::Message&) {
  if (Store()) Destroy(IDOK);
}

void EditFilterRuleDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    if (id == IDC_RULE_FIELDS && code == LBN_SELCHANGE) FieldChanged(true);
    if (id == IDC_RULE_OPERATORS && code == LBN_SELCHANGE) OperatorChanged();
    if (id == IDC_RULE_VALUE_FIELDS && code == LBN_SELCHANGE && !writing_) ValueFieldChosen();
    // Typed text replaces a chosen value field. The selection has to go, because StoreFilterRule
    // would otherwise take the field and ignore what was typed.
    if (id == IDC_RULE_VALUE && code == EN_CHANGE && !writing_) {
      SendDlgItemMessageA(Handle(), IDC_RULE_VALUE_FIELDS, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      Enable(Handle(), IDC_RULE_IGNORE_NULL, false);
    }
    if (id == IDC_RULE_VALUE && code == EN_SETFOCUS)
      SendDlgItemMessageA(Handle(), IDC_RULE_VALUE, EM_SETSEL, 0, -1);
    if (code == BN_CLICKED && id == IDC_RULE_AND_NEW) StartNewRule(kConnectAnd);
    if (code == BN_CLICKED && id == IDC_RULE_OR_NEW) StartNewRule(kConnectOr);
  }
  AppDialog::DefChildProc(msg);
}

void EditFilterRuleDialog::DefWndProc(owl::Message& msg) {
  if (AnswerListOwnerDraw(msg, {fieldList_})) return;
  AppDialog::DefWndProc(msg);
}
