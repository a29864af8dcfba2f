// Pieces of the designer's dialog tests: controls by id, the focus once the
// dialog's posted focus moves ran, OK clicked with the messages it showed,
// and a modal dialog run under an input script.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class InputScript;

HWND Item(HWND dialog, int id);
bool Ticked(HWND dialog, int id);
HWND Focus();
// Clicks OK and answers the texts of the messages it showed.
std::vector<std::string> Ok(HWND dialog);
// Starts the script, runs the dialog (`execute` answers its result) and
// waits for the script to end; a script that timed out fails the test.
int RunScripted(InputScript& script, const std::function<int()>& execute);
