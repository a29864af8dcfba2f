/*
 * Joins a caption from the given state alone: design prefix, description, then suffixes in fixed
 * order.
 */
#include "forms/datawindow/FormCaption.h"

namespace {

// The pointer may point into the argument, so it must not outlive that string.
const char* OrUntitled(const std::string& text) { return text.empty() ? "untitled" : text.c_str(); }

}  // namespace

std::string DataWindowCaption(const CaptionState& state) {
  std::string caption = state.designMode ? "Design " : "";
  caption += OrUntitled(state.description);
  if (state.processMode == kProcessSorting && !state.ownedPopup) caption += " - Sorting";
  if (state.processMode == kProcessImporting) caption += " - Importing";
  if (state.processMode == kProcessExporting) caption += " - Exporting";
  // Linked, idle "Orders" with an unnamed parent gives "Orders (linked to untitled)"; any busy
  // mode drops the link.
  if (state.linked && state.processMode == kProcessNone)
    caption += std::string(" (linked to ") + OrUntitled(state.parentDescription) + ")";
  if (state.newRecord && !state.ownedPopup) caption += " [New Record]";
  return caption;
}
