/*
 * Runs the dialogs that edit a field's validation as a range, a set of characters or a list of
 * codes. Each reads its own record type from the shared CodeArray, and on OK drops the typed codes
 * and adds its own, so the array changes only then. The code list dialog uses its list box as the
 * working store: ValidationCodeDialog edits lines there, and Ok turns them back into codes. A line
 * is the code, a tab and the description, or the code alone.
 */
#include "dbtools/dictionary/ValidationDialogs.h"

#include <windows.h>

#include <string>
#include <vector>

#include "db/dictionary/CodeArray.h"
#include "dbtools/dictionary/DefDialogSupport.h"
#include "dbtools/dictionary/FilteredEdit.h"
#include "dbtools/dictionary/TableDefChecks.h"
#include "resources/ResourceIds.h"
#include "services/messages/MsgMgr.h"

namespace {

constexpr int kCodeLimit = 16;
constexpr int kDescriptionLimit = 255;
// Measured in dialog units, as LB_SETTABSTOPS expects.
constexpr int kCodeTab = 52;

// A value is at most the field's declared size.
int ValueLimit(const FieldDef& field) { return field.Size() > 0 ? field.Size() : kDescriptionLimit; }

// Without a message manager nothing is shown, but the callers still refuse the entry.
void Notify(int id, const std::string& argument = std::string()) {
  if (MsgMgr* messages = DefMessages()) messages->Notify(id, argument);
}

// LB_GETTEXTLEN leaves out the terminating null, hence the extra byte. A line that does not exist
// gives an empty string.
std::string LineText(HWND list, int line) {
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0);
  if (length == LB_ERR) return std::string();
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

// Splits at the first tab only, so a description may hold tabs itself. Without a tab the whole
// line is the code, because substr with npos runs to the end.
void SplitLine(const std::string& line, std::string& code, std::string& description) {
  const size_t tab = line.find('\t');
  code = line.substr(0, tab);
  description = tab == std::string::npos ? std::string() : line.substr(tab + 1);
}

}  // namespace

// The field is needed here already, since its case control goes to both edits as they are made.
ValidationRangeDialog::ValidationRangeDialog(owl::Window* parent, int resourceId, CodeArray* codes,
                                             int16_t* codesChanged, const FieldDef& field)
    : AppDialog(parent, resourceId),
      codes_(codes),
      codesChanged_(codesChanged),
      field_(field),
      low_(new FilteredEdit(this, IDC_RANGE_LOW, field.CaseControl())),
      high_(new FilteredEdit(this, IDC_RANGE_HIGH, field.CaseControl())) {}

void ValidationRangeDialog::SetupWindow() {
  AppDialog::SetupWindow();
  low_->SetUpFrom(field_.Size(), 0);
  high_->SetUpFrom(field_.Size(), 0);
  if (const char* range = FirstCodeText(*codes_, "RAN")) {
    std::string low, high;
    SplitRange(range, low, high);
    SetDlgItemTextA(Handle(), IDC_RANGE_LOW, low.c_str());
    SetDlgItemTextA(Handle(), IDC_RANGE_HIGH, high.c_str());
  }
}

void ValidationRangeDialog::Ok(owl::Message&) {
  const std::string low = DlgText(Handle(), IDC_RANGE_LOW, ValueLimit(field_));
  const std::string high = DlgText(Handle(), IDC_RANGE_HIGH, ValueLimit(field_));
  // One open end is allowed: a low of 10 and an empty high are stored as "10,". Only a range
  // without either limit is refused.
  if (low.empty() && high.empty()) {
    Notify(IDS_RANGE_NO_LIMITS);
    return FocusItem(IDC_RANGE_LOW, true);
  }
  // Reached only with a valid entry, so a refusal leaves the old codes in place. Dropping comes
  // before adding, so the new code is not put in among the old ones.
  DropTypedCodes(*codes_);
  codes_->AddCode("", "", "RAN", "", (low + "," + high).c_str());
  *codesChanged_ = 1;
  Destroy(IDOK);
}

