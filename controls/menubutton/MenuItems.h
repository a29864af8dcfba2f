// The items of a menu button without its window: a comma-separated text
// whose empty items are separators, consecutive command ids and one word of
// menu flags for each item that is not a separator; and where the button
// puts its caption and drop arrow.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controls/fieldlists/DragListLayout.h"

struct MenuEntry {
  std::string text;  // empty for a separator
  int index;         // among the non-empty items, -1 for a separator
  int command;       // first command + index; 0 for a separator
};

class MenuItems {
 public:
  MenuItems(const std::string& items, int firstCommand);

  // The number of items: commas + 1 for a non-empty text, 0 for an empty one.
  int ItemCount() const { return itemCount_; }
  const std::vector<MenuEntry>& Entries() const { return entries_; }
  // Sets (on) or clears the bits of the item with that index among the
  // non-empty items, or of every item for -1; other indexes are ignored.
  void SetItemFlags(int index, uint16_t flags, bool on);
  // REQUIRES: 0 <= index < the number of non-empty items.
  uint16_t Flags(int index) const { return flags_[static_cast<size_t>(index)]; }

 private:
  std::vector<MenuEntry> entries_;
  std::vector<uint16_t> flags_;
  int itemCount_ = 0;
};

struct MenuButtonLayout {
  Rect text;
  int arrowX;
  int arrowY;
};

// Caption and arrow centred together, 4 pixels apart: the caption tw x th,
// the arrow bitmap bw x bh, in an inner area of width x height.
MenuButtonLayout LayOutMenuButton(int width, int height, int tw, int th, int bw, int bh);
