// The tab stops of a ScrollWindow: positions in quarter average characters,
// their pixel x for the current font, their alignments, the ruler marks that
// show them and the report of their positions.
#pragma once

#include <cstdint>
#include <string>

#include "base/SArray.h"

// Alignment of a column at its tab stop; also the index of its ruler mark.
enum TabAlignment : int16_t {
  kTabLeft = 0,
  kTabRight = 1,
  kTabCentred = 2,
  kTabDecimal = 3,
};

struct ScrollTab {
  int16_t position;   // quarter average characters
  int16_t x;          // pixels, derived from the position
  int16_t alignment;  // a TabAlignment
};

// Win32's MulDiv: a * b / c rounded to the nearest, -1 when c is 0.
int MulDivRounded(int a, int b, int c);

class TabStops {
 public:
  // Ruler marks are cells of 7 x 14 pixels, drawn at (x - 3, 2).
  static constexpr int kMarkWidth = 7;
  static constexpr int kMarkHeight = 14;
  static constexpr int kMarkTop = 2;

  TabStops();

  // False when the array could not be allocated.
  bool IsAllocated() const { return stops_.Capacity() > 0; }
  int Count() const { return stops_.Count(); }
  // REQUIRES: 0 <= i < Count().
  const ScrollTab& At(int i) const { return *stops_.At(i); }

  // Replaces every stop by the n {position, alignment} pairs; an alignment
  // outside 0 to 3 counts as left. Stops that find no room are dropped.
  void Set(const int16_t* pairs, int n);
  // Copies the first min(n, Count()) stops as pairs; answers that number.
  int Get(int16_t* pairs, int n) const;

  // x = position * charWidth / 4 for every stop.
  void ComputePixels(int charWidth);
  // The x of the last stop; 0 without stops.
  int LastX() const;

  // REQUIRES: 0 <= i < Count(); a is 0 to 3.
  void SetAlignment(int i, int a) { stops_.At(i)->alignment = static_cast<int16_t>(a); }
  // Moves stop i (with `andLater` also every later stop) by dx pixels and
  // derives its position back from the new x.
  void MoveBy(int i, int dx, bool andLater, int charWidth);

  // The stop whose ruler mark holds the client point, or -1. The marks
  // span from y 2 to the ruler's bottom; hpos is the horizontal scroll.
  int MarkAt(int x, int y, int hpos, int rulerHeight) const;

  // "Tab settings:" and one right-aligned line per stop.
  std::string Report() const;

 private:
  SArray<ScrollTab> stops_;
};
