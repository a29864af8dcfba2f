/*
 * Builds the status text by precedence: tab-order mode, placing, selection, then the form's size.
 */
#include "formdesign/designmode/DesignStatus.h"

#include <cstdio>

#include "formdesign/designmode/DesignGeometry.h"

std::string DesignStatusText(const DesignStatus& s) {
  if (s.tabOrderMode) return "";
  char text[128];
  if (s.placing) {
    std::snprintf(text, sizeof text, "x: %d  y: %d", s.cursorX, s.cursorY);
    return text;
  }
  if (s.selected > 0) {
    // Takes off the 2-pixel margin, so an area from 8 to 52 is shown as x 10, width 40.
    const PixelRect r = s.moving || s.sizing ? s.outline : InflateRect(s.selectionArea, -2);
    // Sizing acts on one control even when several are selected.
    const char* what = s.selected == 1 || s.sizing ? "Control" : "Selected Area";
    std::snprintf(text, sizeof text, "%s   x: %d   y: %d   w: %d   h: %d", what, r.left, r.top, r.Width(),
                  r.Height());
    return text;
  }
  std::snprintf(text, sizeof text, "Form  w: %d  h: %d", s.clientWidth, s.clientHeight);
  return text;
}
