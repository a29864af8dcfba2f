/*
 * Works out where a new control enters the tab order and which control starts with the focus,
 * using only lists of kinds and flags.
 */
#include "forms/controls/TabOrder.h"

#include "designs/ControlDesc.h"

size_t TabInsertIndex(const std::vector<int16_t>& kinds) {
  // Edit, frame, frame gives 1, just before the frames; a list of frames only gives 0.
  size_t at = kinds.size();
  while (at > 0 && kinds[at - 1] == kControlFrame) --at;
  return at;
}

int InitialFocusIndex(const std::vector<FocusCandidate>& controls, int remembered) {
  if (remembered >= 0 && remembered < static_cast<int>(controls.size()) && controls[remembered].hasWindow &&
      !controls[remembered].displayOnly)
    return remembered;
  for (size_t i = 0; i < controls.size(); ++i) {
    const FocusCandidate& c = controls[i];
    bool focusable = c.kind == kControlEdit || c.kind == kControlText || c.kind == kControlCombo ||
                     c.kind == kControlCheck || c.kind == kControlButton;
    if (focusable && !c.displayOnly) return static_cast<int>(i);
  }
  return -1;
}
