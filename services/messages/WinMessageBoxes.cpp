/*
 * Shows boxes through the seam, with the thread's active window standing in for a zero owner, and
 * sounds beeps directly.
 */
#include "services/messages/WinMessageBoxes.h"

#include <windows.h>

#include "platform/owl/MessageBoxSeam.h"

int WinMessageBoxes::Show(WindowRef owner, const char* text, const char* caption, unsigned style) {
  HWND window = owner ? reinterpret_cast<HWND>(owner) : GetActiveWindow();
  return owl::ShowMessageBox(window, text, caption, style);
}

void WinMessageBoxes::Beep(unsigned type) { MessageBeep(type); }
