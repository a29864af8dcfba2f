/*
 * Edits one field definition together with the entries that validate it. The constructor copies
 * the field's entries out of the request into a private list, the value dialogs work on that list,
 * and only Ok writes to the field and the request. Ok replaces the field's old entries in the
 * request with those of the chosen validation kind. SetupWindow and DefChildProc both route type
 * choices through TypeChanged, which adapts the controls that depend on the type.
 */
#include "dbtools/dictionary/DefineFieldDialog.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "controls/numeric/NumericEdit.h"
#include "db/dictionary/CodeTable.h"
#include "db/dictionary/DataDictionary.h"
#include "dbtools/dictionary/DefDialogSupport.h"
#include "dbtools/views/SystemFileViews.h"
#include "dbtools/dictionary/TableDefChecks.h"
#include "dbtools/dictionary/TableLayout.h"
#include "dbtools/dictionary/ValidationDialogs.h"
#include "resources/ResourceIds.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr int kIdLimit = 8;
constexpr int kNameLimit = 32;
constexpr int kPlainTypes = 6;  // up to Text; Image and Binary for developers
// Indexed by validation_. The null entry for no validation keeps the copy loop in Ok from running.
const char* const kValidationTypes[] = {nullptr, "RAN", "LKU", "SET"};

NumericEditSpec Spec(int32_t max) {
  NumericEditSpec spec;
  spec.max = max;
  return spec;
}

}  // namespace

DefineFieldDialog::DefineFieldDialog(owl::Window* parent, int resourceId, DataDictionary* dictionary,
                                     FieldDef* field, const TableDef& table,
                                     const std::vector<FieldDef>& fields, bool isNew,
                                     TableEditRequest* request)
    : AppDialog(parent, resourceId),
      dictionary_(dictionary),
      request_(request),
      isNew_(isNew),
      length_(new NumericEdit(this, IDC_FIELD_LENGTH, Spec(INT32_MAX))),
      decimals_(new NumericEdit(this, IDC_FIELD_DECIMALS, Spec(10))),
      field_(field),
      table_(table),
      fields_(fields),
      codes_(NewCodeArray()) {
  // A new field has no entries to load, and the caller may pass no code array at all.
  if (isNew_ || !request_->codes) return;
  const CodeArray& codes = *request_->codes;
  for (int i = 0; i < codes.Count(); ++i) {
    const DdCode& code = *codes.At(i);
    // Entries of every kind are copied, with blank table and field ids because the whole list
    // belongs to this one field. Ok puts the ids back.
    if (SameId(field_->TableId(), code.tableId) && SameId(field_->Id(), code.fieldId))
      codes_->AddCode("", "", code.recordType, code.code, code.description);
  }
}

void DefineFieldDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  SendDlgItemMessageA(dialog, IDC_FIELD_ID, EM_LIMITTEXT, kIdLimit, 0);
  SendDlgItemMessageA(dialog, IDC_FIELD_NAME, EM_LIMITTEXT, kNameLimit, 0);
  SetDlgItemTextA(dialog, IDC_FIELD_ID, field_->Id().c_str());
  SetDlgItemTextA(dialog, IDC_FIELD_NAME, field_->Description().c_str());
  length_->SetValue(field_->Size(), false);
  decimals_->SetValue(field_->Decimals(), false);
  // Types are added in numeric order, so a row's position in the combo box is its type number;
  // SelectedType relies on that. Image and Binary are offered only with the Developer flag.
  const int types = SystemIniFlag("Developer") ? kFieldBinary + 1 : kPlainTypes;
  for (int type = 0; type < types; ++type)
    SendDlgItemMessageA(dialog, IDC_FIELD_TYPE, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(FieldTypeName(type)));
  // A stored type that isn't in the list can't be selected, so the selection falls back to the
  // first row.
  if (SendDlgItemMessageA(dialog, IDC_FIELD_TYPE, CB_SETCURSEL, static_cast<WPARAM>(field_->Type()), 0) ==
      CB_ERR)
    SendDlgItemMessageA(dialog, IDC_FIELD_TYPE, CB_SETCURSEL, 0, 0);
  // Selecting a row by message sends no CBN_SELCHANGE, so the dependent controls are set here. The
  // length must already be loaded, since TypeChanged fills in a default when it reads 0.
  TypeChanged();
  CheckDlgButton(dialog, IDC_FIELD_REQUIRED,
                 (field_->Flags() & kFieldRequired) ? BST_CHECKED : BST_UNCHECKED);
  // Values other than 0 and 1 show as numeric, and Working turns that button into 3. A stored 2
  // would therefore come back as 3 after OK.
  const int caseControl = field_->CaseControl();
  CheckRadioButton(dialog, IDC_FIELD_CASE_NONE, IDC_FIELD_CASE_NUMERIC,
                   caseControl == 0   ? IDC_FIELD_CASE_NONE
                   : caseControl == 1 ? IDC_FIELD_CASE_UPPER
                                      : IDC_FIELD_CASE_NUMERIC);
  // A stored kind above the last known one is shown as no validation, which also keeps validation_
  // within kValidationTypes.
  validation_ = field_->Validation() <= kValidateSet ? field_->Validation() : kValidateNone;
  CheckRadioButton(dialog, IDC_FIELD_VALID_NONE, IDC_FIELD_VALID_SET, IDC_FIELD_VALID_NONE + validation_);
  EnableWindow(GetDlgItem(dialog, IDC_FIELD_EDIT_VALUES), validation_ != kValidateNone);
  // The id of an existing field is locked because Ok uses it to find the field's old entries in
  // the request.
  if (!isNew_) EnableWindow(GetDlgItem(dialog, IDC_FIELD_ID), FALSE);
  CenterOver(nullptr);
}

