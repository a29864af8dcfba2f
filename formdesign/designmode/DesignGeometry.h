// Geometry of a form in design mode, in pixels of the form's client area:
// the grab handles around a selected control, the outline that follows the
// mouse while a control is moved or sized, and the arrow-key nudges. The
// window code draws and moves; everything it needs to decide lives here.
#pragma once

#include <vector>

#include "forms/controls/ControlGeometry.h"

// Hit zones, numbered as the system's hit-test codes.
constexpr int kZoneNone = 0;
constexpr int kZoneInside = 1;
constexpr int kZoneLeft = 10;
constexpr int kZoneRight = 11;
constexpr int kZoneTop = 12;
constexpr int kZoneTopLeft = 13;
constexpr int kZoneTopRight = 14;
constexpr int kZoneBottom = 15;
constexpr int kZoneBottomLeft = 16;
constexpr int kZoneBottomRight = 17;

// How far a handle reaches: 4 pixels outside the outer rectangle, and the
// system's frame width (height) inside it.
struct HandleMetrics {
  int frameX = 0;
  int frameY = 0;
};

// The handle rectangle of a zone (10 to 17) around `outer`; empty for any
// other zone. The frame height is taken one larger, as the handles of the
// top and bottom edges are.
PixelRect GrabHandleRect(const PixelRect& outer, int zone, HandleMetrics metrics);

// The zone of a point: the handles first (corners before edges, top to
// bottom), then the inside of the outer rectangle, else none.
int HitTestMarks(const PixelRect& outer, int x, int y, HandleMetrics metrics);

// Which edges follow the mouse while a handle is dragged.
struct ZoneEdges {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
};
ZoneEdges EdgesOfZone(int zone);

bool RectEmpty(const PixelRect& rect);
// The union; an empty rectangle adds nothing.
PixelRect UnionRect(const PixelRect& a, const PixelRect& b);
// Whether the two share a pixel.
bool RectsMeet(const PixelRect& a, const PixelRect& b);
PixelRect OffsetRect(const PixelRect& rect, int dx, int dy);
PixelRect InflateRect(const PixelRect& rect, int by);
// The bounding rectangle of all, each enlarged by `margin`; empty for none.
PixelRect BoundingRect(const std::vector<PixelRect>& rects, int margin);

// The outline while a handle of a control is dragged by (dx, dy): the outer
// rectangle with the zone's edges moved, and the control rectangle inside
// it with each edge moved as far as the outer one. A moved edge stops
// where the control would be less than one pixel wide (high), so a control
// whose title lies beside the moving edge keeps a pixel of its own; the
// opposite edges never move.
struct SizingOutline {
  PixelRect outer;
  PixelRect control;
};
SizingOutline SizeOutline(const PixelRect& outer, const PixelRect& control, int zone, int dx, int dy);

// The offset of a move by the mouse, corrected so that no outer rectangle
// (title included) leaves the form's unscrolled origin: for each in turn,
// an offset that would take it left of (above) the origin grows until it
// stands on it.
void ClampMoveOffset(const std::vector<PixelRect>& outers, int scrollX, int scrollY, int* dx, int* dy);

// The outline of a move: the union of the outer rectangles offset by
// (dx, dy).
PixelRect MoveOutline(const std::vector<PixelRect>& outers, int dx, int dy);

// A move of the selection by the arrow keys. The outline starts as the
// selection area with its 2-pixel margin; after each nudge it is the union
// of the moved outer rectangles, as drawn.
struct KeyboardMove {
  bool active = false;
  PixelRect startOutline;
  PixelRect outline;
  int dx = 0;  // how far the selection has moved so far
  int dy = 0;
};

// Nudge directions.
constexpr int kNudgeLeft = 0;
constexpr int kNudgeUp = 1;
constexpr int kNudgeRight = 2;
constexpr int kNudgeDown = 3;

// One arrow key: 5 pixels with Ctrl, else 1, limited so that the outline's
// top-left corner stays within 0 and 4 pixels inside the design area's
// right and bottom edges (a corner already beyond the limit does not move
// further out). The first nudge of a move starts it from `outers`.
void Nudge(KeyboardMove* move, const std::vector<PixelRect>& outers, int direction, bool ctrl,
           const PixelRect& area);
