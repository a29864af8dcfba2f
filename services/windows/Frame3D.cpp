/*
 * Draws frames and shadows entirely from filled rectangles: DrawFrame3D picks the colours for each
 * kind and Edges lays the four strips inward, while DrawShadowBox adds two strips outside a plain
 * frame.
 */
#include "services/windows/Frame3D.h"

namespace {

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  RECT r{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Edges(HDC dc, const RECT& r, int w, COLORREF leftTop, COLORREF rightBottom) {
  Fill(dc, r.left, r.top, r.left + w, r.bottom, leftTop);
  Fill(dc, r.left, r.top, r.right, r.top + w, leftTop);
  // FillRect leaves out the right and bottom limits, so the strips stay inside the rectangle.
  // These two come last and therefore own the top-right and bottom-left corners.
  Fill(dc, r.right - w, r.top, r.right, r.bottom, rightBottom);
  Fill(dc, r.left, r.bottom - w, r.right, r.bottom, rightBottom);
}

}  // namespace

void DrawFrame3D(HDC dc, const RECT& rect, int kind, int width, COLORREF light, COLORREF shadow) {
  if (width < 1) width = 1;
  switch (kind) {
    case kFramePlain:
      Edges(dc, rect, width, light, light);
      break;
    case kFrameRaised:
      Edges(dc, rect, width, light, shadow);
      break;
    case kFrameSunken:
      Edges(dc, rect, width, shadow, light);
      break;
    case kFrameRidge: {
      Edges(dc, rect, width, light, shadow);
      // With width 1 the inset is 4, which leaves 3 untouched pixels between the two frames.
      int inset = width + 3;
      RECT inner{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
      Edges(dc, inner, width, shadow, light);
      break;
    }
  }
}

void DrawShadowBox(HDC dc, const RECT& rect, int shadow, COLORREF frame, COLORREF shadowColor) {
  DrawFrame3D(dc, rect, kFramePlain, 1, frame, frame);
  // A shadow of 2 gives a depth of 4: both strips start 4 pixels in from the box's corner and
  // overlap at the lower right.
  int depth = shadow + 2;
  Fill(dc, rect.right, rect.top + depth, rect.right + depth, rect.bottom + depth, shadowColor);
  Fill(dc, rect.left + depth, rect.bottom, rect.right + depth, rect.bottom + depth, shadowColor);
}
