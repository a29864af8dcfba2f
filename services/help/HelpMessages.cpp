#include "services/help/HelpMessages.h"

void SendHelpContext(HWND mainWindow, HWND sender, unsigned context, unsigned action) {
  // The sender's handle travels in the low word only, as the frame reads
  // nothing but the action from lParam.
  WORD low = static_cast<WORD>(reinterpret_cast<UINT_PTR>(sender));
  SendMessageA(mainWindow, kMsgHelpContext, context, MAKELPARAM(low, action));
}

bool HandleHelpMessage(HelpManager& help, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMsgHelpContext) {
    help.ApplyContextMessage(static_cast<unsigned>(wParam), HIWORD(lParam));
    return true;
  }
  if (msg == kMsgHelpRequest) {
    if (lParam == 0) {
      help.Help(kHelpContext, 0);
    } else {
      help.ShowContext(0);
      DrawMenuBar(reinterpret_cast<HWND>(help.Window()));
    }
    return true;
  }
  return false;
}
