// The full path of a module's file, of any length.
#pragma once

#include <windows.h>

#include <string>

// Empty when Windows cannot tell.
std::string ModuleFileName(HINSTANCE instance);
