/*
 * Lays out the form's tool strip and works out which buttons are enabled, both from a
 * FormMenuState alone. FormToolStripItems decides which buttons exist, in order, with the gaps
 * between them. ToolbarStatesFor then gives the enabled states as the record changes, in two sets:
 * the form buttons and, unless the flags ask for buttons only, the strip.
 */
#include "forms/datawindow/FormToolStrip.h"

#include "designs/FormDef.h"
#include "resources/ResourceIds.h"

namespace {

ToolStripItem Button(int id, int image, bool disabled = false, bool repeat = false) {
  ToolStripItem item;
  item.id = id;
  item.image = image;
  item.disabled = disabled;
  item.repeat = repeat;
  return item;
}

ToolStripItem Gap(int width = kToolStripGap) {
  ToolStripItem item;
  item.gap = width;
  return item;
}

}  // namespace

std::vector<ToolStripItem> FormToolStripItems(const FormMenuState& s) {
  std::vector<ToolStripItem> items;
  const bool popup = s.ownedPopup;
  const bool run = !s.designMode;
  if (!popup) {
    items.push_back(Button(CM_FIRST_RECORD, 0));
    items.push_back(Button(CM_PREVIOUS_RECORD, 1, false, true));
    items.push_back(Button(CM_NEXT_RECORD, 2, false, true));
    items.push_back(Button(CM_LAST_RECORD, 3));
    // New stands with the moves, before their gap.
    if (run && s.canAdd) items.push_back(Button(CM_NEW_RECORD, 5));
    items.push_back(Gap());
    if (s.hasSearchWindow) items.push_back(Button(CM_SEARCH_RECORD, 4));
  }
  // Starts disabled, as does Update below; neither depends on the state when the strip is built.
  items.push_back(Button(CM_LOOKUP, 9, true));
  items.push_back(Gap());
  if (run && !popup) {
    const bool added = s.canAdd;
    // Deleting moves to a neighbour in an index order of the root table.
    const bool deletes = !(s.permissions & kDenyDeleting) && !s.sortsThroughSorter;
    if (deletes) items.push_back(Button(CM_DELETE_RECORD, 8));
    // The gap is added only if a button stands before it, or two gaps would meet.
    if (added || deletes) items.push_back(Gap());
  }
  if (run) {
    items.push_back(Button(CM_UPDATE_RECORD, 6, true));
    // An owned popup can be cancelled without a change to its record, so there the button starts
    // enabled.
    items.push_back(Button(CM_CANCEL_RECORD, 7, !popup));
    items.push_back(Gap(kToolStripWideGap));
    if (!popup) {
      items.push_back(Button(CM_FILTER, s.filterInForce ? kFilterOnImage : kFilterOffImage));
      items.push_back(Gap());
    }
    items.push_back(Button(CM_PRINT_RECORD, 10, !s.hasReportId));
  } else {
    if (popup) items.push_back(Button(CM_CANCEL_RECORD, 7));
    items.push_back(Gap());
  }
  return items;
}

ToolbarStates ToolbarStatesFor(const FormMenuState& s, int flags) {
  ToolbarStates states;
  // A new record with pending changes: searching and deleting are held back until it is saved or
  // cancelled.
  const bool changedNew = s.recordChanged && s.newRecord;
  std::vector<MenuItemState>& buttons = states.formButtons;
  if (flags & kToolbarNewAndLookup) {
    buttons.push_back({CM_NEW_RECORD, s.designMode || (s.canAdd && !s.ownedPopup), false});
    buttons.push_back({CM_LOOKUP, s.designMode, false});
  }
  buttons.push_back({CM_PRINT_RECORD, s.hasReportId, false});
  buttons.push_back({CM_NEW_PAGE, s.reportAttached, false});
  buttons.push_back({CM_UPDATE_RECORD, s.recordChanged, false});
  buttons.push_back({CM_CANCEL_RECORD, s.recordChanged || s.ownedPopup, false});
  buttons.push_back({CM_SEARCH_RECORD, s.hasSearchWindow && !changedNew, false});
  const bool deletes =
      !s.ownedPopup && !(s.permissions & kDenyDeleting) && !s.sortsThroughSorter && !changedNew;
  buttons.push_back({CM_DELETE_RECORD, deletes, false});
  if (s.designMode) {
    states.allFormButtons = true;
    // Runs after the rows are filled, so design mode overrides every state worked out above.
    for (MenuItemState& button : buttons) button.enabled = true;
  }

  // updateStrip is set only past this point, so the caller can tell that the strip rows were not
  // worked out.
  if (flags & kToolbarButtonsOnly) return states;
  states.updateStrip = true;
  std::vector<MenuItemState>& strip = states.strip;
  if (s.recordChanged) {
    strip.push_back({CM_UPDATE_RECORD, true, false});
    strip.push_back({CM_CANCEL_RECORD, true, false});
    // For a changed record that already existed, Delete and Search get no row here; only a new one
    // disables them.
    if (s.newRecord) {
      strip.push_back({CM_DELETE_RECORD, false, false});
      strip.push_back({CM_SEARCH_RECORD, false, false});
    }
  } else {
    strip.push_back({CM_UPDATE_RECORD, false, false});
    // An owned popup keeps Cancel even with nothing changed, in line with how the strip was built.
    strip.push_back({CM_CANCEL_RECORD, s.ownedPopup, false});
    strip.push_back({CM_DELETE_RECORD, true, false});
    strip.push_back({CM_SEARCH_RECORD, true, false});
  }
  strip.push_back({CM_PRINT_RECORD, s.hasReportId, false});
  states.reportButtons = s.reportAttached;
  return states;
}
