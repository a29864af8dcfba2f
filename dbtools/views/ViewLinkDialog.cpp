/*
 * Runs the dialog that edits one table link of a data view. SetupWindow fills the table list,
 * selects a row and calls TableChosen, which rebuilds the id, the name and the key rows for that
 * table; DefChildProc calls it again when the user picks another table. keyRows_, set there, tells
 * Ok how many field combos to read. Ok gathers the controls into a separate ViewLink, has
 * CheckViewLink judge it, and copies it to the caller's link only when it is accepted.
 */
#include "dbtools/views/ViewLinkDialog.h"

#include <windows.h>

#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "dbtools/views/SystemFileViews.h"
#include "dbtools/views/ViewLinkChecks.h"
#include "db/views/DataView.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// Limits in characters, without the terminator. kIdLimit also bounds table names, since
// ChosenTable sizes its buffer from it.
constexpr int kIdLimit = 8;
constexpr int kNameLimit = 32;
constexpr int kFieldNameLimit = 80;

// GetDlgItemTextA counts the terminator in its size, so a limit of 8 needs a buffer of 9. Longer
// text is cut, and a control that cannot be read leaves the zeroed buffer, which gives an empty
// string.
std::string Text(HWND dialog, int id, int limit) {
  std::vector<char> text(static_cast<size_t>(limit) + 1, '\0');
  GetDlgItemTextA(dialog, id, text.data(), limit + 1);
  return text.data();
}

// Stays silent when there is no message manager; an empty argument selects the form of the message
// without one.
void Notify(int id, const std::string& argument) {
  MsgMgr* messages = Services() ? Services()->Messages() : nullptr;
  if (!messages) return;
  if (argument.empty())
    messages->Notify(id);
  else
    messages->Notify(id, argument.c_str());
}

}  // namespace

ViewLinkDialog::ViewLinkDialog(owl::Window* parent, Database* database, DataView* view, int index,
                               ViewLink* link)
    : AppDialog(parent, IDD_VIEW_LINK), database_(database), view_(view), index_(index), link_(link) {}

void ViewLinkDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  CenterOver(Parent() ? Parent()->Handle() : nullptr);
  SetDlgItemTextA(dialog, IDC_LINK_VIEW_LABEL, "Report Dialog View");
  ShowWindow(GetDlgItem(dialog, IDC_LINK_OPTIONS), SW_HIDE);
  SendDlgItemMessageA(dialog, IDC_LINK_ID, EM_LIMITTEXT, kIdLimit, 0);
  SendDlgItemMessageA(dialog, IDC_LINK_NAME, EM_LIMITTEXT, kNameLimit, 0);
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  if (dictionary)
    for (const std::string& table : OfferedLinkTables(*dictionary, *view_, SystemFileViews()))
      SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.c_str()));
  const std::string linked = link_->def.AssociatedTable();
  const int row = static_cast<int>(SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_FINDSTRINGEXACT,
                                                       static_cast<WPARAM>(-1),
                                                       reinterpret_cast<LPARAM>(linked.c_str())));
  // A stored table that is still offered is selected. Otherwise a new link starts on the first
  // row, while an existing link gets no selection and the user is told that its table is gone.
  if (row >= 0 && !linked.empty())
    SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
  else if (index_ < 0)
    SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_SETCURSEL, 0, 0);
  else
    Notify(IDS_VIEW_LINK_TABLE_GONE, linked);
  // Setting the selection by message sends no CBN_SELCHANGE, so the controls that depend on the
  // table must be filled here.
  TableChosen();
  // The id and the table of an existing link are fixed; its name and fields can still be edited.
  if (index_ >= 0) {
    EnableWindow(GetDlgItem(dialog, IDC_LINK_ID), FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_LINK_TABLE), FALSE);
  }
}

std::string ViewLinkDialog::ChosenTable() const {
  HWND dialog = Handle();
  const int row = static_cast<int>(SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_GETCURSEL, 0, 0));
  if (row < 0) return std::string();
  char text[kIdLimit + 2] = "";
  // The length is checked first because CB_GETLBTEXT takes no buffer size. A name of nine
  // characters gives an empty string, just as no selection does.
  if (SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0) > kIdLimit)
    return std::string();
  SendDlgItemMessageA(dialog, IDC_LINK_TABLE, CB_GETLBTEXT, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(text));
  return text;
}

