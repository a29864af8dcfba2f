// Steps of the window tests that a person takes in the designers' dialogs,
// appended to an input script: the Data View dialog over a table with all
// its fields, and a command chosen in the Button Attributes dialog.
#pragma once

#include "tests/services/InputScript.h"

// Chooses the primary table with clicks in the combo's dropped list, then
// Select All and OK.
void ViewOverWholeTable(InputScript& script, const char* table);
// Picks the entry of the Command combo from its dropped list.
void ChooseButtonCommand(InputScript& script, int entry);
