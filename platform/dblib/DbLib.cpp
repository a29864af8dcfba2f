// The DB library (DB.DLL): its ordinal 3 shows the detailed message for a
// database status and the operation that answered it, in a box owned by
// the given window. It returns nothing the program uses.
#include <windows.h>

#include <string>

#include "platform/dblib/DbStatusText.h"

extern "C" void WINAPI DBSHOWSTATUS(HWND window, INT status, INT operation) {
  std::string text = DbStatusMessage(status, operation);
  MessageBoxA(window, text.c_str(), "Database Error", MB_OK | MB_ICONEXCLAMATION);
}
