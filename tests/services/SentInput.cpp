#include "tests/services/SentInput.h"

#include "tests/services/RealInput.h"

void PumpSentInput() {
  // Input reaches the queue a moment after SendInput; take what arrives
  // until nothing more comes.
  for (int idle = 0; idle < 5;) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      idle = 0;
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      // A dialog's keys (Enter, Tab, mnemonics) as its own loop treats them.
      HWND top = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
      char kind[16] = "";
      if (top) GetClassNameA(top, kind, sizeof kind);
      if (top && lstrcmpA(kind, "#32770") == 0 && IsDialogMessageA(top, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    } else {
      ++idle;
      Sleep(10);
    }
  }
}

void BringToFront(HWND window, HWND focus) {
  HWND top = GetAncestor(window, GA_ROOT);
  // A modal dialog shows itself only once its loop is idle.
  if (!IsWindowVisible(top)) ShowWindow(top, SW_SHOW);
  for (int attempt = 0; attempt < 20 && GetForegroundWindow() != top; ++attempt) {
    SetForegroundWindow(top);
    SetActiveWindow(top);
    PumpSentInput();
  }
  SetFocus(focus ? focus : window);
  PumpSentInput();
}

void KeyDown(WORD virtualKey) {
  SendKey(virtualKey, false);
  PumpSentInput();
}

void KeyUp(WORD virtualKey) {
  SendKey(virtualKey, true);
  PumpSentInput();
}

void TapKey(WORD virtualKey, WORD modifier) {
  if (modifier) KeyDown(modifier);
  KeyDown(virtualKey);
  KeyUp(virtualKey);
  if (modifier) KeyUp(modifier);
}

void TypeKeys(const std::string& text) {
  for (char c : text) {
    TypeText(std::string(1, c));
    PumpSentInput();
  }
}

void ClickInWindow(HWND window, int x, int y) {
  ClickAtClient(window, {x, y});
  PumpSentInput();
}

void ClickControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  RECT rect;
  GetClientRect(control, &rect);
  ClickInWindow(control, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}
