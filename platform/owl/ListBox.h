// A list box control. Its transfer slot, when set, is a ListBoxData: the
// strings and the indexes of the selected ones.
#pragma once

#include <string>
#include <vector>

#include "platform/owl/Control.h"
#include "platform/owl/TransferSlots.h"

namespace owl {

// Most calls here go straight to the control as messages, so they need an existing window. Indexes
// start at 0, and LB_ERR (-1) reports a failure.
class ListBox : public Control {
 public:
  ListBox(Window* parent, int id, int x, int y, int w, int h);
  ListBox(Window* parent, int resourceId);

  const char* GetClassName() const override { return "LISTBOX"; }

  // Answers the index where the string landed, which in an LBS_SORT list is its sorted place and
  // can shift later strings.
  int AddString(const char* text) { return SendText(LB_ADDSTRING, 0, text); }
  // Does not sort, even with LBS_SORT; index -1 appends.
  int InsertString(const char* text, int index) { return SendText(LB_INSERTSTRING, index, text); }
  // Answers how many strings remain. Later ones move up by one place, so delete several from the
  // highest index down.
  int DeleteString(int index) { return static_cast<int>(Send(LB_DELETESTRING, index)); }
  void ClearList() { Send(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(Send(LB_GETCOUNT)); }
  std::string GetString(int index) const;
  int GetStringLen(int index) const { return static_cast<int>(Send(LB_GETTEXTLEN, index)); }
  // The search begins after the given index and wraps round to the top; -1 searches from the first
  // string. Case is ignored.
  int FindString(const char* prefix, int after = -1) { return SendText(LB_FINDSTRING, after, prefix); }
  int FindExactString(const char* text, int after = -1) { return SendText(LB_FINDSTRINGEXACT, after, text); }
  LPARAM GetItemData(int index) const { return Send(LB_GETITEMDATA, index); }
  int SetItemData(int index, LPARAM data) { return static_cast<int>(Send(LB_SETITEMDATA, index, data)); }
  int GetTopIndex() const { return static_cast<int>(Send(LB_GETTOPINDEX)); }
  int SetTopIndex(int index) { return static_cast<int>(Send(LB_SETTOPINDEX, index)); }

  // Single selection.
  int GetSelIndex() const { return static_cast<int>(Send(LB_GETCURSEL)); }
  // Passing -1 clears the selection, and the answer is then LB_ERR although nothing failed.
  int SetSelIndex(int index) { return static_cast<int>(Send(LB_SETCURSEL, index)); }
  // Multiple selection (LBS_MULTIPLESEL or LBS_EXTENDEDSEL).
  bool IsMultipleSelection() const;
  int GetSelCount() const { return static_cast<int>(Send(LB_GETSELCOUNT)); }
  std::vector<int> GetSelIndexes() const;
  // LB_SETSEL takes the flag first and the index second; index -1 applies to all strings.
  int SetSel(int index, bool select) { return static_cast<int>(Send(LB_SETSEL, select, index)); }

  // REQUIRES: the slot outlives the control's transfers.
  void SetTransfer(ListBoxData* slot) { slot_ = slot; }
  void Transfer(TransferDirection direction) override;

 private:
  int SendText(UINT message, WPARAM wParam, const char* text) const {
    return static_cast<int>(Send(message, wParam, reinterpret_cast<LPARAM>(text)));
  }

  // Borrowed, not deleted here. While it is null, Transfer does nothing.
  ListBoxData* slot_ = nullptr;
};

}  // namespace owl
