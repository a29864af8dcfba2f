// Input as a person gives it: keys through the system's input queue
// (SendInput) to the foreground window, virtual keys with their scan codes
// and text as Unicode characters. The caller pumps messages afterwards;
// the keys wait in the queue until a message loop reads them (a menu's or
// a modal dialog's loop included).
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

// Makes the window the foreground window; false when it did not become it.
bool MakeForeground(HWND window);
// Presses and releases `key` while the modifiers (VK_CONTROL, VK_SHIFT,
// VK_MENU) are held down.
void PressKey(WORD key, std::initializer_list<WORD> modifiers = {});
// Presses (`up` false) or releases one key alone: a key held down across
// other input.
void SendKey(WORD key, bool up);
// Types the text, character by character.
void TypeText(const std::string& text);
// Presses and releases the left button at a point of the screen.
void ClickAt(POINT screen);
// The same at a point of a window's client area.
void ClickAtClient(HWND window, POINT client);
// The same with the right button.
void RightClickAt(POINT screen);
// Presses the left button at `from`, moves the pointer to `to` in a few
// steps and releases it there.
void DragAt(POINT from, POINT to);
// The mouse moved to a point of the screen, with a button pressed
// (MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN), released (..UP) or
// neither (0).
void MouseAt(POINT screen, DWORD button);
// Handles every waiting message of the thread through the application's
// loop when there is one (its accelerators and dialog keys), for a few
// rounds with short waits, so that input sent just before is all read.
void PumpInput();
