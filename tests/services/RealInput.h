// Input as a person gives it, for the window tests: keys and clicks go
// through the input queue (SendInput) to the foreground window, so that
// they take the way real keys take (accelerators, dialog keys, the focus
// window's own handling) before the test looks at the screen.
#pragma once

#include <windows.h>

// Makes the top-level window of `window` the foreground and active window
// and pumps until Windows says so; false when it did not become so.
bool MakeForeground(HWND window);
// Presses and releases a virtual key (with its scan code), with Shift or
// Ctrl held when asked, then pumps until the input is handled.
void PressKey(WORD key, bool shift = false, bool control = false);
// Types the text as characters (KEYEVENTF_UNICODE), then pumps.
void TypeText(const char* text);
// Presses and releases the left button at a point of the screen, then pumps.
void ClickAt(POINT screen);
// Handles every waiting message of the thread through the application's
// loop when there is one, for a while, so that input that comes through
// the server is seen.
void PumpInput();
