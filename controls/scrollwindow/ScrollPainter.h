// Paints a ScrollWindow for one WM_PAINT: the ruler with its tab marks, the
// header lines, and the loaded rows that meet the invalid rectangle, each
// row's columns at their tab stops. The device context scrolls with the
// horizontal position; the owner chooses the colours through WM_CTLCOLOR.
#pragma once

#include <windows.h>

#include <string>

#include "controls/scrollwindow/ScrollWindowState.h"

class ScrollPainter {
 public:
  ScrollPainter(HWND hwnd, HWND owner, const ScrollWindowState& state, HFONT rowFont, HFONT headerFont,
                HPEN gridPen, HBITMAP rulerBitmap);

  void Paint();

 private:
  void Prepare(HDC dc);
  void DrawRuler(HDC dc);
  void DrawHeader(HDC dc);
  void DrawRow(HDC dc, int r);
  // The columns of the text at the tab stops from origin x, or the whole
  // text at x + 1 without tab stops.
  void DrawColumns(HDC dc, const std::string& text, int x, int y);

  HWND hwnd_;
  HWND owner_;
  const ScrollWindowState& state_;
  HFONT rowFont_;
  HFONT headerFont_;
  HPEN gridPen_;
  HBITMAP rulerBitmap_;
  HBRUSH brush_ = nullptr;  // the brush the rows are filled with
};
