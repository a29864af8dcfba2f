// A window handle as code without windows.h carries it: the HWND's value.
#pragma once

#include <cstdint>

using WindowRef = std::uintptr_t;
