// OK clicked in one of the designer's dialogs, with the messages it showed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Clicks OK and answers the texts of the messages it showed.
std::vector<std::string> Ok(HWND dialog);
