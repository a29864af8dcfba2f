// A form's tool strip without its window: the buttons it holds, in order,
// for a given state, and which buttons (the strip's and the form's own
// push buttons) a record state enables. The form fills FormMenuState from
// itself, builds its ControlPad from FormToolStripItems and applies the
// answers of ToolbarStates; images are indexes into bitmap 2530.
//
// What the record state enables:
//   unchanged record:  Update off, Cancel off (on in an owned popup),
//                      Delete and Search on
//   changed record:    Update and Cancel on; a new record also turns
//                      Delete and Search off
//   design mode:       every push button of the form on
// The Lookup button follows the focused control, not the record.
#pragma once

#include <vector>

#include "forms/datawindow/FormMenuState.h"

// UpdateToolbar flags.
constexpr int kToolbarNewAndLookup = 0x10;  // the form's New and Lookup buttons as well
constexpr int kToolbarButtonsOnly = 0x20;   // the strip is left as it is

constexpr int kToolStripGap = 5;
constexpr int kToolStripWideGap = 10;
constexpr int kFilterOffImage = 13;
constexpr int kFilterOnImage = 14;
constexpr int kNewPageImage = 11;
constexpr int kCloseReportImage = 12;

struct ToolStripItem {
  int id = 0;  // the command it sends; 0 for a gap
  int image = 0;
  int gap = 0;  // a gap's width, 0 for a button
  bool repeat = false;
  bool disabled = false;  // its state when appended
};

// REQUIRES: s.ownedPopup, s.designMode, s.canAdd, s.permissions,
// s.sortsThroughSorter, s.hasSearchWindow, s.filterInForce and
// s.hasReportId describe the form.
std::vector<ToolStripItem> FormToolStripItems(const FormMenuState& s);

struct ToolbarStates {
  // The form's own push buttons, by command.
  std::vector<MenuItemState> formButtons;
  // In design mode every push button of the form is enabled, whatever its
  // command.
  bool allFormButtons = false;
  // Without kToolbarButtonsOnly: the strip's button states, and whether
  // New Page and Close Report belong on it (added when missing, else
  // removed).
  bool updateStrip = false;
  std::vector<MenuItemState> strip;
  bool reportButtons = false;
};
ToolbarStates ToolbarStatesFor(const FormMenuState& s, int flags);
