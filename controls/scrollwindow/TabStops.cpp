/*
 * Converts tab stops between quarter-character positions and pixels, and finds the ruler mark
 * under a point. Set stores positions with x at 0, so ComputePixels must follow before x is read;
 * MoveBy goes the other way, from pixels to position.
 */
#include "controls/scrollwindow/TabStops.h"

#include <cstdio>

int MulDivRounded(int a, int b, int c) {
  if (c == 0) return -1;
  long long product = static_cast<long long>(a) * b;
  // Adding half the divisor to the magnitude rounds halves away from zero: 10 / 4 becomes (10 + 2)
  // / 4 = 3, and -10 / 4 becomes -3.
  long long half = (c < 0 ? -c : c) / 2;
  bool negative = (product < 0) != (c < 0);
  long long magnitude = (product < 0 ? -product : product) + half;
  long long quotient = magnitude / (c < 0 ? -static_cast<long long>(c) : c);
  return static_cast<int>(negative ? -quotient : quotient);
}

TabStops::TabStops() : stops_(5, 2) {}

void TabStops::Set(const int16_t* pairs, int n) {
  stops_.Clear();
  for (int i = 0; i < n; ++i) {
    int16_t alignment = pairs[2 * i + 1];
    if (alignment < kTabLeft || alignment > kTabDecimal) alignment = kTabLeft;
    if (stops_.Append(ScrollTab{pairs[2 * i], 0, alignment}) < 0) break;
  }
}

int TabStops::Get(int16_t* pairs, int n) const {
  int count = n < Count() ? n : Count();
  for (int i = 0; i < count; ++i) {
    pairs[2 * i] = At(i).position;
    pairs[2 * i + 1] = At(i).alignment;
  }
  // A negative n copies nothing and answers 0.
  return count < 0 ? 0 : count;
}

void TabStops::ComputePixels(int charWidth) {
  for (int i = 0; i < Count(); ++i)
    stops_.At(i)->x = static_cast<int16_t>(MulDivRounded(At(i).position, charWidth, 4));
}

int TabStops::LastX() const { return Count() > 0 ? At(Count() - 1).x : 0; }

void TabStops::MoveBy(int i, int dx, bool andLater, int charWidth) {
  int last = andLater ? Count() - 1 : i;
  for (int j = i; j <= last; ++j) {
    ScrollTab* tab = stops_.At(j);
    tab->x = static_cast<int16_t>(tab->x + dx);
    // The position is rounded, so a later ComputePixels may differ by a pixel: at width 7, x 146
    // gives position 83, which converts back to 145.
    tab->position = static_cast<int16_t>(MulDivRounded(tab->x, 4, charWidth));
  }
}

int TabStops::MarkAt(int x, int y, int hpos, int rulerHeight) const {
  if (y < kMarkTop || y >= rulerHeight) return -1;
  for (int i = 0; i < Count(); ++i) {
    // A stop at x 140 scrolled by 20 is hit from 117 to 123; where marks overlap, the earlier stop
    // wins.
    int left = At(i).x - hpos - 3;
    if (x >= left && x < left + kMarkWidth) return i;
  }
  return -1;
}

std::string TabStops::Report() const {
  std::string text = "Tab settings:\r";
  for (int i = 0; i < Count(); ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "\r%8d", At(i).position);
    text += line;
  }
  return text;
}
