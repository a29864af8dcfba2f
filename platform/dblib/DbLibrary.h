// Loading the DB library and making its call: DB.DLL is loaded by name from
// the program's own directory, never from the current directory. (A
// Winelib program finds the library's code there through the directory its
// launcher puts on WINEDLLPATH.)
#pragma once

#include <windows.h>

// The library's handle, or null when it cannot be loaded.
HMODULE LoadDbLibrary();
// Calls the library's ordinal 3 with the window, status and operation;
// false when there is no library or it lacks the call.
bool ShowDbStatus(HMODULE library, HWND window, int status, int operation);
