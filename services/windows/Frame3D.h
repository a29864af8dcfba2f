// Drawing of 3-D frames and shadowed boxes.
#pragma once

#include <windows.h>

enum Frame3DKind {
  kFramePlain = 0,   // all four edges in the light colour
  kFrameRaised = 1,  // left and top light, right and bottom in the shadow colour
  kFrameSunken = 2,  // the reverse
  kFrameRidge = 3,   // raised, and sunken inside by width + 3
};

// Edges `width` pixels wide along the left column, the top row, the column
// right - 1 and the row bottom - 1, inward.
void DrawFrame3D(HDC dc, const RECT& rect, int kind, int width, COLORREF light, COLORREF shadow);
// A one-pixel frame in the frame colour and a shadow `shadow` + 2 pixels
// deep below and right of it.
void DrawShadowBox(HDC dc, const RECT& rect, int shadow, COLORREF frame, COLORREF shadowColor);
