/*
 * Shows one link's field pairs as two lists and a summary line. Picking a field of the dependent
 * view fills the second list with the master fields that can match it; picking one there sets the
 * pair in pairs_ and rewrites the summary. All edits stay in pairs_ until Ok writes them to the
 * caller's filter, so any other way out leaves that filter as it was. With editable_ false the
 * lists can still be browsed, but no pair changes.
 */
#include "forms/links/EditLinkDialog.h"

#include <windows.h>

#include <vector>

#include "base/AnsiCase.h"
#include "resources/ResourceIds.h"

namespace {

// MasterSelected recognises this row by its text, so the row and the comparison must share the
// constant.
const char kNone[] = "none";

}  // namespace

// link_ stays a reference that Ok writes through, so the caller's filter must outlive the dialog.
EditLinkDialog::EditLinkDialog(owl::Window* parent, DataDictionary& dictionary, const char* masterName,
                               const char* dependentName, const ViewSpec& master, const ViewSpec& dependent,
                               FilterDef& link, bool editable)
    : AppDialog(parent, IDD_EDIT_LINK),
      dictionary_(dictionary),
      masterName_(masterName ? masterName : "master view"),
      dependentName_(dependentName ? dependentName : "dependent view"),
      master_(master),
      dependent_(dependent),
      link_(link),
      pairs_(link),
      editable_(editable) {}

void EditLinkDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  CenterOver(nullptr);
  SetDlgItemTextA(dialog, IDC_LINK_MASTER_NAME, masterName_.c_str());
  SetDlgItemTextA(dialog, IDC_LINK_DEPENDENT_NAME, dependentName_.c_str());
  for (const std::string& id : LinkChildFields(dictionary_, dependent_))
    SendDlgItemMessageA(dialog, IDC_LINK_CHILD_FIELDS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(id.c_str()));
  ShowSummary();
  if (!editable_) {
    // OK is about to be disabled, so the default moves to a button that still works.
    SetDefaultButton(IDCANCEL);
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_LINK_CLEAR), FALSE);
  }
}

// Returns an empty string when no row is selected, which both callers take as nothing to do for
// the child list.
std::string EditLinkDialog::SelectedText(int id) const {
  HWND list = GetDlgItem(Handle(), id);
  const int row = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  if (row < 0) return "";
  const int length = static_cast<int>(SendMessageA(list, LB_GETTEXTLEN, row, 0));
  // LB_GETTEXTLEN leaves out the closing null, so a name of 4 characters needs 5 bytes; an error
  // length of -1 still gives a buffer of one.
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

void EditLinkDialog::ChildSelected() {
  HWND dialog = Handle();
  HWND matches = GetDlgItem(dialog, IDC_LINK_MASTER_FIELDS);
  SendMessageA(matches, LB_RESETCONTENT, 0, 0);
  const std::string child = SelectedText(IDC_LINK_CHILD_FIELDS);
  if (child.empty()) return;
  SendMessageA(matches, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNone));
  const std::string partner = pairs_.PartnerOf(child);
  // Row 0 is the "none" row, which stays selected when the child has no partner or its partner is
  // not among the matches.
  int select = 0;
  for (const std::string& name : LinkMatchingFields(dictionary_, master_, dependent_, child)) {
    const int row =
        static_cast<int>(SendMessageA(matches, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str())));
    if (!partner.empty() && AnsiEqualNoCase(name, partner)) select = row;
  }
  // LB_SETCURSEL sends no LBN_SELCHANGE, so showing the present partner does not run
  // MasterSelected.
  SendMessageA(matches, LB_SETCURSEL, select, 0);
}

void EditLinkDialog::MasterSelected() {
  const std::string child = SelectedText(IDC_LINK_CHILD_FIELDS);
  if (child.empty()) return;
  const std::string chosen = SelectedText(IDC_LINK_MASTER_FIELDS);
  pairs_.Set(child, chosen == kNone ? "" : chosen);
  ShowSummary();
}

void EditLinkDialog::ShowSummary() {
  SetDlgItemTextA(Handle(), IDC_LINK_SUMMARY, pairs_.Summary(dependentName_, masterName_).c_str());
}

void EditLinkDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND) {
    const int id = msg.CommandId();
    const int code = msg.NotifyCode();
    if (id == IDC_LINK_CHILD_FIELDS && code == LBN_SELCHANGE) ChildSelected();
    if (id == IDC_LINK_MASTER_FIELDS && code == LBN_SELCHANGE && editable_) MasterSelected();
    if (id == IDC_LINK_CLEAR && code == BN_CLICKED && editable_) {
      // Clearing the selection by message sends no LBN_SELCHANGE, so ChildSelected does not run
      // and the master list has to be emptied here too.
      SendDlgItemMessageA(Handle(), IDC_LINK_CHILD_FIELDS, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
      SendDlgItemMessageA(Handle(), IDC_LINK_MASTER_FIELDS, LB_RESETCONTENT, 0, 0);
      pairs_.Clear();
      ShowSummary();
      return;
    }
  }
  AppDialog::DefChildProc(msg);
}

void EditLinkDialog::Ok(owl::Message&) {
  if (!editable_) return;
  // The pairs are written before the dialog ends, because the caller reads the filter as soon as
  // it gets IDOK.
  pairs_.WriteTo(link_);
  Destroy(IDOK);
}
