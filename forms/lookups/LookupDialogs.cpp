/*
 * Fills both dialogs as they come up and carries the chosen code back to the caller. The Lookup
 * dialog reads its rows in SetupWindow and writes the caller's buffer only in Ok, which a
 * double-click reaches through a posted command. The Valid Values dialog only shows text.
 */
#include "forms/lookups/LookupDialogs.h"

#include <windows.h>

#include <cstring>
#include <utility>

#include "forms/records/ValidationHelp.h"
#include "resources/ResourceIds.h"
#include "services/AppServices.h"
#include "services/messages/MsgMgr.h"

namespace {

// Counted in quarters of the average character width, so a tab in a row moves to about the 16th
// character.
const int kCodeTabStop = 64;

}  // namespace

// The field is copied, but the dictionary and the value buffer are only referred to and must
// outlive the dialog.
LookupDialog::LookupDialog(owl::Window* parent, DataDictionary& dictionary, const FieldDef& field,
                           char* value, int size)
    : AppDialog(parent, IDD_LOOKUP), dictionary_(dictionary), field_(field), value_(value), size_(size) {}

void LookupDialog::SetupWindow() {
  AppDialog::SetupWindow();
  HWND dialog = Handle();
  const std::string caption = "Valid Values for " + field_.Id();
  SetWindowTextA(dialog, caption.c_str());
  HWND list = GetDlgItem(dialog, IDC_LOOKUP_LIST);
  SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&kCodeTabStop));
  const LookupRows rows = ReadLookupRows(dictionary_, field_, value_ ? value_ : "");
  for (const std::string& row : rows.rows)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  // The index counts rows in the order they were read, so the list box must keep insertion order.
  if (rows.selected >= 0) SendMessageA(list, LB_SETCURSEL, rows.selected, 0);
  // To the top-left corner of the form's host, keeping the size.
  if (owl::Window* parent = Parent()) {
    HWND host = GetParent(parent->Handle()) ? GetParent(parent->Handle()) : parent->Handle();
    RECT place;
    GetWindowRect(host, &place);
    SetWindowPos(dialog, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void LookupDialog::DefChildProc(owl::Message& msg) {
  if (msg.message == WM_COMMAND && msg.CommandId() == IDC_LOOKUP_LIST && msg.NotifyCode() == LBN_DBLCLK) {
    // Posted rather than sent, so the list box finishes with the double-click before Ok destroys
    // the dialog.
    PostMessageA(Handle(), WM_COMMAND, IDOK, 0);
    return;
  }
  AppDialog::DefChildProc(msg);
}

void LookupDialog::Ok(owl::Message&) {
  HWND list = GetDlgItem(Handle(), IDC_LOOKUP_LIST);
  const int row = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  // Without a selection the list answers -1: the buffer stays as it was, though the dialog still
  // ends with IDOK.
  if (row >= 0 && value_ && size_ > 0) {
    const int length = static_cast<int>(SendMessageA(list, LB_GETTEXTLEN, row, 0));
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    const std::string code = LookupRowCode(text, size_);
    // The terminator is copied too, so LookupRowCode must answer at most size_ - 1 characters.
    std::memcpy(value_, code.c_str(), code.size() + 1);
  }
  Destroy(IDOK);
}

ValidValuesDialog::ValidValuesDialog(owl::Window* parent, DataDictionary& dictionary, const FieldDef& field,
                                     std::string title)
    : AppDialog(parent, IDD_VALID_VALUES), dictionary_(dictionary), field_(field), title_(std::move(title)) {}

void ValidValuesDialog::SetupWindow() {
  AppDialog::SetupWindow();
  CenterOver(nullptr);
  MsgMgr* messages = Services() ? Services()->Messages() : nullptr;
  // Without a message manager the dialog comes up with empty text.
  const std::string text = messages ? ValidValuesText(dictionary_, field_, title_, *messages) : std::string();
  SetDlgItemTextA(Handle(), IDC_VALID_VALUES_TEXT, text.c_str());
}
