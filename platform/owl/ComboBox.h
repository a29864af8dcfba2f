// A combo box control. Its transfer slot, when set, is a ComboBoxData: the
// strings of the list and the text of the selection.
#pragma once

#include <string>

#include "platform/owl/Control.h"
#include "platform/owl/TransferSlots.h"

namespace owl {

// Wraps the combo box messages. The list lives in the window, not in this object, which keeps only
// a pointer to the transfer slot.
class ComboBox : public Control {
 public:
  // style: CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST.
  ComboBox(Window* parent, int id, int x, int y, int w, int h, DWORD style);
  ComboBox(Window* parent, int resourceId);

  const char* GetClassName() const override { return "COMBOBOX"; }

  // Answers the index of the new item, which need not be the last one in a sorted list, or a
  // negative value on failure.
  int AddString(const char* text) { return SendText(CB_ADDSTRING, 0, text); }
  // An index of -1 appends; the list is not sorted again even when it has the sort style.
  int InsertString(const char* text, int index) { return SendText(CB_INSERTSTRING, index, text); }
  // Answers how many strings are left, not an index; the items behind the deleted one move up by
  // one.
  int DeleteString(int index) { return static_cast<int>(Send(CB_DELETESTRING, index)); }
  void ClearList() { Send(CB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(Send(CB_GETCOUNT)); }
  std::string GetString(int index) const;
  int GetStringLen(int index) const { return static_cast<int>(Send(CB_GETLBTEXTLEN, index)); }
  // The search starts behind the item "after" and wraps round to the top; -1 searches the whole
  // list from its first item.
  int FindString(const char* prefix, int after = -1) { return SendText(CB_FINDSTRING, after, prefix); }
  int FindExactString(const char* text, int after = -1) { return SendText(CB_FINDSTRINGEXACT, after, text); }
  // An error answers -1 as well, so stored data of -1 cannot be told from a bad index.
  LPARAM GetItemData(int index) const { return Send(CB_GETITEMDATA, index); }
  int SetItemData(int index, LPARAM data) { return static_cast<int>(Send(CB_SETITEMDATA, index, data)); }
  // Answers -1 when no item is selected.
  int GetSelIndex() const { return static_cast<int>(Send(CB_GETCURSEL)); }
  // An index of -1 clears the selection and still answers CB_ERR, so that result is not a failure.
  int SetSelIndex(int index) { return static_cast<int>(Send(CB_SETCURSEL, index)); }
  void ShowList(bool show) { Send(CB_SHOWDROPDOWN, show ? TRUE : FALSE); }
  bool IsListShown() const { return Send(CB_GETDROPPEDSTATE) != 0; }
  void LimitText(int limit) { Send(CB_LIMITTEXT, static_cast<WPARAM>(limit)); }
  void SetEditText(const char* text) { SetWindowTextA(Handle(), text); }
  std::string GetEditText() const { return GetCaption(); }

  // REQUIRES: the slot outlives the control's transfers.
  void SetTransfer(ComboBoxData* slot) { slot_ = slot; }
  void Transfer(TransferDirection direction) override;

 private:
  // Carries the text pointer in lParam; a negative result is CB_ERR or CB_ERRSPACE.
  int SendText(UINT message, WPARAM wParam, const char* text) const {
    return static_cast<int>(Send(message, wParam, reinterpret_cast<LPARAM>(text)));
  }

  // Not owned; while it is null, Transfer does nothing.
  ComboBoxData* slot_ = nullptr;
};

}  // namespace owl
