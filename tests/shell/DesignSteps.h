// Steps of the window tests that a person takes in the designers' dialogs,
// appended to an input script: the Data View dialog over a table with all
// its fields, and a command chosen in the Button Attributes dialog.
#pragma once

#include <windows.h>

#include <string>

#include "tests/services/InputScript.h"

// Chooses the primary table with clicks in the combo's dropped list, then
// Select All and OK.
void ViewOverWholeTable(InputScript& script, const char* table);
// Picks the entry of the Command combo from its dropped list.
void ChooseButtonCommand(InputScript& script, int entry);
// The index of the first entry of a list box whose text starts with
// `name`, -1 when none does.
int EntryStarting(HWND list, const std::string& name);
// A click on the entry of a list box.
void ClickEntry(HWND list, int index);
