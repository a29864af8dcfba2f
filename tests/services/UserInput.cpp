#include "tests/services/UserInput.h"

#include <utility>
#include <vector>

namespace {

// Keys whose scan codes come from the extended block of the keyboard.
bool IsExtended(WORD vk) {
  switch (vk) {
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
    case VK_RCONTROL:
    case VK_RMENU:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD vk, bool up) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

// The pointer's place on the screen in the units of an absolute move.
INPUT MouseInput(POINT screen, DWORD flags) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(screen.x, 65535, width > 1 ? width - 1 : 1);
  input.mi.dy = MulDiv(screen.y, 65535, height > 1 ? height - 1 : 1);
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  return input;
}

// What runs inside a loop of the program, from a timer of the thread.
std::function<void()> pendingInside;

void CALLBACK RunInside(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  std::function<void()> inside = std::move(pendingInside);
  pendingInside = nullptr;
  if (inside) inside();
}

}  // namespace

UserInput::UserInput(std::function<void()> pump) : pump_(std::move(pump)) {}

bool UserInput::Foreground(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top) return false;
  SetForegroundWindow(top);
  SetActiveWindow(top);
  Settle();
  return GetForegroundWindow() == top;
}

void UserInput::Key(WORD vk, bool ctrl, bool shift, bool alt) {
  std::vector<INPUT> inputs;
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, false));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  if (alt) inputs.push_back(KeyInput(VK_MENU, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  if (alt) inputs.push_back(KeyInput(VK_MENU, true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, true));
  Send(inputs.data(), static_cast<UINT>(inputs.size()));
}

void UserInput::Type(const std::string& text) {
  for (char c : text) {
    INPUT inputs[2] = {};
    for (int i = 0; i < 2; ++i) {
      inputs[i].type = INPUT_KEYBOARD;
      inputs[i].ki.wScan = static_cast<unsigned char>(c);
      inputs[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
    }
    Send(inputs, 2);
  }
}

void UserInput::Click(HWND window, POINT at) { Button(window, at, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }

void UserInput::Click(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  Click(window, POINT{r.right / 2, r.bottom / 2});
}

void UserInput::RightClick(HWND window, POINT at) {
  Button(window, at, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
}

void UserInput::Button(HWND window, POINT at, DWORD down, DWORD up) {
  ClientToScreen(window, &at);
  INPUT inputs[3] = {MouseInput(at, 0), MouseInput(at, down), MouseInput(at, up)};
  Send(inputs, 3);
}

void UserInput::OpenMenu(HWND window, int position, const std::function<void()>& whileOpen) {
  RECT item;
  if (!GetMenuItemRect(window, GetMenu(window), static_cast<UINT>(position), &item)) return;
  POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  During([whileOpen] {
    if (whileOpen) whileOpen();
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
  });
  INPUT inputs[3] = {MouseInput(at, 0), MouseInput(at, MOUSEEVENTF_LEFTDOWN), MouseInput(at, MOUSEEVENTF_LEFTUP)};
  Send(inputs, 3);
}

void UserInput::During(std::function<void()> inside) {
  pendingInside = std::move(inside);
  SetTimer(nullptr, 0, 300, RunInside);
}

void UserInput::Press(WORD vk) {
  INPUT keys[2] = {KeyInput(vk, false), KeyInput(vk, true)};
  SendInput(2, keys, sizeof(INPUT));
}

void UserInput::PressTwice(HWND window, POINT at) {
  ClientToScreen(window, &at);
  INPUT inputs[5] = {MouseInput(at, 0), MouseInput(at, MOUSEEVENTF_LEFTDOWN), MouseInput(at, MOUSEEVENTF_LEFTUP),
                     MouseInput(at, MOUSEEVENTF_LEFTDOWN), MouseInput(at, MOUSEEVENTF_LEFTUP)};
  SendInput(5, inputs, sizeof(INPUT));
}

void UserInput::Send(INPUT* inputs, UINT count) {
  SendInput(count, inputs, sizeof(INPUT));
  Settle();
}

void UserInput::Settle() {
  // The server hands the input over a little later than SendInput returns;
  // the queue counts as quiet after a few empty rounds in a row.
  const DWORD until = GetTickCount() + 3000;
  int quiet = 0;
  while (quiet < 4 && static_cast<int>(until - GetTickCount()) > 0) {
    if (GetQueueStatus(QS_ALLINPUT) & 0xFFFF0000u) {
      quiet = 0;
      if (pump_) pump_();
    } else {
      ++quiet;
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
  }
  if (pump_) pump_();
}
