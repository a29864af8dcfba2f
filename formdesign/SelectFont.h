// The common font chooser on a font description: the program's template
// "Select Font" with a hook that centres it, gives it the 3-D look and
// names the role in its caption. Only face, size, bold and italic come
// back; the colour stays the description's.
#pragma once

#include <windows.h>

#include "services/fonts/FontSpec.h"

struct PrinterSettings;

// Flags of the chooser the callers pass.
constexpr DWORD kSelectFontScreen = CF_SCREENFONTS;
constexpr DWORD kSelectFontPrinter = CF_PRINTERFONTS;
constexpr DWORD kSelectFontMustExist = CF_FORCEFONTEXIST;

// Non-zero when the user chose a font, which is then in `spec`. `roleName`
// and `printer` may be null; `maxPoints` 0 allows up to 72 points.
int SelectFont(HWND owner, FontSpec& spec, const char* roleName, int maxPoints,
               const PrinterSettings* printer, DWORD flags);

UINT_PTR CALLBACK FONTHOOKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
