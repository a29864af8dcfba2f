/*
 * Works out menu states and pane moves from the values passed in alone; nothing is kept between
 * calls. The menu functions return rows of command, enabled and ticked, which Form::InitMenuPopup
 * applies to the real menus. Form::ShowPopupMenu turns the position from ContextPopupPosition into
 * a popup, and Form::ActivateNextPane carries out the move that NextPane describes.
 */
#include "forms/datawindow/FormMenuState.h"

#include "designs/FormDef.h"
#include "resources/ResourceIds.h"

namespace {

// The shared menu's context popups, by position.
constexpr int kRunPopup = 2;
constexpr int kDesignPopup = 3;
constexpr int kListEditDesignPopup = 4;
constexpr int kDialogDesignPopup = 5;

MenuItemState Item(int command, bool enabled, bool checked = false) { return {command, enabled, checked}; }

// New and Delete read records in an index order and leave a pending change
// alone; neither runs beside a process or in a list's edit form.
bool RecordSetFree(const FormMenuState& s) {
  return !s.recordChanged && !s.listEditForm && !s.processRunning && !s.sortsThroughSorter;
}

}  // namespace

std::vector<MenuItemState> FileMenuItems(const FormMenuState& s) {
  return {
      Item(CM_SAVE, s.active && (s.designChanged || s.canUndo)),
      Item(CM_SAVE_TO_FILE, s.active),
      Item(CM_FORM_LINKS, s.active && !s.designMode && !s.iconic),
  };
}

// Only undo and copy follow the state. The undo row finds its item in the frame's Edit menu
// because SetUndoItem has given that item the CM_DESIGN_UNDO command first.
std::vector<MenuItemState> DesignEditMenuItems(const FormMenuState& s) {
  return {
      Item(CM_DESIGN_UNDO, s.canUndo), Item(CM_EDIT_COPY, s.selectedCount > 0),
      Item(CM_EDIT_CUT, false),        Item(CM_EDIT_PASTE, false),
      Item(CM_EDIT_DELETE, false),
  };
}

std::vector<MenuItemState> RunMenuItems(const FormMenuState& s) {
  const bool a = s.active;
  const bool free = !s.processRunning;
  // Import and export need the form's exchange switched on, a template in the design and no
  // process already running.
  const bool exchange = s.dxEnabled && s.hasTemplate && free;
  std::vector<MenuItemState> items = {
      Item(CM_UPDATE_RECORD, a && s.recordChanged),
      Item(CM_CANCEL_RECORD, a && (s.recordChanged || s.listEditForm)),
      Item(CM_NEW_RECORD, a && !(s.permissions & kDenyAdding) && s.canAdd && RecordSetFree(s)),
      Item(CM_DELETE_RECORD, a && !(s.permissions & kDenyDeleting) && RecordSetFree(s)),
      Item(CM_SEARCH_RECORD, a && s.hasSearchWindow && free),
      Item(CM_NEXT_RECORD, a && free),
      Item(CM_PREVIOUS_RECORD, a && free),
      Item(CM_FIRST_RECORD, a && free),
      Item(CM_LAST_RECORD, a && free),
      Item(CM_FILTER, a, s.filterInForce),
      Item(CM_IMPORT, a && exchange),
      Item(CM_EXPORT, a && exchange),
      Item(CM_PRINT_RECORD, a && s.hasReportId),
      Item(CM_DESIGN_ATTACHED_REPORT, a && s.hasReportId),
      Item(CM_NEW_PAGE, a && s.reportAttached),
      Item(CM_CLOSE_REPORT, a && s.reportAttached),
      Item(CM_ATTACH_REPORT, a),
      Item(CM_FORM_LINKS, a && !s.iconic),
      Item(CM_RUN_DIAGNOSTICS, a),
      Item(CM_DESIGN_MODE, a),
  };
  // The index in this array is the value of newRecordMode, so the order must stay: mode 2 ticks
  // CM_NEW_DUP_NON_KEY and no other.
  const int modes[] = {CM_NEW_BLANK, CM_NEW_DUP_SELECTED, CM_NEW_DUP_NON_KEY, CM_NEW_DUP_ALL};
  for (int mode = 0; mode < 4; ++mode) items.push_back(Item(modes[mode], a, s.newRecordMode == mode));
  return items;
}

std::vector<MenuItemState> DesignMenuItems(const FormMenuState& s) {
  return {
      Item(CM_TAB_ORDER, true, s.tabOrderMode),
      Item(CM_DX_TEMPLATE, s.active && s.dxEnabled && s.hasTemplate),
      Item(CM_QUICK_LAYOUT, s.controlCount == 0),
      Item(CM_SAVE, s.active && (s.designChanged || s.canUndo)),
      Item(CM_DESIGN_LOOKUP, s.selectedCount == 1 && s.selectedLookupEdit),
      Item(CM_DESIGN_UNDO, s.canUndo),
  };
}

// A list's edit form that is no popup has no menu in run mode, yet gets position 4 in design mode.
int ContextPopupPosition(FormKind kind, bool designMode, bool popup) {
  if (!designMode) return kind == FormKind::ListEditForm && !popup ? -1 : kRunPopup;
  switch (kind) {
    case FormKind::ListEditForm:
      return kListEditDesignPopup;
    case FormKind::TopLevel:
      return kDesignPopup;
    case FormKind::DialogForm:
      break;
  }
  return kDialogDesignPopup;
}

// With 2 lists, kNextPane from the form (-1) gives pane 0, from pane 0 gives 1, and from pane 1
// gives 2, which is past the end and becomes -1, the form.
PaneMove NextPane(bool designMode, int paneCount, int activePane, int target) {
  PaneMove move;
  if (designMode || paneCount <= 0) return move;
  if (target == kNextPane) target = activePane + 1;
  if (target >= paneCount || target < 0) target = -1;
  move.pane = target;
  // Asking for the pane that is already active answers 1 without a move, so the caller does not
  // deactivate and reactivate it.
  if (target == activePane) {
    move.answer = 1;
    return move;
  }
  move.moves = true;
  move.answer = target == -1 ? 0 : 1;
  return move;
}
