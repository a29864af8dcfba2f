/*
 * Passes message boxes and beeps straight to Windows; without an owner, the calling thread's
 * active window owns the box.
 */
#include "app/WinMessageBoxes.h"

#include <windows.h>

int WinMessageBoxes::Show(WindowRef owner, const char* text, const char* caption, unsigned style)
{
  HWND window = owner ? reinterpret_cast<HWND>(owner) : GetActiveWindow();
  return MessageBoxA(window, text, caption, style);
}

void WinMessageBoxes::Beep(unsigned type)
{
  MessageBeep(type);
}
