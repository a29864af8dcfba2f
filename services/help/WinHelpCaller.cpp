/*
 * Forwards the call to WinHelpA and turns its BOOL into a bool.
 */
#include "services/help/WinHelpCaller.h"

#include <windows.h>

bool WinHelpCaller::Call(WindowRef window, const char* helpFile, unsigned command, std::uintptr_t data) {
  return WinHelpA(reinterpret_cast<HWND>(window), helpFile, command, data) != 0;
}
