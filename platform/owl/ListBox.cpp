/*
 * Reads a list box's strings and selection and moves both to or from a ListBoxData slot. Transfer
 * looks at the live window style first, because single and multiple selection use different
 * messages.
 */
#include "platform/owl/ListBox.h"

namespace owl {

ListBox::ListBox(Window* parent, int id, int x, int y, int w, int h)
    : Control(parent, id, nullptr, x, y, w, h) {
  attr.style |= WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT;
}

ListBox::ListBox(Window* parent, int resourceId) : Control(parent, resourceId) {}

std::string ListBox::GetString(int index) const {
  int length = GetStringLen(index);
  if (length < 0) return std::string();
  // LB_GETTEXT also writes a terminating null: for "abc" the length is 3, the buffer 4, and the
  // resize cuts it back to 3.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = static_cast<int>(Send(LB_GETTEXT, index, reinterpret_cast<LPARAM>(&text[0])));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

bool ListBox::IsMultipleSelection() const {
  return (GetWindowLongA(Handle(), GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

std::vector<int> ListBox::GetSelIndexes() const {
  int count = GetSelCount();
  // A single-selection box answers -1 for the count, which gives an empty vector.
  std::vector<int> indexes(count > 0 ? static_cast<size_t>(count) : 0);
  if (count > 0) Send(LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(indexes.data()));
  return indexes;
}

void ListBox::Transfer(TransferDirection direction) {
  if (!slot_ || !Handle()) return;
  bool multiple = IsMultipleSelection();
  if (direction == TransferDirection::kSetData) {
    ClearList();
    for (const std::string& text : slot_->strings) AddString(text.c_str());
    // Selection follows the strings, since its indexes count positions in the filled list, which
    // under LBS_SORT is the sorted order.
    if (multiple) {
      for (int index : slot_->selection) SetSel(index, true);
    } else {
      // An index of -1 clears the selection, and indexes after the first are ignored.
      SetSelIndex(slot_->selection.empty() ? -1 : slot_->selection.front());
    }
    return;
  }
  slot_->strings.clear();
  for (int i = 0, count = GetCount(); i < count; ++i) slot_->strings.push_back(GetString(i));
  slot_->selection.clear();
  if (multiple) {
    slot_->selection = GetSelIndexes();
  } else if (int index = GetSelIndex(); index >= 0) {
    slot_->selection.push_back(index);
  }
}

}  // namespace owl
