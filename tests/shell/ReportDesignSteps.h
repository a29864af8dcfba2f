// What a person does in the report designer's dialogs, through the input
// queue: clicks on controls and list rows, choices in drop-down lists and
// check boxes of field lists, texts typed over, and commands chosen from
// the frame's menu bar. Each only queues its input; the dialog's own loop
// handles it in order.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "reportdesign/dialogs/DialogItems.h"

// The text of a combo box's chosen entry (ItemText of the designer's
// dialogs gives a control's text).
std::string ComboText(HWND dialog, int id);
// The number of rows of the dialog's list box.
int RowCount(HWND dialog, int id);

// A click in the middle of the dialog's control.
void ClickItem(HWND dialog, int id);
// A click on the row of a list box (in view).
void ClickRow(HWND list, int row);
// The first row of the list box whose text holds `text`; -1 when none.
int RowWith(HWND list, const std::string& text);
// The row of a field list showing the field; -1 when none.
int FieldRow(HWND list, const std::string& field);
// The row chosen with the keyboard: a click on the top row in view, then
// the arrow keys down to it.
void ArrowToRow(HWND list, int row);
// The entries of a combo box's list, in order.
std::vector<std::string> ComboEntries(HWND combo);
// Opens the drop-down list (unless it is open) and goes to the entry whose
// text starts with `text` by the arrow keys, then Enter.
void ChooseInCombo(HWND dialog, int id, const std::string& text);
// A click on the check box gadget of a field list's row, in its column.
void ClickGadget(HWND list, int row, int column);
// Whether that gadget is checked.
bool GadgetChecked(HWND list, int row, int column);
// The command chosen from the popup of the window's menu bar that holds it:
// a click on the bar's item, then, once its popup shows, on the command.
void ChooseMenuCommand(HWND window, int command);
