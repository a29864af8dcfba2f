/*
 * Moves the tab stops of a list when a column is added or dropped. Both edits shift the stops
 * behind the changed column and finish with NormalizeTabStops, which moves the whole set by one
 * amount, so the distances between stops survive.
 */
#include "formdesign/dialogs/ColumnTabStops.h"

#include <algorithm>

void InsertTabStop(std::vector<ListTabStop>& stops, int at, int width) {
  if (stops.empty()) stops.push_back({kFirstTabPosition, kTabLeft});
  if (at < 0 || at >= static_cast<int>(stops.size())) at = static_cast<int>(stops.size()) - 1;
  const ListTabStop& here = stops[static_cast<size_t>(at)];
  // Copied before the loop below shifts this same stop. With a width of 10, a right-aligned stop
  // at 40 gives a new left stop at 30, a centred one 35; the old stop goes to 50.
  int position = here.position;
  if (here.alignment == kTabRight || here.alignment == kTabDecimal)
    position -= width;
  else if (here.alignment == kTabCentre)
    position -= width / 2;
  for (size_t i = static_cast<size_t>(at); i < stops.size(); ++i)
    stops[i].position = static_cast<int16_t>(stops[i].position + width);
  stops.insert(stops.begin() + at, ListTabStop{static_cast<int16_t>(position), kTabLeft});
  NormalizeTabStops(stops);
}

void RemoveTabStop(std::vector<ListTabStop>& stops, int at, int width) {
  if (at < 0 || at >= static_cast<int>(stops.size())) return;
  const size_t i = static_cast<size_t>(at);
  int gap = width;
  // Left stops 2, 22, 42 without the first become 2, 22: the gap is 20, whatever the width.
  if (i + 1 < stops.size() && stops[i].alignment == kTabLeft && stops[i + 1].alignment == kTabLeft)
    gap = stops[i + 1].position - stops[i].position;
  stops.erase(stops.begin() + at);
  for (size_t j = i; j < stops.size(); ++j) stops[j].position = static_cast<int16_t>(stops[j].position - gap);
  NormalizeTabStops(stops);
}

void NormalizeTabStops(std::vector<ListTabStop>& stops) {
  if (stops.empty()) return;
  int lowest = stops[0].position;
  for (const ListTabStop& stop : stops) lowest = std::min<int>(lowest, stop.position);
  if (lowest >= kFirstTabPosition) return;
  const int shift = kFirstTabPosition - lowest;
  for (ListTabStop& stop : stops) stop.position = static_cast<int16_t>(stop.position + shift);
}
