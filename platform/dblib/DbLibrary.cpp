/*
 * Finds DB.DLL beside the running program, loads it and calls it by ordinal. The handle from
 * LoadDbLibrary goes to ShowDbStatus, which looks the call up each time and answers false for a
 * null handle, so a failed load needs no separate check.
 */
#include "platform/dblib/DbLibrary.h"

#include <string>

namespace {

using ShowStatusCall = void(WINAPI*)(HWND, INT, INT);

constexpr WORD kShowStatusOrdinal = 3;

}  // namespace

HMODULE LoadDbLibrary() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  // A path too long for the buffer is cut off and answers the buffer size, so that length counts
  // as a failure.
  if (length == 0 || length >= sizeof path) return nullptr;
  std::string directory(path, length);
  size_t slash = directory.find_last_of('\\');
  if (slash == std::string::npos) return nullptr;
  // The + 1 keeps the backslash: "C:\app\prog.exe" becomes "C:\app\DB.DLL".
  std::string library = directory.substr(0, slash + 1) + "DB.DLL";
  return LoadLibraryA(library.c_str());
}

bool ShowDbStatus(HMODULE library, HWND window, int status, int operation) {
  if (!library) return false;
  auto call = reinterpret_cast<ShowStatusCall>(GetProcAddress(library, MAKEINTRESOURCEA(kShowStatusOrdinal)));
  if (!call) return false;
  call(window, status, operation);
  return true;
}
