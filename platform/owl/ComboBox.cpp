/*
 * Builds combo boxes and copies their list and selection to or from a ComboBoxData that the caller
 * lends.
 */
#include "platform/owl/ComboBox.h"

namespace owl {

ComboBox::ComboBox(Window* parent, int id, int x, int y, int w, int h, DWORD style)
    : Control(parent, id, nullptr, x, y, w, h) {
  attr.style |= WS_VSCROLL | CBS_AUTOHSCROLL | style;
}

ComboBox::ComboBox(Window* parent, int resourceId) : Control(parent, resourceId) {}

std::string ComboBox::GetString(int index) const {
  int length = GetStringLen(index);
  // A bad index answers CB_ERR, which is -1, and looks like an empty item to the caller.
  if (length < 0) return std::string();
  // The message also writes a terminating null: "abc" needs 4 bytes and is then cut back to 3.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  int copied = static_cast<int>(Send(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(&text[0])));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void ComboBox::Transfer(TransferDirection direction) {
  if (!slot_ || !Handle()) return;
  if (direction == TransferDirection::kSetData) {
    // Without this, each transfer would add the strings again behind the old ones.
    ClearList();
    for (const std::string& text : slot_->strings) AddString(text.c_str());
    // The match ignores case, so "abc" selects an item "ABC". Text that is not in the list goes to
    // the edit field instead.
    int index = FindExactString(slot_->selection.c_str());
    if (index >= 0)
      SetSelIndex(index);
    else
      SetEditText(slot_->selection.c_str());
    return;
  }
  slot_->strings.clear();
  for (int i = 0, count = GetCount(); i < count; ++i) slot_->strings.push_back(GetString(i));
  slot_->selection = GetEditText();
}

}  // namespace owl
