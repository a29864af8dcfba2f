#include "services/windows/WindowPlacement.h"

#include <cstddef>

namespace {

// One axis of KeepInside; `fits` is cleared when the window is too large.
int KeepAxis(int low, int high, int start, int size, bool& fits) {
  if (size > high - low) {
    fits = false;
    return 0;
  }
  if (start + size > high) return high - size;
  if (start < low) return low;
  return start;
}

}  // namespace

void CenterOver(const Rect& over, int width, int height, int& left, int& top) {
  left = over.left + (over.Width() - width) / 2;
  top = over.top + (over.Height() - height) / 2;
  if (left < 6) left = 5;
  if (top < 6) top = 5;
}

KeptInside KeepInside(const Rect& bounds, const Rect& window) {
  KeptInside result{window.left, window.top, false, true};
  result.left = KeepAxis(bounds.left, bounds.right, window.left, window.Width(), result.fits);
  result.top = KeepAxis(bounds.top, bounds.bottom, window.top, window.Height(), result.fits);
  result.moved = result.left != window.left || result.top != window.top;
  return result;
}

PlacePoint FreeCorner(const std::vector<PlacePoint>& taken, PlacePoint corner, int step) {
  // Each step leaves one corner behind, so as many steps as windows do.
  for (std::size_t round = 0; round <= taken.size(); ++round) {
    bool used = false;
    for (const PlacePoint& p : taken) used = used || (p.x == corner.x && p.y == corner.y);
    if (!used) break;
    corner.x += step;
    corner.y += step;
  }
  return corner;
}
