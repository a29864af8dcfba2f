/*
 * Paints one display line at a time and gathers the device rectangle of what it drew as selected.
 * PaintLine takes the line's text, field spans and runs from the layout, turns the selection into
 * display indices, then draws each run in pieces that are either plain text or one field box.
 * Selected pieces go through AddHighlight, so the rectangle is complete only after the last line
 * has been painted.
 */
#include "reportdesign/texteditor/EditPainter.h"

#include <algorithm>
#include <string>

#include "reportdesign/texteditor/DcTextMeasure.h"
#include "reportdesign/texteditor/EditLayout.h"
#include "reportdesign/texteditor/ElementText.h"

namespace {

void Fill(HDC dc, const RECT& rect, int sysColor) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(sysColor));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

}  // namespace

EditPainter::EditPainter(HDC dc, const EditLayout& layout, const ElementText& text, const EditPaintSpec& spec)
    : dc_(dc), layout_(layout), text_(text), spec_(spec) {}

void EditPainter::AddHighlight(RECT units) {
  LPtoDP(dc_, reinterpret_cast<POINT*>(&units), 2);
  if (IsRectEmpty(&highlighted_))
    highlighted_ = units;
  else
    UnionRect(&highlighted_, &highlighted_, &units);
}

// The position is turned into device pixels before the switch to MM_TEXT, because the mark font is
// a screen font and must not be scaled by the editor's mapping. RestoreDC brings back mapping,
// font and colours for the text that follows.
void EditPainter::DrawMark(int x, int y) {
  POINT at{x, y};
  LPtoDP(dc_, &at, 1);
  const int saved = SaveDC(dc_);
  SetMapMode(dc_, MM_TEXT);
  SelectObject(dc_, spec_.markFont ? spec_.markFont : static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, GetSysColor(COLOR_GRAYTEXT));
  TextOutA(dc_, at.x, at.y, ">", 1);
  RestoreDC(dc_, saved);
}

void EditPainter::PaintLine(int line) {
  const DisplayLine shown = layout_.Line(line);
  const std::vector<LaidRun> runs = layout_.Runs(shown);
  const DcTextMeasure measure(dc_);
  const int y = spec_.top + line * spec_.lineHeight;
  // The selection's part of this line, in display indices.
  int selA = 0;
  int selB = 0;
  if (spec_.focused && text_.HasSelection()) {
    // Both ends are clamped to this line: with head 10 and six entries in indexOf, last is 15 and
    // a selection of 3 to 12 becomes 10 to 12. A selection wholly on another line gives two equal
    // ends, so nothing here counts as selected.
    const int last = shown.head + static_cast<int>(shown.indexOf.size()) - 1;
    const int a = std::max(shown.head, std::min(text_.SelStart(), last));
    const int b = std::max(shown.head, std::min(text_.SelEnd(), last));
    selA = shown.indexOf[static_cast<size_t>(a - shown.head)];
    selB = shown.indexOf[static_cast<size_t>(b - shown.head)];
  }
  const std::string& t = shown.text;
  for (const LaidRun& run : runs) {
    if (run.markX >= 0) DrawMark(run.markX, y + std::max(0, (spec_.lineHeight - spec_.markHeight) / 2));
    // Pieces end at field boxes and at the selection's ends.
    int a = run.begin;
    // With a run of 0 to 20, a box at 5 to 10 and a selection of 3 to 15, the pieces are 0-3, 3-5,
    // 5-10, 10-15 and 15-20, the middle three selected.
    while (a < run.end) {
      int b = run.end;
      const FieldSpan* box = nullptr;
      for (const FieldSpan& span : shown.fields) {
        if (span.begin == a) box = &span;
        if (span.begin > a) b = std::min(b, span.begin);
      }
      if (box) b = box->end;
      if (a < selA) b = std::min(b, selA);
      if (a < selB) b = std::min(b, selB);
      const bool selected = a >= selA && b <= selB && selA < selB;
      const int x = run.x + measure.Width(t.data() + run.begin, a - run.begin);
      const int width = measure.Width(t.data() + a, b - a);
      if (box) {
        const RECT rect{x, y, x + width, y + spec_.boxHeight};
        Fill(dc_, rect, selected ? COLOR_BTNSHADOW : COLOR_BTNFACE);
        const std::string inner = t.substr(static_cast<size_t>(a + 1), static_cast<size_t>(b - a - 2));
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
        const int innerWidth = measure.Width(inner.data(), static_cast<int>(inner.size()));
        TextOutA(dc_, x + (width - innerWidth) / 2, y, inner.data(), static_cast<int>(inner.size()));
      } else {
        SetBkMode(dc_, selected ? OPAQUE : TRANSPARENT);
        SetBkColor(dc_, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc_, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : spec_.textColor);
        TextOutA(dc_, x, y, t.data() + a, b - a);
      }
      // The full line height counts as highlighted, though a box is filled only to boxHeight.
      if (selected) AddHighlight(RECT{x, y, x + width, y + spec_.lineHeight});
      a = b;
    }
  }
}
