/*
 * Works out button states and divider geometry for the picker from plain values, without touching
 * a window. The divider fills the gap between the lists, its drag range is narrowed by a margin at
 * each end, and a move carries the facing edges of both lists along.
 */
#include "controls/fieldlists/PickerLayout.h"

#include <algorithm>

PickerButtonStates PickerButtons(const PickerListState& available, const PickerListState& selected) {
  PickerButtonStates states;
  // Add and Delete need the focus in their own list; Insert needs a selection in both lists but no
  // focus.
  states.add = available.exists && available.hasSelection && available.hasFocus;
  states.insert = available.exists && selected.exists && available.hasSelection && selected.hasSelection;
  states.remove = selected.exists && selected.hasSelection && selected.hasFocus;
  states.addAll = available.exists && available.count > 0;
  return states;
}

std::string PickerLookupName(const std::string& name, bool starsAllowed) {
  if (starsAllowed && !name.empty() && name.back() == '*') return name.substr(0, name.size() - 1);
  return name;
}

Rect DividerBetween(const Rect& first, const Rect& second, bool sideBySide) {
  if (sideBySide) return Rect{first.right, first.top, second.left, first.bottom};
  return Rect{first.left, first.bottom, first.right, second.top};
}

// A range from 0 to 600 with stops of 80 on both sides becomes 80 to 520.
Rect LimitDragRange(Rect range, bool sideBySide, int firstStop, int secondStop) {
  if (sideBySide) {
    range.left += firstStop;
    range.right -= secondStop;
  } else {
    range.top += firstStop;
    range.bottom -= secondStop;
  }
  return range;
}

// A gap from 100 to 103 becomes 99 to 104; one of 4 or more stays as it is.
Rect WidenThinDivider(Rect divider, bool sideBySide) {
  if (sideBySide && divider.Width() < 4) {
    --divider.left;
    ++divider.right;
  } else if (!sideBySide && divider.Height() < 4) {
    --divider.top;
    ++divider.bottom;
  }
  return divider;
}

bool MoveDivider(Rect& divider, Rect& first, Rect& second, const Rect& range, int position, int grabOffset,
                 bool sideBySide) {
  if (sideBySide) {
    // The limit applies to the mouse, not the divider's edge: in a range of 80 to 520, position
    // 600 becomes 519, and a grab offset of 3 puts the edge at 516.
    position = std::max(range.left, std::min(position, range.right - 1));
    int edge = position - grabOffset;
    if (edge == divider.left) return false;
    int width = divider.Width();
    divider.left = edge;
    divider.right = edge + width;
    // The outer edges of the lists stay put.
    first.right = divider.left;
    second.left = divider.right;
  } else {
    position = std::max(range.top, std::min(position, range.bottom - 1));
    int edge = position - grabOffset;
    if (edge == divider.top) return false;
    int height = divider.Height();
    divider.top = edge;
    divider.bottom = edge + height;
    first.bottom = divider.top;
    second.top = divider.bottom;
  }
  return true;
}
