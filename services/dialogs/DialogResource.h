// Reads a dialog resource of a module into a DialogTemplate and measures
// the template's font for its base units.
#pragma once

#include <windows.h>

#include "services/dialogs/DialogTemplate.h"

// The template of dialog resource `resourceId` in `module`; not loaded when
// the resource cannot be found, loaded or read. Its base units are those of
// its font, or the system's dialog base units without one.
DialogTemplate LoadDialogTemplate(HINSTANCE module, int resourceId);
