// Shared pieces of the view editor's window tests: the dialog test frame
// (main window, recorded message boxes, pumping, clicks), the stored bytes
// of a view, and a list's selection change.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/services/DialogTestMain.h"

class DataView;

// The view's stored block and its variable part, as a design stores them.
std::vector<uint8_t> StoredBytes(const DataView& view);
// Sends the notification a user's selection change sends.
void SendSelChange(HWND dialog, int id);
// Chooses a combo box's row as a user does, with its notification.
void ChooseComboRow(HWND dialog, int id, int row);
