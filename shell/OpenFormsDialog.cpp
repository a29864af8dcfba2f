/*
 * Serves as both the dialog window and the record source of its list. Requests from the list reach
 * DefWndProc and go on to HandleRequest, while FormatRow supplies the row text. A click on a
 * kind's box replaces the filter group on the caller's table and reloads the list. Ok moves that
 * table to the chosen record, and the filter is taken off when the dialog goes.
 */
#include "shell/OpenFormsDialog.h"

#include <cstdlib>
#include <string>

#include "db/fields/Field.h"
#include "db/tables/KeyedTable.h"
#include "resources/ResourceIds.h"
#include "shell/FormsListRows.h"

namespace {

constexpr int kExtraRowWidth = 5;

}  // namespace

OpenFormsDialog::OpenFormsDialog(owl::Window* parent, int resourceId, KeyedTable* forms, int mode)
    : AppDialog(parent, resourceId), ListSource(forms), forms_(forms), mode_(mode) {}

// The table outlives the dialog, so a filter left on it would go on hiding records. After
// BeforeDestroy has run, group_ is -1 and this call does nothing.
OpenFormsDialog::~OpenFormsDialog() { RemoveTypeFilter(); }

void OpenFormsDialog::SetupWindow() {
  AppDialog::SetupWindow();
  if (mode_ == kOpenFormsDelete) SetCaption("Delete");
  list_ = GetDlgItem(Handle(), IDC_OPEN_FORMS_LIST);
  SetWindow(list_);
  // Stops in quarter characters with their alignment (0 left).
  const int16_t tabs[] = {2, 0, 120, 0, 140, 0};
  SendMessageA(list_, SWM_SETTABS, 3, reinterpret_cast<LPARAM>(tabs));
  SendMessageA(list_, SWM_SETHEADER, 0, reinterpret_cast<LPARAM>("\tDescription\tType\t"));
  Field* description = forms_->FindField("FORMDESC");
  SetRowWidth(description ? description->GetSize() + kExtraRowWidth : kExtraRowWidth);
  // ApplyTypeFilter reads the boxes, so they must be checked first; otherwise all three rules
  // would compare with 999.
  for (int id : {IDC_OPEN_FORMS_FORMS, IDC_OPEN_FORMS_LISTS, IDC_OPEN_FORMS_DESKTOPS})
    CheckDlgButton(Handle(), id, BST_CHECKED);
  ApplyTypeFilter();
  CenterOver(nullptr);
}

void OpenFormsDialog::RemoveTypeFilter() {
  if (group_ < 0) return;
  forms_->RemoveFilter(group_);
  group_ = -1;
}

void OpenFormsDialog::ApplyTypeFilter() {
  // The old group goes first, because AddFilter's answer overwrites group_, the only record of
  // which group to remove.
  RemoveTypeFilter();
  auto checked = [this](int id) { return IsDlgButtonChecked(Handle(), id) == BST_CHECKED; };
  FilterDef filter = FormsTypeFilter(checked(IDC_OPEN_FORMS_FORMS), checked(IDC_OPEN_FORMS_LISTS),
                                     checked(IDC_OPEN_FORMS_DESKTOPS));
  group_ = forms_->AddFilter(&filter, nullptr);
  SendMessageA(list_, SWM_RELOAD, 0, 0);
}

int OpenFormsDialog::FormatRow(ScrollRow* row) {
  Field* description = forms_->FindField("FORMDESC");
  Field* type = forms_->FindField("FORMTYPE");
  std::string text;
  if (description) {
    int32_t kind = 0;
    if (type) type->GetLong(kind);
    text = FormsRowText(description->TextOf(), static_cast<int16_t>(kind));
  }
  // The row gets a pointer, so the text must sit in a member: the local string is gone once this
  // returns.
  rowText_.Assign(text.c_str());
  row->text = rowText_.Text();
  return static_cast<int>(text.size());
}

void OpenFormsDialog::Ok(owl::Message& msg) {
  LRESULT key = SendMessageA(list_, SWM_GETCURKEY, 0, 0);
  // With nothing selected, or when the record cannot be fetched, the dialog beeps and stays open.
  if (key == kNoKey || forms_->GetDirect(static_cast<int32_t>(key), 0) != 0) {
    MessageBeep(0);
    return;
  }
  AppDialog::Ok(msg);
}

void OpenFormsDialog::BeforeDestroy() { RemoveTypeFilter(); }

void OpenFormsDialog::DefWndProc(owl::Message& msg) {
  // The range test relies on the numeric order of the SWM_ constants; a new request must fall
  // between these two or be added here, as SWM_CHAR is.
  if ((msg.message >= SWM_NOTIFYCREATE && msg.message <= SWM_GETKEY) || msg.message == SWM_CHAR) {
    msg.result = HandleRequest(msg.message, msg.wParam, reinterpret_cast<ScrollRow*>(msg.lParam));
    return;
  }
  AppDialog::DefWndProc(msg);
}

void OpenFormsDialog::DefChildProc(owl::Message& msg) {
  int id = msg.CommandId();
  if (id == IDC_OPEN_FORMS_LIST) {
    if (msg.NotifyCode() == SWN_DBLCLK) {
      SendMessageA(Handle(), WM_COMMAND, IDOK, 0);
      return;
    }
    Notify(msg.NotifyCode());
    return;
  }
  if (id == IDC_OPEN_FORMS_FORMS || id == IDC_OPEN_FORMS_LISTS || id == IDC_OPEN_FORMS_DESKTOPS) {
    if (msg.NotifyCode() == BN_CLICKED) ApplyTypeFilter();
    return;
  }
  AppDialog::DefChildProc(msg);
}
