/*
 * Draws and measures through GDI, creating fonts and pens on first use and caching them until
 * Release. dc_ receives the drawing and measure_ answers size questions; Attach makes them the
 * same DC, while AttachMeasuring leaves dc_ null until SetDrawDC supplies a page. The class
 * deletes its fonts and pens but not the DCs, which must still exist when Release runs.
 */
#include "reports/output/PrinterCanvas.h"

namespace {

constexpr int kPointsPerInch = 72;

}  // namespace

PrinterCanvas::~PrinterCanvas() { Release(); }

void PrinterCanvas::Release() {
  for (HDC dc : {dc_, measure_}) {
    if (!dc) continue;
    // A font or pen must not be deleted while it is selected into a DC, so stock objects take
    // their places first.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SelectObject(dc, GetStockObject(BLACK_PEN));
  }
  for (auto& font : fonts_) DeleteObject(font.second);
  for (auto& pen : pens_) DeleteObject(pen.second);
  fonts_.clear();
  pens_.clear();
  font_ = nullptr;
}

void PrinterCanvas::Attach(HDC dc, int unitsPerInch) {
  if (dc != dc_ || dc != measure_) Release();
  dc_ = measure_ = dc;
  unitsPerInch_ = unitsPerInch;
}

void PrinterCanvas::AttachMeasuring(HDC measure, int unitsPerInch) {
  Release();
  dc_ = nullptr;
  measure_ = measure;
  unitsPerInch_ = unitsPerInch;
}

void PrinterCanvas::SetDrawDC(HDC dc) {
  dc_ = dc;
  if (!dc_) return;
  if (font_) SelectObject(dc_, font_);
  SetTextColor(dc_, color_);
  SetBkMode(dc_, TRANSPARENT);
}

void PrinterCanvas::SelectFont(const FontSpec& font) {
  if (!measure_) return;
  // Colour is left out of the key because it is set on the DC: two specs that differ only in
  // colour share one font.
  const std::string key = font.face + "/" + std::to_string(font.points) + "/" + std::to_string(font.flags);
  HFONT& handle = fonts_[key];
  if (!handle) {
    LOGFONTA logical = {};
    // A negative height asks for the character height rather than the cell height; 12 points at
    // 1000 units per inch give -167.
    logical.lfHeight = -MulDiv(font.points, unitsPerInch_, kPointsPerInch);
    logical.lfWeight = (font.flags & kFontBold) ? FW_BOLD : FW_NORMAL;
    logical.lfItalic = (font.flags & kFontItalic) ? TRUE : FALSE;
    logical.lfUnderline = (font.flags & kFontUnderline) ? TRUE : FALSE;
    logical.lfStrikeOut = (font.flags & kFontStrikeout) ? TRUE : FALSE;
    logical.lfCharSet = ANSI_CHARSET;
    lstrcpynA(logical.lfFaceName, font.face.c_str(), LF_FACESIZE);
    handle = CreateFontIndirectA(&logical);
  }
  font_ = handle;
  color_ = (font.flags & kFontColorSet) ? font.color : RGB(0, 0, 0);
  for (HDC dc : {dc_, measure_}) {
    if (!dc) continue;
    SelectObject(dc, handle);
    SetTextColor(dc, color_);
  }
}

int PrinterCanvas::LineHeight() {
  TEXTMETRICA metrics;
  if (!measure_ || !GetTextMetricsA(measure_, &metrics)) return 0;
  return metrics.tmHeight + metrics.tmExternalLeading;
}

int PrinterCanvas::TextWidth(const char* text, int length) {
  SIZE size = {0, 0};
  if (!measure_ || length <= 0 || !GetTextExtentPoint32A(measure_, text, length, &size)) return 0;
  return size.cx;
}

void PrinterCanvas::DrawClippedText(int x, int y, const Rect& clip, const char* text, int length) {
  if (!dc_ || length <= 0) return;
  const RECT rect = {clip.left, clip.top, clip.right, clip.bottom};
  ExtTextOutA(dc_, x, y, ETO_CLIPPED, &rect, text, static_cast<UINT>(length), nullptr);
}

void PrinterCanvas::DrawLine(int style, int x1, int y1, int x2, int y2) {
  if (!dc_) return;
  HPEN& pen = pens_[style];
  if (!pen) {
    // Widths in the report's units: dotted hairline, then thin to shadowed.
    static const int kWidths[] = {0, 1, 8, 16, 24};
    const int width = style >= 1 && style <= 4 ? kWidths[style] : 1;
    // CreatePen dashes only thin lines, and a wider PS_DASH pen would draw solid, so style 1 stays
    // at width 1.
    pen = CreatePen(style == 1 ? PS_DASH : PS_SOLID, style == 1 ? 1 : width, RGB(0, 0, 0));
  }
  HGDIOBJ old = SelectObject(dc_, pen);
  MoveToEx(dc_, x1, y1, nullptr);
  LineTo(dc_, x2, y2);
  // Putting the old pen back keeps the cached one from staying selected after dc_ moves on to
  // another page.
  SelectObject(dc_, old);
}

void PrinterCanvas::FillBlack(const Rect& rect) {
  if (!dc_) return;
  // FillRect leaves out the right and bottom edges, so a bar from 90 to 110 is exactly 20 units
  // wide.
  const RECT area = {rect.left, rect.top, rect.right, rect.bottom};
  FillRect(dc_, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}
