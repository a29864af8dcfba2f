// The base units of a font as the program's layouts measure them: the width
// of an average letter and the height of a line.
#pragma once

#include <windows.h>

// With no font the system's dialog base units; otherwise, on the screen with
// the font selected, the extent of a 49-letter sample: low word its width /
// 49, high word its height.
LONG GetFontBaseUnits(HFONT font);
