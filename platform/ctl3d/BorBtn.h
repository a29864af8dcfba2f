// The "BorBtn" window class: a push button class of its own name that forms
// ask for, made from the system "Button" class. Code that cannot create a
// "BorBtn" window makes a "Button" instead.
#pragma once

#include <windows.h>

// Registers the class for the process (once); true when it exists.
bool RegisterBorBtnClass(HINSTANCE instance);
