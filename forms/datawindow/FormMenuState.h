// What a form's menus offer in a given state, without a window: which items
// of the frame's File and Edit menus and of the form's own run and design
// popups are enabled or ticked, which context popup of the shared menu a
// right click opens, and where F6 moves the keyboard among the form and its
// embedded lists. The form fills FormMenuState from itself and applies the
// answers to its menus.
//
// Panes (ActivateNextPane): -1 is the form itself, 0..count-1 its embedded
// lists in order; F6 goes form, first list, ..., last list, form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/datawindow/MenuItemState.h"

struct FormMenuState {
  // The form itself has the keyboard: a top-level form whose embedded lists
  // do not.
  bool active = false;
  bool designMode = false;
  bool iconic = false;
  bool designChanged = false;
  // Design mode: the undo list holds a step, and its menu text.
  bool canUndo = false;
  std::string undoText = "&Undo";
  bool tabOrderMode = false;
  int controlCount = 0;
  int selectedCount = 0;
  // The one selected control is an edit box with a lookup entry.
  bool selectedLookupEdit = false;

  bool recordChanged = false;
  bool newRecord = false;
  // A list's edit form, a lookup or a search window: owned and shown by
  // another data window.
  bool ownedPopup = false;
  // The edit form of a list.
  bool listEditForm = false;
  bool canAdd = false;
  int16_t permissions = 0;
  // A data exchange or sorting process runs (processMode not 0).
  bool processRunning = false;
  // The view reads through a view sorter instead of an index.
  bool sortsThroughSorter = false;
  bool hasSearchWindow = false;
  bool filterInForce = false;
  bool dxEnabled = false;
  bool hasTemplate = false;
  bool hasReportId = false;
  bool reportAttached = false;
  int newRecordMode = 0;
};

// The frame's File menu items the form decides: Save, Save to File, Form
// Links.
std::vector<MenuItemState> FileMenuItems(const FormMenuState& state);
// The frame's Edit menu in design mode: the undo item (as command 385),
// cut, copy, paste and clear.
std::vector<MenuItemState> DesignEditMenuItems(const FormMenuState& state);
// The form's run popups: record commands, filter, exchange, report and
// new-record mode items.
std::vector<MenuItemState> RunMenuItems(const FormMenuState& state);
// The form's design popups.
std::vector<MenuItemState> DesignMenuItems(const FormMenuState& state);

// Which kind of form asks for a context menu.
enum class FormKind { TopLevel, ListEditForm, DialogForm };
// The position in the shared menu of the context popup, or -1 for none (an
// edit form of a list that is no popup, in run mode).
int ContextPopupPosition(FormKind kind, bool designMode, bool popup);

// Where F6 (or a click in a list) moves the keyboard.
struct PaneMove {
  // 0: nothing happens (design mode, or no embedded lists).
  int answer = 0;
  // The keyboard moves: the current pane is deactivated and `pane` is
  // activated (-1 the form).
  bool moves = false;
  int pane = -1;
};
// `target` is the list asked for, or kNextPane for the one after
// `activePane`.
constexpr int kNextPane = -2;
PaneMove NextPane(bool designMode, int paneCount, int activePane, int target);
