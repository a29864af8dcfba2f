// The tab stops of a list's columns as the List Column Fields dialog
// changes them while columns come and go: one stop per column and one
// behind the last, in quarter characters, never below 2.
#pragma once

#include <vector>

#include "designs/ListOptions.h"

// Alignments of a stop.
constexpr int16_t kTabLeft = 0;
constexpr int16_t kTabRight = 1;
constexpr int16_t kTabCentre = 2;
constexpr int16_t kTabDecimal = 3;

// The lowest position a stop takes.
constexpr int16_t kFirstTabPosition = 2;

// A left-aligned stop for a new column `width` wide at index `at` (outside
// the stops: the last stop), the stops from there on moved right by the
// width.
void InsertTabStop(std::vector<ListTabStop>& stops, int at, int width);
// Removes the stop of column `at`; the later stops close the gap: by the
// distance to the next stop when both are left-aligned, else by the
// column's `width`. A column that has no stop changes nothing.
void RemoveTabStop(std::vector<ListTabStop>& stops, int at, int width);
// Moves every stop so that the lowest lies at kFirstTabPosition when one
// lies below it.
void NormalizeTabStops(std::vector<ListTabStop>& stops);
