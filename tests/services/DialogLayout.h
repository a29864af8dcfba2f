// Checks of a dialog's layout as the screen shows it, for the window tests:
// controls that cover one another, and labels whose text does not fit.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The width of the text as the window draws it in the font (the system
// font when none), laid out by DrawText with the format.
int DrawnTextWidth(HWND window, HFONT font, const std::string& text, UINT format = DT_SINGLELINE);
// "id over id" for each pair of visible controls whose rectangles meet
// (group boxes, which hold other controls, left out).
std::vector<std::string> OverlappingControls(HWND dialog);
// The texts of visible static labels one line high that are wider than
// their control, each with the width it needs and the width it has.
std::vector<std::string> ClippedLabels(HWND dialog);
