#include "controls/fieldlists/PickerLayout.h"

#include <algorithm>

PickerButtonStates PickerButtons(const PickerListState& available, const PickerListState& selected) {
  PickerButtonStates states;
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

ListRect DividerBetween(const ListRect& first, const ListRect& second, bool sideBySide) {
  if (sideBySide) return ListRect{first.right, first.top, second.left, first.bottom};
  return ListRect{first.left, first.bottom, first.right, second.top};
}

ListRect LimitDragRange(ListRect range, bool sideBySide, int firstStop, int secondStop) {
  if (sideBySide) {
    range.left += firstStop;
    range.right -= secondStop;
  } else {
    range.top += firstStop;
    range.bottom -= secondStop;
  }
  return range;
}

ListRect WidenThinDivider(ListRect divider, bool sideBySide) {
  if (sideBySide && divider.Width() < 4) {
    --divider.left;
    ++divider.right;
  } else if (!sideBySide && divider.Height() < 4) {
    --divider.top;
    ++divider.bottom;
  }
  return divider;
}

bool MoveDivider(ListRect& divider, ListRect& first, ListRect& second, const ListRect& range, int position,
                 int grabOffset, bool sideBySide) {
  if (sideBySide) {
    position = std::max(range.left, std::min(position, range.right - 1));
    int edge = position - grabOffset;
    if (edge == divider.left) return false;
    int width = divider.Width();
    divider.left = edge;
    divider.right = edge + width;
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
