// Small helpers over the controls of the report designer's dialogs, by
// control id, and the showing of a failed entry check.
#pragma once

#include <windows.h>

#include <string>

#include "base/MsgFormat.h"
#include "reportdesign/dialogs/ItemChecks.h"

class AppDialog;
class NumericEdit;

bool Checked(HWND dialog, int id);
void SetChecked(HWND dialog, int id, bool on);
void EnableItem(HWND dialog, int id, bool on);
std::string ItemText(HWND dialog, int id);
// Appends a line with its data; the line's index.
int AddComboLine(HWND dialog, int id, const char* text, LPARAM data);
// The data of the selected line, or `none` without a selection.
LPARAM SelectedComboData(HWND dialog, int id, LPARAM none);
// Selects the first line with that data; false (nothing selected) when none has it.
bool SelectComboData(HWND dialog, int id, LPARAM data);
// The failure's message with its arguments, then the focus on its control
// with an edit's text selected.
void ShowFailure(AppDialog& dialog, const EntryFailure& failure);
// Shows a stored value in the field, widening the field's range when the
// value lies outside it, so that OK's checks can name it.
void ShowStoredValue(NumericEdit* edit, int value);
// Notifies a message by number through the program's messages.
void NotifyMessage(int id, const MsgArgs& args);
