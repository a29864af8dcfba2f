// Steps of the window tests that a person takes in the designers' dialogs,
// appended to an input script: the Data View dialog over a table with all
// its fields, and a command chosen in the Button Attributes dialog.
#pragma once

#include "tests/services/InputScript.h"

// Chooses the primary table by keys while its combo has the focus (a click
// may leave the list closed, and Enter would then be OK; Tab leaves the
// combo with the choice made either way), then Select All and OK.
void ViewOverWholeTable(InputScript& script, const char* table);
// Picks the entry of the Command combo from its dropped list.
void ChooseButtonCommand(InputScript& script, int entry);
