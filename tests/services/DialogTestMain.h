// The frame of a dialog test program under Xvfb: an application object
// with a plain main window, services whose message boxes record their texts
// (a string-table entry reads as "MSG" and its number) and answer from a
// queue, message pumping, and the notifications a user's actions send.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace owl {
class Window;
}

// Runs every test over a main window captioned `title`: the program's main.
int RunDialogTests(int argc, char** argv, const char* title);

owl::Window& MainWindow();
// The texts of the boxes shown since the last call, and forgets them.
std::vector<std::string> TakeShownMessages();
// The answers the next boxes give, in order; then they answer OK or Yes.
void QueueAnswers(std::vector<int> answers);
void PumpMessages();
void ClickButton(HWND dialog, int id);
void SendNotify(HWND dialog, int id, int code);
