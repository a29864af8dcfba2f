// Shared pieces of the print window tests: the main window, and the texts
// of the message boxes shown (a string-table entry reads "MSG" and its
// number).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace owl {
class Window;
}

owl::Window& MainWindow();
// The texts shown since the last call, and forgets them.
std::vector<std::string> TakeShownMessages();
// What every message box answers from now on (kAnswerOk at first).
void SetBoxAnswer(int answer);
// Sends the WM_COMMAND a control sends its dialog.
void SendNotify(HWND dialog, int id, int code);
