/*
 * Paints the window from the row engine's state without changing that state. Paint prepares the
 * device context, fills the invalid area, then draws the ruler, the header lines and the rows in
 * that area; header and rows share DrawColumns. Prepare shifts the origin by the horizontal
 * scroll, so the drawing methods work in row coordinates and add the scroll to reach the window's
 * right edge. It also sets the brush that Paint and DrawRow fill with, so it must run first.
 */
#include "controls/scrollwindow/ScrollPainter.h"

#include "controls/scrollwindow/RowColumns.h"

ScrollPainter::ScrollPainter(HWND hwnd, HWND owner, const ScrollWindowState& state, HFONT rowFont,
                             HFONT headerFont, HPEN gridPen, HBITMAP rulerBitmap)
    : hwnd_(hwnd),
      owner_(owner),
      state_(state),
      rowFont_(rowFont),
      headerFont_(headerFont),
      gridPen_(gridPen),
      rulerBitmap_(rulerBitmap) {}

void ScrollPainter::Prepare(HDC dc) {
  if (rowFont_) SelectObject(dc, rowFont_);
  SetWindowOrgEx(dc, state_.HorizontalPos(), 0, nullptr);
  HBRUSH brush = nullptr;
  // The owner may set the text colour in the device context and return a background brush; without
  // a brush the system window colours are used. The brush is not freed here, as it belongs to the
  // owner or the system.
  if (owner_)
    brush = reinterpret_cast<HBRUSH>(SendMessageA(owner_, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                                  reinterpret_cast<LPARAM>(hwnd_)));
  if (brush) {
    UnrealizeObject(brush);
    brush_ = brush;
  } else {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    brush_ = GetSysColorBrush(COLOR_WINDOW);
  }
  SelectObject(dc, brush_);
  SetBkMode(dc, TRANSPARENT);
}

void ScrollPainter::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd_, &ps);
  // The matching RestoreDC undoes the font, brush, origin and colour changes in one go.
  int saved = SaveDC(dc);
  Prepare(dc);
  int hpos = state_.HorizontalPos();
  RECT invalid = ps.rcPaint;
  // rcPaint is in client coordinates: scrolled by 20, its left edge 0 becomes 20 after the origin
  // shift.
  OffsetRect(&invalid, hpos, 0);
  FillRect(dc, &invalid, brush_);
  if (state_.RulerHeight() > 0) DrawRuler(dc);
  if (state_.HeaderLines() > 0) DrawHeader(dc);
  // While the engine is busy the rows are left out and their area shows only the background.
  if (!state_.Busy()) {
    int first;
    int last;
    state_.RowsIn(Rect{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom}, first, last);
    for (int r = first; r <= last; ++r) DrawRow(dc, r);
  }
  RestoreDC(dc, saved);
  EndPaint(hwnd_, &ps);
}

void ScrollPainter::DrawRuler(HDC dc) {
  const TabStops& tabs = state_.Tabs();
  if (rulerBitmap_) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, rulerBitmap_);
    for (int i = 0; i < tabs.Count(); ++i) {
      if (i == state_.DraggedTab()) continue;
      const ScrollTab& tab = tabs.At(i);
      // The bitmap holds the marks side by side in alignment order, so alignment 2 starts at 2 *
      // kMarkWidth. SRCAND lets the background show through the white pixels.
      BitBlt(dc, tab.x - 3, TabStops::kMarkTop, TabStops::kMarkWidth, TabStops::kMarkHeight, memory,
             tab.alignment * TabStops::kMarkWidth, 0, SRCAND);
    }
    // The bitmap must leave the memory context before that is deleted, so it can be selected again
    // at the next paint.
    SelectObject(memory, old);
    DeleteDC(memory);
  }
  int hpos = state_.HorizontalPos();
  HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, hpos, ScrollWindowState::kRulerHeight - 1, nullptr);
  LineTo(dc, state_.Client().right + hpos, ScrollWindowState::kRulerHeight - 1);
  SelectObject(dc, old);
}

void ScrollPainter::DrawHeader(HDC dc) {
  HGDIOBJ oldFont = headerFont_ ? SelectObject(dc, headerFont_) : nullptr;
  const std::string& text = state_.HeaderText();
  size_t start = 0;
  // A and B parted by a return character start at 0 and 2; the next start, 4, is past the size of
  // 3 and ends the loop.
  for (int line = 0; start <= text.size(); ++line) {
    size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    DrawColumns(dc, text.substr(start, end - start), 0,
                line * state_.HeaderLineHeight() + state_.RulerHeight() + 1);
    start = end + 1;
  }
  if (oldFont) SelectObject(dc, oldFont);
  int bottom = state_.Client().top + state_.RulerHeight() + state_.HeaderHeight();
  RECT rule{0, bottom - 2, state_.Client().right + state_.HorizontalPos(), bottom};
  FillRect(dc, &rule, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void ScrollPainter::DrawRow(HDC dc, int r) {
  const ScrollWindowState::Row& row = state_.Rows()[r];
  Rect area = state_.RowRect(r);
  RECT rect{area.left, area.top, area.right + state_.HorizontalPos() + 1, area.bottom};
  COLORREF oldText = GetTextColor(dc);
  COLORREF oldBack = GetBkColor(dc);
  if (state_.IsRowSelected(r)) {
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
  } else {
    SetTextColor(dc, row.colour);
    FillRect(dc, &rect, brush_);
  }
  // The font must be selected before DrawColumns, which measures decimals with it; a row without
  // its own uses the one from Prepare.
  HGDIOBJ oldFont = row.font ? SelectObject(dc, static_cast<HFONT>(row.font)) : nullptr;
  DrawColumns(dc, row.text, rect.left, rect.top);
  if (oldFont) SelectObject(dc, oldFont);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  if (state_.GridLines()) {
    HGDIOBJ oldPen = SelectObject(dc, gridPen_);
    MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
    LineTo(dc, rect.right, rect.bottom - 1);
    SelectObject(dc, oldPen);
  }
}

void ScrollPainter::DrawColumns(HDC dc, const std::string& text, int x, int y) {
  if (state_.Tabs().Count() == 0) {
    TextOutA(dc, x + 1, y, text.c_str(), static_cast<int>(text.size()));
    return;
  }
  TextWidth width = [dc](const char* part, size_t length) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, part, static_cast<int>(length), &size);
    return static_cast<int>(size.cx);
  };
  for (const ColumnPiece& piece : PlaceColumns(text, state_.Tabs(), x, width)) {
    UINT align = piece.anchor == PieceAnchor::kRight    ? TA_RIGHT
                 : piece.anchor == PieceAnchor::kCentre ? TA_CENTER
                                                        : TA_LEFT;
    SetTextAlign(dc, align | TA_TOP);
    TextOutA(dc, piece.x, y, text.data() + piece.start, static_cast<int>(piece.length));
  }
  // TextOutA reads x by the context's alignment, so a right or centred setting must not carry over
  // to later text.
  SetTextAlign(dc, TA_LEFT | TA_TOP);
}
