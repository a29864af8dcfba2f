// What the picker dialog decides without a window: which of its buttons
// are enabled, the name a starred field is looked up by, and the divider
// between its two lists (where it lies, how far it may be dragged, and the
// lists' new rectangles after a drag).
#pragma once

#include <string>

#include "controls/fieldlists/DragListLayout.h"

struct PickerButtonStates {
  bool add;     // 130: the available list has a selection and the focus
  bool insert;  // 131: both lists have a selection
  bool remove;  // 133: the selected list has a selection and the focus
  bool addAll;  // 139: the available list is not empty
};

struct PickerListState {
  bool exists;
  bool hasSelection;
  bool hasFocus;
  int count;
};

PickerButtonStates PickerButtons(const PickerListState& available, const PickerListState& selected);

// The name without a trailing "*" when stars are allowed, else as written.
std::string PickerLookupName(const std::string& name, bool starsAllowed);

// The gap between the two lists: side by side from the first list's right
// edge to the second's left edge over the first's height; stacked from the
// first's bottom to the second's top over the first's width.
Rect DividerBetween(const Rect& first, const Rect& second, bool sideBySide);
// Narrows the range the cursor is held in while dragging by the first and
// second list's stops (side by side: their first tab stops; stacked: their
// entry heights).
Rect LimitDragRange(Rect range, bool sideBySide, int firstStop, int secondStop);
// A divider narrower than 4 pixels is widened by one pixel on each side.
Rect WidenThinDivider(Rect divider, bool sideBySide);

// The end of a divider drag at `position` (x side by side, y stacked, held
// inside the range as the clipped cursor is), grabbed `grabOffset` behind
// the divider's leading edge. When the leading edge moves, the divider
// moves with it, the first list ends at the divider and the second starts
// after it, keeping its far edge; false when nothing moves.
bool MoveDivider(Rect& divider, Rect& first, Rect& second, const Rect& range, int position, int grabOffset,
                 bool sideBySide);
