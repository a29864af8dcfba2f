// What the designer's attribute dialogs share: edits limited to the widths
// of the stored texts, and a refused entry shown with the focus back on
// its control.
#pragma once

#include <windows.h>

#include <string>

class AppDialog;

// Characters of a design's ID and name.
constexpr int kFormIdChars = 8;
constexpr int kFormNameChars = 32;

// The edit takes at most `limit` characters and shows the text cut to them.
void SetLimitedText(HWND dialog, int id, const std::string& text, int limit);
// Shows string `message` and puts the focus on the control, its text selected.
void RefuseEntry(AppDialog* dialog, int message, int id);
