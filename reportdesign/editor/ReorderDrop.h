// Where an element dragged by its handle in the edit view would land: the
// editors' vertical spans in list order, the index of the dragged one and
// the pointer's y give the drop index (in the list as it is after the
// dragged element is taken out) and the y of the bar that shows it. A drop
// onto the element's own place, or next to itself, gives no drop.
#pragma once

#include <vector>

struct EditorSpan {
  int top;
  int bottom;
};

struct ReorderDrop {
  int index = -1;  // -1: no drop here
  int barY = -1;
};

ReorderDrop FindDrop(const std::vector<EditorSpan>& spans, int dragged, int y);

// The list order after the drop: `from` taken out and put at `to`
// (appended when `to` is beyond the end). False when nothing moves.
bool MovesElement(int count, int from, int to);
