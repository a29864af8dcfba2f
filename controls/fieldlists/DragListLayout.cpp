/*
 * Computes positions, search order and gadget states from plain values, with text widths and match
 * tests supplied as callbacks. Entry geometry comes in two halves that must agree: LayoutGadgets
 * places the columns and TextRectForGadgets takes the same offsets and widths away from the text.
 * The state functions only return a cell or a new word; storing it is up to the caller.
 */
#include "controls/fieldlists/DragListLayout.h"

#include <cstdlib>

std::vector<TabPiece> LayoutTabPieces(const std::string& text, int startX, const std::vector<int>& stops,
                                      int advance, const std::function<int(const std::string&)>& width) {
  std::vector<TabPiece> pieces;
  int x = startX;
  size_t begin = 0;
  for (size_t i = 0;; ++i) {
    size_t tab = text.find('\t', begin);
    std::string piece = text.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin);
    if (!piece.empty()) {
      pieces.push_back(TabPiece{piece, x});
      x += width(piece);
    }
    if (tab == std::string::npos) break;
    // The index counts tabs, not drawn pieces, so an empty piece uses up its stop too. With stops
    // {50} and startX 2, a piece 30 wide ends at 32 and the next starts at 50; one 60 wide ends at
    // 62 and the next starts at 62 + advance.
    if (i < stops.size() && stops[i] > x)
      x = stops[i];
    else
      x += advance;
    begin = tab + 1;
  }
  return pieces;
}

std::vector<Rect> LayoutGadgets(const Rect& entry, const std::vector<GadgetColumn>& columns) {
  std::vector<Rect> placed;
  int left = entry.left + 2;
  int right = entry.right - 2;
  for (const GadgetColumn& column : columns) {
    Rect r;
    if (column.offset >= 0) {
      r.left = left + column.offset;
      r.right = r.left + column.width;
      left = r.right;
    } else {
      // Right-hand columns stack inwards, so the first one listed is the outermost.
      r.right = right + column.offset;
      r.left = r.right - column.width;
      right = r.left;
    }
    r.top = entry.top + (entry.Height() - column.height) / 2;
    r.bottom = r.top + column.height;
    placed.push_back(r);
  }
  return placed;
}

Rect TextRectForGadgets(const Rect& entry, const std::vector<GadgetColumn>& columns) {
  Rect text = entry;
  bool onLeft = false;
  bool onRight = false;
  for (const GadgetColumn& column : columns) {
    if (column.offset >= 0) {
      text.left += column.offset + column.width;
      onLeft = true;
    } else {
      text.right -= std::abs(column.offset) + column.width;
      onRight = true;
    }
  }
  // The 4 pixels cover the 2-pixel inset of LayoutGadgets and a gap of 2. For an entry from 0 to
  // 200 and a column of offset 0, width 12, the gadget ends at 14 and the text starts at 16.
  if (onLeft) text.left += 4;
  if (onRight) text.right -= 4;
  return text;
}

int FindInWrapOrder(int count, int start, const std::function<bool(int)>& matches) {
  // An empty list ends up here for any start and gives -1.
  if (start < 0 || start >= count) {
    for (int i = 0; i < count; ++i)
      if (matches(i)) return i;
    return -1;
  }
  for (int i = start; i < count; ++i)
    if (matches(i)) return i;
  for (int i = 0; i <= start; ++i)
    if (matches(i)) return i;
  return -1;
}

bool GadgetIsClickable(uint16_t state) { return (state & (kGadgetClickable | kGadgetClickable2)) != 0; }

int GadgetCell(uint16_t state) {
  if (!GadgetIsClickable(state)) return state & 0xFF;
  int cell = state & 3;
  // Third state and disabled share the pressed look: 0x1004 gives cell 2, 0x9001 gives 3.
  if ((state & (kGadgetPressed | kGadgetDisabled | kGadgetThirdState)) != 0) cell |= 2;
  return cell;
}

uint16_t GadgetAfterClick(uint16_t state) {
  if ((state & (kGadgetHidden | kGadgetDisabled)) != 0) return state;
  // The checked bit is kept, so 0x1005 becomes 0x1001 and only the next click unchecks it.
  if ((state & kGadgetThirdState) != 0) return static_cast<uint16_t>(state & ~kGadgetThirdState);
  return static_cast<uint16_t>(state ^ kGadgetChecked);
}
