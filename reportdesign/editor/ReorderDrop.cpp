/*
 * Turns a pointer position into a drop index by testing the halves of each span, and checks
 * whether a drop changes the order.
 */
#include "reportdesign/editor/ReorderDrop.h"

// With spans 0-20, 20-40 and 40-60 and the first dragged, y = 45 matches the second span's lower
// edge: index 1, bar at 40.
ReorderDrop FindDrop(const std::vector<EditorSpan>& spans, int dragged, int y) {
  ReorderDrop drop;
  const int last = static_cast<int>(spans.size()) - 1;
  for (int i = 0; i <= last; ++i) {
    const int t = spans[i].top;
    const int b = spans[i].bottom;
    const int half = (b - t) / 2;
    if (i < dragged) {
      if (t - half < y && y < t + half) {
        drop = {i, t + 1};
      } else if (b - half < y && y < b && i != dragged - 1) {
        drop = {i + 1, b};
      }
    } else if (i > dragged) {
      if (i != dragged + 1 && t - half < y && y < t + half) {
        drop = {i - 1, t};
      } else if (b - half < y && (y < b + half || i == last)) {
        drop = {i, b};
      }
    }
    if (drop.index >= 0) break;
  }
  return drop;
}

bool MovesElement(int count, int from, int to) { return from >= 0 && from < count && to >= 0 && to != from; }