void ViewLinkDialog::TableChosen() {
  HWND dialog = Handle();
  const std::string table = ChosenTable();
  SetDlgItemTextA(dialog, IDC_LINK_KEY_TABLE, table.c_str());
  // A new link takes the default id and name again at each table change, replacing what was typed.
  // An existing link keeps its own and uses a default only where one is empty.
  const bool existing = index_ >= 0;
  const std::string id = existing ? link_->def.Id() : std::string();
  const std::string name = existing ? link_->def.Name() : std::string();
  SetDlgItemTextA(dialog, IDC_LINK_ID, (id.empty() ? DefaultLinkId(table) : id).c_str());
  SetDlgItemTextA(dialog, IDC_LINK_NAME, (name.empty() ? DefaultLinkName(table) : name).c_str());
  DataDictionary* dictionary = database_ ? database_->GetDictionary() : nullptr;
  const std::vector<FieldDef> keys =
      dictionary && !table.empty() ? LinkKeyFields(*dictionary, table) : std::vector<FieldDef>();
  keyRows_ = static_cast<int>(keys.size());
  // Unused rows are cleared and hidden too, so that a table with a shorter key leaves no fields of
  // the previous table behind.
  for (int k = 0; k < kViewLinkKeyRows; ++k) {
    HWND label = GetDlgItem(dialog, IDC_LINK_KEY_FIRST + k);
    HWND combo = GetDlgItem(dialog, IDC_LINK_FIELD_FIRST + k);
    SetWindowTextA(label, "");
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    const bool used = k < keyRows_;
    if (used) {
      SetWindowTextA(label, keys[static_cast<size_t>(k)].Id().c_str());
      for (const std::string& field : MatchingViewFields(*view_, keys[static_cast<size_t>(k)]))
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(field.c_str()));
      const int at = static_cast<int>(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(link_->fields[k].CStr())));
      // The field stored for this key position is preselected if the combo offers it, otherwise
      // the first matching field.
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 && !link_->fields[k].IsEmpty() ? at : 0),
                   0);
    }
    ShowWindow(label, used ? SW_SHOW : SW_HIDE);
    ShowWindow(combo, used ? SW_SHOW : SW_HIDE);
  }
}

void ViewLinkDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_LINK_TABLE && msg.NotifyCode() == CBN_SELCHANGE)
    TableChosen();
  AppDialog::DefChildProc(msg);
}

void ViewLinkDialog::Ok(owl::Message&) {
  HWND dialog = Handle();
  ViewLink built;
  built.def.SetId(Text(dialog, IDC_LINK_ID, kIdLimit).c_str());
  built.def.SetName(Text(dialog, IDC_LINK_NAME, kNameLimit).c_str());
  built.def.SetAssociatedTable(ChosenTable().c_str());
  built.def.SetKeyCount(keyRows_);
  for (int k = 0; k < keyRows_; ++k)
    built.fields[k] = string(Text(dialog, IDC_LINK_FIELD_FIRST + k, kFieldNameLimit).c_str());
  std::string clashing;
  // A refusal leaves the dialog open and the caller's link as it was, since only the local copy
  // has been filled so far.
  const int refused = CheckViewLink(*view_, built, index_, &clashing);
  if (refused != 0) {
    Notify(refused, refused == IDS_VIEW_LINK_DUPLICATE_ID ? clashing : std::string());
    // A duplicate link leaves the focus where it is; a missing name moves it to the name, and
    // other refusals move it to the id.
    if (refused != IDS_VIEW_LINK_DUPLICATE)
      FocusItem(refused == IDS_VIEW_LINK_NO_NAME ? IDC_LINK_NAME : IDC_LINK_ID, true);
    return;
  }
  *link_ = built;
  for (int k = keyRows_; k < kMaxSegments; ++k) link_->fields[k] = string();
  Destroy(IDOK);
}
