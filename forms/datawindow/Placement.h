// A form's placement is kept in pixels while the form is open and stored in
// dialog units of the system's dialog base units, so that a design keeps its
// size on a display with another system font. Lists store pixels.
#pragma once

#include "designs/FormDef.h"

// x and width times 4, y and height times 8, divided by the horizontal and
// vertical base units, rounded as Win32's MulDiv rounds.
DesignRect PixelsToDialogUnits(const DesignRect& pixels, int baseX, int baseY);
// The way back: times the base units, divided by 4 or 8.
DesignRect DialogUnitsToPixels(const DesignRect& units, int baseX, int baseY);
