// Where a window goes when it is centred over another or kept inside its
// parent: the arithmetic of CenterWindow and KeepWindowInside on rectangles.
#pragma once

#include <vector>

#include "base/Rect.h"

// The top-left corner that centres a window of the given size over `over`;
// a coordinate below 6 becomes 5.
void CenterOver(const Rect& over, int width, int height, int& left, int& top);

struct KeptInside {
  int left, top;  // the window's new top-left corner
  bool moved;     // whether the corner changed
  bool fits;      // whether the window fits inside both ways
};

// Moves `window` inside `bounds`: one wider (taller) than the bounds goes to
// left (top) 0 and does not fit; one past the right (bottom) edge moves back
// by the excess; one past the left (top) edge moves to that edge.
KeptInside KeepInside(const Rect& bounds, const Rect& window);

struct PlacePoint {
  int x, y;
};

// The top-left corner for a new window meant for `corner` that shows it
// beside the open ones: moved down and right by `step` while an open window
// has exactly that corner, as cascaded windows stand.
PlacePoint FreeCorner(const std::vector<PlacePoint>& taken, PlacePoint corner, int step);
