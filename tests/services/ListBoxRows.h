// The rows of a dialog's list box, top to bottom, for the dialog tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

std::vector<std::string> ListBoxRows(HWND dialog, int id);
