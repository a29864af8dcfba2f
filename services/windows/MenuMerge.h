// Merging the popups of the active form, list or report window into the
// frame's menu bar, and finding a popup of a menu by its text.
#pragma once

#include <windows.h>

// The popup of `menu` whose item text (its first 19 characters) equals
// `text` exactly, storing its position when asked; null when none.
HMENU FindSubMenu(HMENU menu, const char* text, int* position);

// Inserts the popup into the frame's menu bar at `position` (counted from
// the end when negative, appended at or past the end); with a maximised
// active child of `mdiClient` the position counts past the child's system
// menu at the start and its buttons at the end. With the client and
// `redraw` the frame menu is set again with its "&Window" popup and the bar
// redrawn. 1 when added; 0 for a null popup, one already in the bar, or a
// failure.
int InsertPopupMenu(HWND frame, HMENU popup, int position, const char* text, HWND mdiClient, bool redraw);

// Removes (without destroying) every position of the frame's menu bar that
// holds the popup; refreshes as InsertPopupMenu does when something was
// removed. 1 when removed.
int RemovePopupMenu(HWND frame, HMENU popup, int reserved, HWND mdiClient, bool redraw);
