// Where the tab-separated columns of a row or header line are drawn: each
// column at its tab stop with the stop's alignment. Runs of tabs separate
// like one tab (so an empty column moves the later ones: owners put a blank
// into empty columns); columns beyond the last stop are dropped.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "controls/scrollwindow/TabStops.h"

// How a piece's x is read, as TextOut's text alignment reads it.
enum class PieceAnchor { kLeft, kRight, kCentre };

struct ColumnPiece {
  int x;
  PieceAnchor anchor;
  size_t start;  // offset of the column in the text
  size_t length;
};

// Pixel width of a run of text in the font the row is drawn with.
using TextWidth = std::function<int(const char* text, size_t length)>;

// The columns of `text` against the tab stops, for a row whose left edge is
// at `originX`. Without tab stops there are none (the row is drawn whole).
std::vector<ColumnPiece> PlaceColumns(const std::string& text, const TabStops& tabs, int originX,
                                      const TextWidth& width);

// The parts of a text between tabs, runs of tabs counting as one.
std::vector<std::pair<size_t, size_t>> SplitAtTabs(const std::string& text);
