// The "ScrollWindow" window class: a list of records that holds no data and
// asks its owner (the parent given at creation) for the rows it shows. The
// messages, requests and notifications are in controls/scrollwindow/ScrollProtocol.h.
#pragma once

#include <windows.h>

#include "controls/scrollwindow/ScrollProtocol.h"

constexpr char kScrollWindowClassName[] = "ScrollWindow";

extern "C" {
// Registers the class the first time it is called; TRUE when the class is
// registered (now or before), FALSE when RegisterClass failed (the next call
// tries again).
BOOL WINAPI REGISTERSWCLASS(HINSTANCE instance);
// The window procedure of the class.
LRESULT CALLBACK SWPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
}
