// The size of an element editor and the text area inside it, in report
// units, and the status-bar summary of its element. A fixed-size element
// is as large as its definition says; another one is as wide as the
// report's page less its page margins and as high as its lines (at least
// one) plus its top and bottom margins.
#pragma once

#include <string>

class Report;
class ReportElement;

// Report design units per inch.
constexpr int kEditorUnitsPerInch = 1000;

struct EditorFrame {
  int width = 0;
  int height = 0;
  // The text area.
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

EditorFrame ComputeEditorFrame(const ReportElement& element, const Report& report, int lineCount,
                               int lineHeight);
// The font's height plus its external leading, or the element's fixed
// spacing in points.
int EditorLineHeight(const ReportElement& element, int fontLineHeight, int unitsPerInch);
// Name, " (", region name, ")  ", then "report font  " and "report tabs"
// when the element uses them.
std::string ElementStatusText(const ReportElement& element);
