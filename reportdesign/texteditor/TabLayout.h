// How an element editor lays one display line out: the line is cut into
// runs at tab characters; a run after a tab starts at the next tab stop
// (searched in list order after the last stop used on the line, the first
// strictly right of the current x; with none the tab advances nothing and
// later tabs find none either) by the stop's alignment, never left of the
// current x. With tab marks shown a ">" is centred in each tab's gap and
// the run moves right when the gap is too small for it. All in logical
// units; the caller measures text in the element's font.
#pragma once

#include <string>
#include <vector>

#include "reports/model/ElementDef.h"

class TextMeasure {
 public:
  // Width of the first n characters of the text.
  virtual int Width(const char* text, int n) const = 0;

 protected:
  ~TextMeasure() = default;
};

struct TabMarks {
  bool show = false;
  int width = 0;  // width of ">" in the host's font
};

struct LaidRun {
  int begin;      // display index of the run's first character (behind its tab)
  int end;        // display index of the next tab or the line's end
  int x;          // where the run's text starts
  bool afterTab;  // the run began with a tab
  int markX;      // x of its tab mark, -1 for none
};

std::vector<LaidRun> LayoutLine(const std::string& line, int startX, const std::vector<TabStop>& stops,
                                const TextMeasure& measure, const TabMarks& marks);
// The x of the caret before display index `index` of the line.
int CaretXAt(const std::vector<LaidRun>& runs, const std::string& line, int index,
             const TextMeasure& measure);
