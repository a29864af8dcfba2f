#include "tests/services/RealInput.h"

#include <vector>

#include "platform/owl/Application.h"

namespace {

INPUT KeyInput(WORD key, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void Send(std::vector<INPUT>& inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpInput();
}

}  // namespace

void PumpInput() {
  // Input reaches the queue through the server: a few rounds with short
  // waits let every key of a SendInput call arrive and be handled.
  for (int round = 0; round < 10; ++round) {
    // The application's own loop: its accelerators and dialog keys.
    owl::Application* app = owl::Application::Current();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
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

bool MakeForeground(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) return false;
  for (int attempt = 0; attempt < 20 && GetForegroundWindow() != top; ++attempt) {
    SetForegroundWindow(top);
    SetActiveWindow(top);
    PumpInput();
  }
  return GetForegroundWindow() == top;
}

void PressKey(WORD key, bool shift, bool control) {
  std::vector<INPUT> inputs;
  if (control) inputs.push_back(KeyInput(VK_CONTROL, false));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  if (control) inputs.push_back(KeyInput(VK_CONTROL, true));
  Send(inputs);
}

void TypeText(const char* text) {
  std::vector<INPUT> inputs;
  for (const char* c = text; *c; ++c) {
    for (bool up : {false, true}) {
      INPUT input = {};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = static_cast<unsigned char>(*c);
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  Send(inputs);
}

void ClickAt(POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<INPUT> inputs;
  for (DWORD flag : {static_cast<DWORD>(MOUSEEVENTF_MOVE), static_cast<DWORD>(MOUSEEVENTF_LEFTDOWN),
                     static_cast<DWORD>(MOUSEEVENTF_LEFTUP)}) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, width - 1);
    input.mi.dy = MulDiv(screen.y, 65535, height - 1);
    input.mi.dwFlags = flag | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
    inputs.push_back(input);
  }
  Send(inputs);
}
