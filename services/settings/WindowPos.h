// The main window's saved place, setting MainWindowPos: "X,Y,W,H" in screen
// pixels, read over defaults and written back whole.
#pragma once

#include <string>

struct WindowPos {
  int x, y, w, h;
};

// The first four comma-separated fields of `text` go, in the order X, Y, W,
// H, over the defaults; a field that is not a positive decimal number keeps
// its default, and so do the fields that are missing. Runs of commas count
// as one.
WindowPos ParseWindowPos(const char* text, const WindowPos& defaults);

// "%d,%d,%d,%d" of X, Y, W and H.
std::string FormatWindowPos(const WindowPos& pos);