ValidationSetDialog::ValidationSetDialog(owl::Window* parent, int resourceId, CodeArray* codes,
                                         int16_t* codesChanged, const FieldDef& field)
    : AppDialog(parent, resourceId),
      codes_(codes),
      codesChanged_(codesChanged),
      field_(field),
      characters_(new FilteredEdit(this, IDC_SET_CHARACTERS, field.CaseControl())) {}

void ValidationSetDialog::SetupWindow() {
  AppDialog::SetupWindow();
  characters_->SetUpFrom(0, 0);
  std::string code;
  // The code text is a flag here: a C in it checks the case box, and Ok writes it back the same
  // way.
  if (const char* set = FirstCodeText(*codes_, "SET", &code)) {
    SetDlgItemTextA(Handle(), IDC_SET_CHARACTERS, set);
    CheckDlgButton(Handle(), IDC_SET_CASE, code.find('C') != std::string::npos ? BST_CHECKED : BST_UNCHECKED);
  }
}

void ValidationSetDialog::Ok(owl::Message&) {
  const std::string set = DlgText(Handle(), IDC_SET_CHARACTERS, kDescriptionLimit);
  // An empty set is refused before the codes are dropped, so the existing validation survives a
  // mistaken OK.
  if (set.empty()) {
    Notify(IDS_SET_NO_CHARACTERS);
    return FocusItem(IDC_SET_CHARACTERS, true);
  }
  DropTypedCodes(*codes_);
  codes_->AddCode("", "", "SET", IsDlgButtonChecked(Handle(), IDC_SET_CASE) ? "C" : "", set.c_str());
  *codesChanged_ = 1;
  Destroy(IDOK);
}

ValidationCodesDialog::ValidationCodesDialog(owl::Window* parent, int resourceId, CodeArray* codes,
                                             int16_t* codesChanged, const FieldDef& field)
    : AppDialog(parent, resourceId), codes_(codes), codesChanged_(codesChanged), field_(field) {}

void ValidationCodesDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND list = GetDlgItem(Handle(), IDC_CODES_LIST);
  int tab = kCodeTab;
  // With a single value the list box repeats the tab stop at every multiple of it.
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  for (int i = 0; i < codes_->Count(); ++i) {
    const DdCode& code = *codes_->At(i);
    // Codes of other record types are not listed, so Ok does not write them back.
    if (std::string(code.recordType) != "LKU") continue;
    // The description pointer can be null, and a null must not reach the string concatenation.
    const std::string line = std::string(code.code) + "\t" + (code.description ? code.description : "");
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  // On an empty list this selects nothing, and UpdateButtons then disables Change and Delete.
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  UpdateButtons();
}

void ValidationCodesDialog::UpdateButtons() {
  const bool selected = SendDlgItemMessageA(Handle(), IDC_CODES_LIST, LB_GETCURSEL, 0, 0) != LB_ERR;
  EnableWindow(GetDlgItem(Handle(), IDC_CODES_CHANGE), selected);
  EnableWindow(GetDlgItem(Handle(), IDC_CODES_DELETE), selected);
  // With Change and Delete disabled, Enter has to go to a button that still works.
  if (!selected) SetDefaultButton(IDC_CODES_ADD);
}

// Edits the given line, or adds one when line is -1. The dialog changes the list box itself, so
// only the flag is set here; Ok does not set it and relies on this and on the delete branch.
void ValidationCodesDialog::RunCode(int line) {
  ValidationCodeDialog dialog(this, IDD_VALIDATION_CODE, line, GetDlgItem(Handle(), IDC_CODES_LIST), field_);
  if (dialog.Execute() == IDOK) *codesChanged_ = 1;
}

void ValidationCodesDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    HWND list = GetDlgItem(Handle(), IDC_CODES_LIST);
    const int selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
    switch (msg.CommandId()) {
      case IDC_CODES_LIST:
        if (msg.NotifyCode() == LBN_SELCHANGE) UpdateButtons();
        // A double click is sent on as a click on Change, so both take the same path.
        if (msg.NotifyCode() == LBN_DBLCLK)
          SendMessageA(Handle(), WM_COMMAND, MAKEWPARAM(IDC_CODES_CHANGE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetDlgItem(Handle(), IDC_CODES_CHANGE)));
        break;
      case IDC_CODES_ADD:
        RunCode(-1);
        SetDefaultButton(IDC_CODES_ADD);
        UpdateButtons();
        break;
      case IDC_CODES_CHANGE:
        // LB_ERR is -1, which RunCode would take as a request for a new line.
        if (selected != LB_ERR) {
          RunCode(selected);
          SetDefaultButton(IDC_CODES_CHANGE);
        }
        // Comes after SetDefaultButton so that Add becomes the default again if no line is
        // selected any more.
        UpdateButtons();
        break;
      case IDC_CODES_DELETE:
        if (selected != LB_ERR) {
          SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(selected), 0);
          *codesChanged_ = 1;
        }
        UpdateButtons();
        break;
      default:
        break;
    }
  }
  AppDialog::DefChildProc(msg);
}

void ValidationCodesDialog::Ok(owl::Message&) {
  HWND list = GetDlgItem(Handle(), IDC_CODES_LIST);
  // The list box holds its own copy of the texts, so the codes can be dropped before the lines are
  // read.
  DropTypedCodes(*codes_);
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string code, description;
    SplitLine(LineText(list, i), code, description);
    codes_->AddCode("", "", "LKU", code.c_str(), description.c_str());
  }
  Destroy(IDOK);
}

// A negative line means a new code. The list box belongs to the calling dialog and must exist as
// long as this one runs.
ValidationCodeDialog::ValidationCodeDialog(owl::Window* parent, int resourceId, int line, HWND list,
                                           const FieldDef& field)
    : AppDialog(parent, resourceId),
      line_(line),
      list_(list),
      field_(field),
      code_(new FilteredEdit(this, IDC_CODE_VALUE, field.CaseControl())) {}

void ValidationCodeDialog::SetupWindow() {
  AppDialog::SetupWindow();
  // A field without a declared size falls back to the 16-character code limit.
  code_->SetUpFrom(field_.Size() > 0 ? field_.Size() : kCodeLimit, kCodeLimit);
  SendDlgItemMessageA(Handle(), IDC_CODE_DESCRIPTION, EM_LIMITTEXT, kDescriptionLimit, 0);
  if (line_ < 0) return;
  std::string code, description;
  SplitLine(LineText(list_, line_), code, description);
  SetDlgItemTextA(Handle(), IDC_CODE_VALUE, code.c_str());
  SetDlgItemTextA(Handle(), IDC_CODE_DESCRIPTION, description.c_str());
}

void ValidationCodeDialog::Ok(owl::Message&) {
  const std::string code = DlgText(Handle(), IDC_CODE_VALUE, kCodeLimit);
  const std::string description = DlgText(Handle(), IDC_CODE_DESCRIPTION, kDescriptionLimit);
  if (code.empty()) {
    Notify(IDS_CODE_NO_VALUE);
    return FocusItem(IDC_CODE_VALUE, true);
  }
  const int count = static_cast<int>(SendMessageA(list_, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // An edited line must not clash with itself. For a new code line_ is -1, so every line is
    // compared.
    if (i == line_) continue;
    std::string other, ignored;
    SplitLine(LineText(list_, i), other, ignored);
    if (CompareNoCase(other.c_str(), code.c_str(), kCodeLimit + 1) == 0) {
      Notify(IDS_CODE_DUPLICATE, code);
      return FocusItem(IDC_CODE_VALUE, true);
    }
  }
  const std::string line = description.empty() ? code : code + "\t" + description;
  // The old line is deleted before the new one is added: in a sorted list the new line could land
  // above it and shift its index, and the wrong line would go. Both steps wait for the duplicate
  // check, so a refusal leaves the list unchanged.
  if (line_ >= 0) SendMessageA(list_, LB_DELETESTRING, static_cast<WPARAM>(line_), 0);
  const LRESULT at = SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  // Selects the line where the list box put it, so the calling dialog finds a selection when it
  // updates its buttons.
  SendMessageA(list_, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  Destroy(IDOK);
}
