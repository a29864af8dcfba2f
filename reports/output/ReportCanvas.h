// ReportCanvas: what a report draws and measures through during a run, in
// the report's units with (0, 0) at the paper's corner. The printer output
// answers it with its device context; tests answer it with a fake that
// records what is drawn. Without a canvas an output is given text lines.
#pragma once

#include "base/Rect.h"
#include "services/fonts/FontSpec.h"

struct ReportExtent {
  int width = 0;
  int height = 0;
};

// Measures text in the font last selected; the line breaker and the tab
// placement need nothing more.
class TextMeasurer {
 public:
  virtual int TextWidth(const char* text, int length) = 0;

 protected:
  ~TextMeasurer() = default;
};

class ReportCanvas : public TextMeasurer {
 public:
  // Selects the font for measuring and drawing.
  virtual void SelectFont(const FontSpec& font) = 0;
  // Height plus external leading of the selected font.
  virtual int LineHeight() = 0;
  // Draws text with its top-left corner at (x, y), clipped to `clip`.
  virtual void DrawClippedText(int x, int y, const Rect& clip, const char* text, int length) = 0;
  // A border line in the border style (1 dotted ... 4 shadowed).
  virtual void DrawLine(int style, int x1, int y1, int x2, int y2) = 0;
  // Fills the rectangle with black, edges exact: bar codes.
  virtual void FillBlack(const Rect& rect) = 0;

 protected:
  ~ReportCanvas() = default;
};