int DefineFieldDialog::SelectedType() const {
  // With nothing selected the combo box returns -1, which is read as type 0.
  const int type = static_cast<int>(SendDlgItemMessageA(Handle(), IDC_FIELD_TYPE, CB_GETCURSEL, 0, 0));
  return type < 0 ? 0 : type;
}

void DefineFieldDialog::TypeChanged() {
  HWND dialog = Handle();
  const int type = SelectedType();
  const int show = type == kFieldNumeric ? SW_SHOW : SW_HIDE;
  ShowWindow(GetDlgItem(dialog, IDC_FIELD_DECIMALS), show);
  ShowWindow(GetDlgItem(dialog, IDC_FIELD_DECIMALS_LABEL), show);
  SetDlgItemTextA(dialog, IDC_FIELD_LENGTH_LABEL, type >= kFieldText ? "Max Si&ze" : "Edit &Length");
  // Only a length of 0 is replaced, so a length already entered survives a change of type. Types
  // beyond Text get no default.
  if (length_->ReadValue(false) == 0 && type <= kFieldText)
    length_->SetValue(DataDictionary::DefaultEditLength(type), false);
}

// Takes only the length and case control from the controls; everything else comes from the field
// as it stands. The length is capped because the value dialogs can open before Ok has checked it.
FieldDef DefineFieldDialog::Working() const {
  FieldDef working = *field_;
  const int32_t length = length_->Value();
  working.SetSize(static_cast<int>(std::min<int32_t>(length, kMaxFieldLength)));
  working.SetCaseControl(IsDlgButtonChecked(Handle(), IDC_FIELD_CASE_UPPER)     ? 1
                         : IsDlgButtonChecked(Handle(), IDC_FIELD_CASE_NUMERIC) ? 3
                                                                                : 0);
  return working;
}

void DefineFieldDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    if (id == IDC_FIELD_TYPE && code == CBN_SELCHANGE) TypeChanged();
    if (id >= IDC_FIELD_VALID_NONE && id <= IDC_FIELD_VALID_SET && code == BN_CLICKED) {
      // The radio button ids run in the order of the validation kinds, so the offset from the
      // first is the kind.
      const int kind = id - IDC_FIELD_VALID_NONE;
      const bool changed = kind != validation_;
      validation_ = kind;
      EnableWindow(GetDlgItem(Handle(), IDC_FIELD_EDIT_VALUES), kind != kValidateNone);
      // Posted rather than called, so this click is fully handled before a modal dialog opens, and
      // the request then takes the same branch as a real button click. Clicking the kind already
      // chosen doesn't open the dialog again.
      if (changed && kind != kValidateNone)
        PostMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDC_FIELD_EDIT_VALUES, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(Handle(), IDC_FIELD_EDIT_VALUES)));
    }
    if (id == IDC_FIELD_EDIT_VALUES && code == BN_CLICKED) {
      EditValues();
      // Gives the default back to OK, so Enter confirms the dialog after the values button was
      // used.
      SetDefaultButton(IDOK);
    }
  }
  AppDialog::DefChildProc(msg);
}

