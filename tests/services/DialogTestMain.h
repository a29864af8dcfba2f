// The frame of a dialog test program under Xvfb: an application object
// with a plain main window, services whose message boxes record their texts
// (a string-table entry reads as "MSG" and its number) and answer from a
// queue or with a standing answer, message pumping, and the notifications a
// user's actions send.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class SettingsStore;

namespace owl {
class Window;
}

// Runs every test over a main window captioned `title`: the program's main.
int RunDialogTests(int argc, char** argv, const char* title);
// Runs `body` over the same main window and services instead: its answer.
int RunInDialogFrame(const char* title, const std::function<int()>& body);

owl::Window& MainWindow();
// The texts of the boxes shown since the last call, and forgets them.
std::vector<std::string> TakeShownMessages();
// The answers the next boxes give, in order; then the standing answer.
void QueueAnswers(const std::vector<int>& answers);
// What every box answers once the queue is empty (kAnswerOk at first).
void SetBoxAnswer(int answer);
// The string-table entry `id` reads as `format` (formatted with the
// message's arguments) instead of "MSG" and its number.
void SetMessageText(int id, const std::string& format);
// The settings the services answer (none at first); null removes them.
void SetTestSettings(SettingsStore* settings);
void PumpMessages();
void ClickButton(HWND dialog, int id);
void SendNotify(HWND dialog, int id, int code);
