/*
 * Reads and sets dialog controls by id for the designer's dialogs. Combo lines carry a number as
 * item data, so callers can select and read by that number and not by position. A failed entry
 * check ends in ShowFailure, which sends its message through NotifyMessage and then moves the
 * focus.
 */
#include "reportdesign/dialogs/DialogItems.h"

#include <algorithm>
#include <vector>

#include "controls/numeric/NumericEdit.h"
#include "services/AppServices.h"
#include "services/dialogs/AppDialog.h"
#include "services/messages/MsgMgr.h"

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void SetChecked(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void EnableItem(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  const int length = GetWindowTextLengthA(item);
  // The extra character is for the terminator; an empty or absent control has length 0 and yields
  // an empty string.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(item, text.data(), length + 1);
  return text.data();
}

int AddComboLine(HWND dialog, int id, const char* text, LPARAM data) {
  const int index =
      static_cast<int>(SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
  // A negative index means the line was not added, so there is nothing to attach data to; the
  // caller gets that index back.
  if (index >= 0) SendDlgItemMessageA(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
  return index;
}

LPARAM SelectedComboData(HWND dialog, int id, LPARAM none) {
  const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return none;
  return SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(index), 0);
}

bool SelectComboData(HWND dialog, int id, LPARAM data) {
  const int count = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    if (SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) {
      SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return true;
    }
  }
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  return false;
}

void NotifyMessage(int id, const MsgArgs& args) {
  // Without services or a message manager the message is dropped silently.
  if (MsgMgr* messages = Services() ? Services()->Messages() : nullptr) messages->NotifyArgs(id, args);
}

void ShowFailure(AppDialog& dialog, const EntryFailure& failure) {
  MsgArgs args;
  // The numbers go first and the word last, and the message text has to expect its arguments in
  // that order.
  for (int number : failure.numbers) args.emplace_back(number);
  if (!failure.word.empty()) args.emplace_back(failure.word);
  NotifyMessage(failure.message, args);
  dialog.FocusItem(failure.control, true);
}

void ShowStoredValue(NumericEdit* edit, int value) {
  const NumericValue& model = edit->Model();
  // Only the bound that is in the way moves: with a range of 0 to 100, a value of 120 gives 0 to
  // 120 and -5 gives -5 to 100.
  if (!edit->IsValid(value)) edit->SetRange(std::min(model.Min(), value), std::max(model.Max(), value));
  edit->SetValue(value, false);
}
