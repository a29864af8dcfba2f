// Input as a person gives it, for window tests that act inside a modal
// dialog: key presses (also keys held down), typed text and clicks on a
// control go through the system's input queue (SendInput) to the foreground
// window, and each is pumped until handled, a dialog's keys through the
// dialog (IsDialogMessage) as its own loop would. tests/services/RealInput
// serves tests driven from the application's loop.
#pragma once

#include <windows.h>

#include <string>

// Shows the window's top-level window when it is not shown yet (a modal
// dialog is shown once its loop is idle), makes it the foreground window
// with the keyboard focus on `focus` (the window itself when null), then
// pumps.
void BringToFront(HWND window, HWND focus = nullptr);
// Presses or releases a key by its virtual-key code, with its scan code.
void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
// A press and release, with the modifier held when given (VK_CONTROL...).
void TapKey(WORD virtualKey, WORD modifier = 0);
// Types the text character by character as Unicode key events.
void TypeKeys(const std::string& text);
// A left click at the point of the window's client area.
void ClickInWindow(HWND window, int x, int y);
// A left click at the centre of the dialog's control.
void ClickControl(HWND dialog, int id);
// Dispatches the input and the messages it made until the queue is empty,
// a dialog's keys through the dialog.
void PumpSentInput();
