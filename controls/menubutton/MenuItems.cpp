/*
 * Splits the item text at its commas into entries and places the button's caption and arrow.
 * Separators stay in the entry list but take no index, command or flag word, so flags are
 * addressed by the index of the non-empty items.
 */
#include "controls/menubutton/MenuItems.h"

// "Open,,Close" with first command 100 gives Open (index 0, command 100), a separator and Close
// (index 1, command 101): three items, two flag words.
MenuItems::MenuItems(const std::string& items, int firstCommand) {
  if (items.empty()) return;
  int next = 0;
  size_t begin = 0;
  while (true) {
    size_t comma = items.find(',', begin);
    std::string text = items.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
    if (text.empty()) {
      entries_.push_back(MenuEntry{text, -1, 0});
    } else {
      entries_.push_back(MenuEntry{text, next, firstCommand + next});
      ++next;
    }
    ++itemCount_;
    if (comma == std::string::npos) break;
    begin = comma + 1;
  }
  flags_.assign(static_cast<size_t>(next), 0);
}

void MenuItems::SetItemFlags(int index, uint16_t flags, bool on) {
  auto apply = [flags, on](uint16_t& word) {
    word = on ? static_cast<uint16_t>(word | flags) : static_cast<uint16_t>(word & ~flags);
  };
  if (index == -1) {
    for (uint16_t& word : flags_) apply(word);
  } else if (index >= 0 && index < static_cast<int>(flags_.size())) {
    apply(flags_[static_cast<size_t>(index)]);
  }
}

MenuButtonLayout LayOutMenuButton(int width, int height, int tw, int th, int bw, int bh) {
  MenuButtonLayout layout;
  // With width 100, tw 40 and bw 16 the total is 62, so the text runs from 19 to 59 and the arrow
  // starts at 63.
  const int total = tw + bw + 6;
  layout.text.left = (width - total) / 2;
  layout.text.top = (height - th) / 2;
  layout.text.right = layout.text.left + tw;
  layout.text.bottom = layout.text.top + th;
  layout.arrowX = layout.text.right + 4;
  layout.arrowY = (height - bh) / 2;
  return layout;
}