void DefineFieldDialog::EditValues() {
  // Values can be edited only while the code table is open. Otherwise the message names the file
  // from the _DDDATA definition, or a general name when that gives none.
  CodeTable* table = dictionary_ ? dictionary_->GetCodeTable() : nullptr;
  if (!table || !table->IsOpen()) {
    TableDef data;
    std::string file;
    if (dictionary_ && dictionary_->FindTable("_DDDATA", data) >= 0) file = data.FileName();
    if (file.empty()) file = "Data Dictionary Data";
    if (MsgMgr* messages = DefMessages()) messages->Notify(IDS_VALIDATION_TABLE_CLOSED, file);
    return;
  }
  const FieldDef working = Working();
  if (validation_ == kValidateRange) {
    ValidationRangeDialog dialog(this, IDD_VALIDATION_RANGE, codes_.get(), &ownCodesChanged_, working);
    dialog.Execute();
  } else if (validation_ == kValidateLookup) {
    ValidationCodesDialog dialog(this, IDD_VALIDATION_CODES, codes_.get(), &ownCodesChanged_, working);
    dialog.Execute();
  } else if (validation_ == kValidateSet) {
    ValidationSetDialog dialog(this, IDD_VALIDATION_SET, codes_.get(), &ownCodesChanged_, working);
    dialog.Execute();
  }
}

void DefineFieldDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  const std::string id = DlgText(dialog, IDC_FIELD_ID, kIdLimit);
  const int32_t length = length_->ReadValue(false);
  // Runs before anything is written, so a refused entry leaves the field and the request as they
  // were.
  const DefCheck check = CheckFieldEntry(id, isNew_, fields_, length);
  if (check.Failed()) return ShowRefusal(*this, check);

  const int type = SelectedType();
  FieldDef& field = *field_;
  field.SetId(id.c_str());
  field.SetDescription(DlgText(dialog, IDC_FIELD_NAME, kNameLimit).c_str());
  field.SetSize(length);
  field.SetDecimals(decimals_->ReadValue(false));
  field.SetType(type);
  // Only these three flags are decided here; other bits are kept. Text gets both variable and
  // comparable, lower types only comparable, higher types only variable.
  int flags = field.Flags() & ~(kFieldVariable | kFieldComparable | kFieldRequired);
  if (type >= kFieldText) flags |= kFieldVariable;
  if (type <= kFieldText) flags |= kFieldComparable;
  if (IsDlgButtonChecked(dialog, IDC_FIELD_REQUIRED)) flags |= kFieldRequired;
  field.SetFlags(flags);
  field.SetCaseControl(Working().CaseControl());
  field.SetValidation(validation_);
  // A table whose type is still 0 is sized as a Btrieve table.
  field.SetStorageSize(FieldStorageSize(table_.Type() ? table_.Type() : kTableTypeBtrieve, type, length));

  bool codesMoved = false;
  if (request_->codes) {
    CodeArray& codes = *request_->codes;
    const int before = codes.Count();
    // Removes the field's entries of all kinds, so adding the private list below can't duplicate
    // them.
    if (!isNew_) ::DropFieldCodes(codes, field.TableId(), field.Id());
    const int dropped = before - codes.Count();
    int added = 0;
    const char* kind = kValidationTypes[validation_];
    for (int i = 0; kind && i < codes_->Count(); ++i) {
      const DdCode& code = *codes_->At(i);
      // The private list may still hold entries of a kind the user has moved away from; these are
      // left behind.
      if (std::strcmp(code.recordType, kind) != 0) continue;
      codes.AddCode(field.TableId().c_str(), field.Id().c_str(), code.recordType, code.code,
                    code.description);
      ++added;
    }
    // Stored values of another kind must leave the file too.
    codesMoved = dropped != added;
  }
  // Set on every accepted OK, even when no value differs.
  request_->changed = 1;
  if (ownCodesChanged_ || codesMoved) request_->codesChanged = 1;
  Destroy(IDOK);
}
