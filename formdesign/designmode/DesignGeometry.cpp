/*
 * Works out handles, outlines and move offsets by plain arithmetic on rectangles whose right and
 * bottom edges are exclusive. The zone that HitTestMarks finds for a point can be handed to
 * SizeOutline, which asks EdgesOfZone which edges to shift. ClampMoveOffset and MoveOutline both
 * take the unmoved rectangles and an offset from them. Only Nudge carries state from one call to
 * the next, in the caller's KeyboardMove.
 */
#include "formdesign/designmode/DesignGeometry.h"

#include <algorithm>

// The edge handles fill the space between the corner handles. For an outer rectangle 0, 0, 100, 50
// and both metrics 3, fx is 3 and fy is 4, so the top-left handle is -4, -4, 3, 4 and the right
// one 97, 4, 104, 46.
PixelRect GrabHandleRect(const PixelRect& r, int zone, HandleMetrics m) {
  int fx = m.frameX;
  int fy = m.frameY + 1;
  switch (zone) {
    case kZoneTopLeft:
      return {r.left - 4, r.top - 4, r.left + fx, r.top + fy};
    case kZoneTop:
      return {r.left + fx, r.top - 4, r.right - fx, r.top + fy};
    case kZoneTopRight:
      return {r.right - fx, r.top - 4, r.right + 4, r.top + fy};
    case kZoneLeft:
      return {r.left - 4, r.top + fy, r.left + fx, r.bottom - fy};
    case kZoneRight:
      return {r.right - fx, r.top + fy, r.right + 4, r.bottom - fy};
    case kZoneBottomLeft:
      return {r.left - 4, r.bottom - fy, r.left + fx, r.bottom + 4};
    case kZoneBottom:
      return {r.left + fx, r.bottom - fy, r.right - fx, r.bottom + 4};
    case kZoneBottomRight:
      return {r.right - fx, r.bottom - fy, r.right + 4, r.bottom + 4};
    default:
      return {};
  }
}

int HitTestMarks(const PixelRect& outer, int x, int y, HandleMetrics metrics) {
  static const int kOrder[] = {kZoneTopLeft, kZoneTop,        kZoneTopRight, kZoneLeft,
                               kZoneRight,   kZoneBottomLeft, kZoneBottom,   kZoneBottomRight};
  // The handles also cover a rim inside the outer rectangle, so testing the inside first would
  // hide that part. Where handles overlap, as in a rectangle narrower than two frame widths, the
  // earlier zone in the table wins, left before right.
  for (int zone : kOrder)
    if (GrabHandleRect(outer, zone, metrics).Contains(x, y)) return zone;
  return outer.Contains(x, y) ? kZoneInside : kZoneNone;
}

ZoneEdges EdgesOfZone(int zone) {
  ZoneEdges e;
  e.left = zone == kZoneLeft || zone == kZoneTopLeft || zone == kZoneBottomLeft;
  e.right = zone == kZoneRight || zone == kZoneTopRight || zone == kZoneBottomRight;
  e.top = zone == kZoneTop || zone == kZoneTopLeft || zone == kZoneTopRight;
  e.bottom = zone == kZoneBottom || zone == kZoneBottomLeft || zone == kZoneBottomRight;
  return e;
}

bool RectEmpty(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

PixelRect UnionRect(const PixelRect& a, const PixelRect& b) {
  // Lets BoundingRect and MoveOutline start from an empty rectangle without its corners stretching
  // the result.
  if (RectEmpty(a)) return b;
  if (RectEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

bool RectsMeet(const PixelRect& a, const PixelRect& b) {
  // The comparisons are strict, so rectangles that only touch, such as 0 to 10 and 10 to 20, do
  // not meet.
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

PixelRect OffsetRect(const PixelRect& r, int dx, int dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

PixelRect InflateRect(const PixelRect& r, int by) {
  return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

PixelRect BoundingRect(const std::vector<PixelRect>& rects, int margin) {
  PixelRect all;
  // The margin is added before UnionRect tests for empty, so with margin 2 even a rectangle of no
  // size counts, as 4 by 4 pixels.
  for (const PixelRect& r : rects) all = UnionRect(all, InflateRect(r, margin));
  return all;
}

namespace {

// How far an edge may move towards the opposite one: the control keeps at
// least one pixel, and so does the outline.
int Room(int outerSize, int controlSize) { return std::max(std::min(outerSize, controlSize) - 1, 0); }

}  // namespace

SizingOutline SizeOutline(const PixelRect& outer, const PixelRect& control, int zone, int dx, int dy) {
  ZoneEdges edges = EdgesOfZone(zone);
  // A control 40 wide in a wider outer rectangle has room 39: dragging its left edge by 60 moves
  // it 39 and leaves one pixel. Only inward movement is limited.
  int roomX = Room(outer.Width(), control.Width());
  int roomY = Room(outer.Height(), control.Height());
  int left = edges.left ? std::min(dx, roomX) : 0;
  int right = edges.right ? std::max(dx, -roomX) : 0;
  int top = edges.top ? std::min(dy, roomY) : 0;
  int bottom = edges.bottom ? std::max(dy, -roomY) : 0;
  SizingOutline out;
  out.outer = {outer.left + left, outer.top + top, outer.right + right, outer.bottom + bottom};
  out.control = {control.left + left, control.top + top, control.right + right, control.bottom + bottom};
  return out;
}

void ClampMoveOffset(const std::vector<PixelRect>& outers, int scrollX, int scrollY, int* dx, int* dy) {
  // One offset serves the whole selection, and a correction can only raise it, so rectangles
  // already handled stay within the origin. Unscrolled, with lefts 10 and 4 and dx -25, the first
  // raises dx to -10 and the second to -4.
  for (const PixelRect& r : outers) {
    int x = scrollX + r.left + *dx;
    if (x < 0) *dx -= x;
    int y = scrollY + r.top + *dy;
    if (y < 0) *dy -= y;
  }
}

PixelRect MoveOutline(const std::vector<PixelRect>& outers, int dx, int dy) {
  PixelRect outline;
  for (const PixelRect& r : outers) outline = UnionRect(outline, OffsetRect(r, dx, dy));
  return outline;
}

namespace {

// The step along one axis, limited so that `corner` goes no further than 0
// or `limit`; a corner beyond either is never pushed back against the key.
int LimitStep(int corner, int step, int limit) {
  // With limit 96 and step 5, corner 95 moves by 1, while corner 100 gives 0 instead of -4.
  if (step > 0) return std::max(0, std::min(step, limit - corner));
  return std::min(0, std::max(step, -corner));
}

}  // namespace

void Nudge(KeyboardMove* move, const std::vector<PixelRect>& outers, int direction, bool ctrl,
           const PixelRect& area) {
  if (!move->active) {
    *move = KeyboardMove{};
    move->active = true;
    move->startOutline = BoundingRect(outers, 2);
    move->outline = move->startOutline;
  }
  int step = ctrl ? 5 : 1;
  int sx = direction == kNudgeLeft ? -step : direction == kNudgeRight ? step : 0;
  int sy = direction == kNudgeUp ? -step : direction == kNudgeDown ? step : 0;
  sx = LimitStep(move->outline.left, sx, area.right - 4);
  sy = LimitStep(move->outline.top, sy, area.bottom - 4);
  move->dx += sx;
  move->dy += sy;
  // The offsets are totals since the move began, so `outers` must hold the same unmoved rectangles
  // at each nudge.
  move->outline = MoveOutline(outers, move->dx, move->dy);
}
