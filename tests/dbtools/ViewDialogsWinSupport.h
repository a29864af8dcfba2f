// Shared pieces of the view editor's window tests: a main window, services
// whose message boxes record their texts (a string-table entry reads as
// "MSG" and its number), message pumping, and the stored bytes of a view.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

class DataView;

namespace owl {
class Window;
}

owl::Window& MainWindow();
// The texts of the boxes shown since the last call, and forgets them.
std::vector<std::string> TakeShownMessages();
// The answers the next boxes give, in order; then every box answers OK.
void QueueAnswers(const std::vector<int>& answers);
void PumpMessages();
// The view's stored block and its variable part, as a design stores them.
std::vector<uint8_t> StoredBytes(const DataView& view);
// Sends the notification a user's click or selection change sends.
void ClickButton(HWND dialog, int id);
void SendSelChange(HWND dialog, int id);
