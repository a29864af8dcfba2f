// Laying out one element line without a window: where a piece of text is
// cut to fit a width (with or without word wrap) and where its tab-separated
// segments go by the tab stops. Positions are in the report's units; the tab
// stops count from the tab base (the element's left edge).
#pragma once

#include <string>
#include <vector>

#include "reports/model/ElementDef.h"
#include "reports/output/ReportCanvas.h"

struct PlacedSegment {
  int x;
  int begin;  // into the piece
  int length;
};

// Places the tab-separated segments of text[0, length) from x on; answers
// the x after the last segment. A segment after a tab goes to the first
// stop not yet used on the line that lies beyond x; without one it stays at
// x. Right, centred and decimal stops never move a segment left of x.
int PlaceTabSegments(TextMeasurer& measurer, const char* text, int length, int x, int tabBase,
                     const std::vector<TabStop>& tabs, std::vector<PlacedSegment>* out);

struct LineBreak {
  int end;   // the output line is text[start, end)
  int next;  // where the next output line starts
};

// Finds the end of the output line that starts at `start` in a paragraph of
// `text` that ends before the next CR or LF. The line is measured from x =
// leftMargin with tab base 0 and fits when it ends at or before leftMargin +
// width. With word wrap a line that would end inside a word ends at the last
// space instead; a word with no space before it is cut where it stops
// fitting. Every line takes at least one character; `next` skips the spaces
// after a wrap and one CR and one LF after the paragraph.
// REQUIRES: start < text.size().
LineBreak FindLineBreak(TextMeasurer& measurer, const std::string& text, int start, int leftMargin, int width,
                        bool wordWrap, const std::vector<TabStop>& tabs);
