#include "tests/services/SentInput.h"

namespace {

void Send(INPUT input) { SendInput(1, &input, sizeof input); }

INPUT KeyInput(WORD virtualKey, DWORD flags) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = flags;
  return input;
}

bool Extended(WORD virtualKey) {
  switch (virtualKey) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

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
  Send(KeyInput(virtualKey, Extended(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0));
  PumpSentInput();
}

void KeyUp(WORD virtualKey) {
  Send(KeyInput(virtualKey, KEYEVENTF_KEYUP | (Extended(virtualKey) ? KEYEVENTF_EXTENDEDKEY : 0)));
  PumpSentInput();
}

void TapKey(WORD virtualKey, WORD modifier) {
  if (modifier) KeyDown(modifier);
  KeyDown(virtualKey);
  KeyUp(virtualKey);
  if (modifier) KeyUp(modifier);
}

void TypeKeys(const std::string& text) {
  for (unsigned char c : text) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    Send(input);
    input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    Send(input);
    PumpSentInput();
  }
}

void ClickInWindow(HWND window, int x, int y) {
  POINT point = {x, y};
  ClientToScreen(window, &point);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(point.x, 65535, width - 1);
  input.mi.dy = MulDiv(point.y, 65535, height - 1);
  for (DWORD button : {DWORD{0}, DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}}) {
    input.mi.dwFlags = button | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(input);
    PumpSentInput();
  }
}

void ClickControl(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  RECT rect;
  GetClientRect(control, &rect);
  ClickInWindow(control, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}
