// Draws an element editor's lines into a device context already set to
// the editor's mapping (report units) with the element's font selected:
// plain text in the font's colour, each field box filled with the
// button-face colour and its text (without the braces) centred, the
// selection in the highlight colours (field boxes in the button-shadow
// colour) while the editor has the focus, and tab marks in the host's
// screen font. It answers the union of what it drew highlighted, in
// device pixels, for the editor's hit test of the selection.
#pragma once

#include <windows.h>

class EditLayout;
class ElementText;

struct EditPaintSpec {
  int top = 0;  // top margin
  int lineHeight = 1;
  int boxHeight = 1;  // height of a field box: the font's height
  bool focused = false;
  COLORREF textColor = 0;
  HFONT markFont = nullptr;
  int markHeight = 0;  // of ">" in the mark font, report units
};

class EditPainter {
 public:
  EditPainter(HDC dc, const EditLayout& layout, const ElementText& text, const EditPaintSpec& spec);

  void PaintLine(int line);
  const RECT& Highlighted() const { return highlighted_; }

 private:
  void AddHighlight(RECT units);
  void DrawMark(int x, int y);

  HDC dc_;
  const EditLayout& layout_;
  const ElementText& text_;
  EditPaintSpec spec_;
  RECT highlighted_{0, 0, 0, 0};
};
