/*
 * Works out an element's layout from its definition, the report's page settings and its line
 * count, and sums the element up for the status bar. Nothing here is stored, so a frame has to be
 * computed again when any of these change.
 */
#include "reportdesign/texteditor/EditorFrame.h"

#include <algorithm>

#include "reports/model/Report.h"

EditorFrame ComputeEditorFrame(const ReportElement& element, const Report& report, int lineCount,
                               int lineHeight) {
  const ElementDef& def = element.def;
  EditorFrame frame;
  frame.left = def.LeftMargin();
  frame.top = def.TopMargin();
  if (def.Flags() & kElementFixedSize) {
    frame.width = def.Width();
    frame.height = def.Height();
    frame.bottom = frame.height - def.BottomMargin();
  } else {
    frame.width = report.settings.PageWidth() - report.settings.LeftMargin() - report.settings.RightMargin();
    // An empty text still gets one line: line height 200 and margins of 50 give 300.
    frame.height = std::max(lineCount, 1) * lineHeight + def.TopMargin() + def.BottomMargin();
    frame.bottom = frame.height;
  }
  frame.right = frame.width - def.RightMargin();
  return frame;
}

int EditorLineHeight(const ReportElement& element, int fontLineHeight, int unitsPerInch) {
  // Integer arithmetic, multiplying first: 12 points at 1000 units are 12000 / 72 = 166.
  if (element.def.SpacingMode() == 1) return element.def.SpacingPoints() * unitsPerInch / 72;
  return fontLineHeight;
}

std::string ElementStatusText(const ReportElement& element) {
  const RegionPlacement* region = element.GetPlacement();
  // An element without a placement shows empty parentheses.
  std::string text = element.def.Name() + " (" + (region ? region->def.Name() : std::string()) + ")  ";
  if (element.def.UseReportFont()) text += "report font  ";
  if (element.def.CommonTabs()) text += "report tabs";
  return text;
}
