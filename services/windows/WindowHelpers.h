// Small helpers shared by the program's windows and dialogs: placing a window
// over another or inside its parent, pumping one window's messages, changing
// a dialog's default button, and a window's width in dialog terms.
#pragma once

#include <windows.h>

// Centres the window over `over` (the desktop when 0) without repainting; a
// left or top below 6 becomes 5. Nothing happens without a window.
void CenterWindow(HWND over, HWND window);
// Moves the window back inside its parent's inner area (the desktop when
// parent is 0), without activating, sizing or reordering it. False when it
// does not fit, or when a given parent or the window is no window.
bool KeepWindowInside(HWND parent, HWND window);
// Moves a window that stands exactly on the corner of a shown sibling
// (MDI children opened from designs that keep the same place) down and
// right as a cascade steps, so that the windows under it still show.
void StepAsideFromSiblings(HWND window);
// Brings the shown windows that `owner` owns in front of it, the last one
// made active: windows shown while their owner was still hidden may
// otherwise stay behind it once it shows.
void BringOwnedWindowsToFront(HWND owner);
// Removes, translates and dispatches every message waiting for the window
// (for the thread when window is 0).
void PumpWindowMessages(HWND window);
// Makes control id the dialog's default push button and the old default a
// plain one.
void MakeDefaultButton(HWND dialog, int id);
// The width of the window's inner area times the horizontal dialog base unit
// over 4.
unsigned short ScaleInnerWidth(HWND window);
