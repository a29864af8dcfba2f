/*
 * Turns keys, characters and mouse actions into INPUT records and hands the records of one call to
 * SendInput as a single batch, so other input cannot fall between them. The order of the vector is
 * the order of events. The sending functions return without dispatching anything; MakeForeground
 * comes before them, because it settles who gets the keys, and PumpInput after them, because it
 * delivers what was queued.
 */
#include "tests/services/RealInput.h"

#include <vector>

#include "platform/owl/Application.h"

namespace {

// Keys whose scan codes come from the extended block of the keyboard.
bool IsExtended(WORD key) {
  switch (key) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return true;
    default:
      return false;
  }
}

INPUT Key(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  // Without the extended flag these keys share scan codes with the numeric keypad, so an arrow
  // could be taken for a keypad key.
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

void Send(std::vector<INPUT>& inputs) {
  // TypeText with an empty text arrives here with no records, and then there is nothing to send.
  if (!inputs.empty()) SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

bool MakeForeground(HWND window) {
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(window);
  MSG msg;
  // Activation is completed through messages, so they are pumped between checks: at most 50 rounds
  // of 10 ms, about half a second.
  for (int i = 0; i < 50 && GetForegroundWindow() != window; ++i) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
  return GetForegroundWindow() == window;
}

void PressKey(WORD key, std::initializer_list<WORD> modifiers) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(Key(modifier, false));
  inputs.push_back(Key(key, false));
  inputs.push_back(Key(key, true));
  // Modifiers go up in reverse order: {Ctrl, Shift} with K gives Ctrl down, Shift down, K down, K
  // up, Shift up, Ctrl up.
  for (auto it = modifiers.end(); it != modifiers.begin();) inputs.push_back(Key(*--it, true));
  Send(inputs);
}

void SendKey(WORD key, bool up) {
  std::vector<INPUT> inputs{Key(key, up)};
  Send(inputs);
}

void TypeText(const std::string& text) {
  std::vector<INPUT> inputs;
  for (unsigned char c : text) {
    for (bool up : {false, true}) {
      INPUT input = {};
      input.type = INPUT_KEYBOARD;
      // With KEYEVENTF_UNICODE the character travels in wScan and wVk stays 0. The loop's unsigned
      // char keeps byte 0xE9 as 0x00E9 instead of sign-extending it to 0xFFE9.
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  Send(inputs);
}

namespace {

INPUT Mouse(POINT screen, DWORD button) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  // Absolute mouse positions run from 0 to 65535 across the primary screen: at width 1024, x 0
  // maps to 0 and x 1023 to 65535.
  input.mi.dx = MulDiv(screen.x, 65535, width - 1);
  input.mi.dy = MulDiv(screen.y, 65535, height - 1);
  input.mi.dwFlags = button | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return input;
}

}  // namespace

void ClickAt(POINT screen) {
  std::vector<INPUT> inputs{Mouse(screen, 0), Mouse(screen, MOUSEEVENTF_LEFTDOWN),
                            Mouse(screen, MOUSEEVENTF_LEFTUP)};
  Send(inputs);
}

void RightClickAt(POINT screen) {
  std::vector<INPUT> inputs{Mouse(screen, 0), Mouse(screen, MOUSEEVENTF_RIGHTDOWN),
                            Mouse(screen, MOUSEEVENTF_RIGHTUP)};
  Send(inputs);
}

void DragAt(POINT from, POINT to) {
  std::vector<INPUT> inputs{Mouse(from, 0), Mouse(from, MOUSEEVENTF_LEFTDOWN)};
  // Multiplying before dividing keeps the steps even: from x 100 to 200 the pointer visits 125,
  // 150, 175 and 200.
  for (int step = 1; step <= 4; ++step)
    inputs.push_back(
        Mouse(POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}, 0));
  inputs.push_back(Mouse(to, MOUSEEVENTF_LEFTUP));
  Send(inputs);
}

void MouseAt(POINT screen, DWORD button) {
  std::vector<INPUT> inputs{Mouse(screen, button)};
  Send(inputs);
}

void ClickAtClient(HWND window, POINT client) {
  ClientToScreen(window, &client);
  ClickAt(client);
}

void PumpInput() {
  owl::Application* app = owl::Application::Current();
  for (int round = 0; round < 10; ++round) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // The quit message was taken off the queue, so it is posted again for the outer loop to
        // end on.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      if (!app || !app->ProcessAppMsg(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    Sleep(10);
  }
}
