// The one way the program shows a message box, so that a test can answer
// the boxes instead of a person: with an answerer set, no box appears and
// the answerer's result (IDOK, IDYES, ...) is returned as the box's.
#pragma once

#include <windows.h>

#include <functional>

namespace owl {

using MessageBoxAnswerer = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// An empty answerer brings back the real boxes.
void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace owl
