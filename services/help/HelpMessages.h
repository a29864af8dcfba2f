// The help private messages that windows and dialogs send to the main frame,
// which answers them on behalf of the help manager:
//   2124 help context: wParam the context, lParam low word the sender, high
//        word kHelpContextPop, kHelpContextPush or kHelpContextSet;
//   2125 help request: lParam 0 for help on the current context, non-zero for
//        help on the highlighted menu item.
#pragma once

#include <windows.h>

#include "services/help/HelpManager.h"

constexpr UINT kMsgHelpContext = 2124;
constexpr UINT kMsgHelpRequest = 2125;

// Sends a help-context message for `sender` to the main window.
void SendHelpContext(HWND mainWindow, HWND sender, unsigned context, unsigned action);

// Answers a help message for the frame; false for any other message.
bool HandleHelpMessage(HelpManager& help, UINT msg, WPARAM wParam, LPARAM lParam);
