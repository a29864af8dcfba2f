/*
 * Sends each gesture through RealInput's helpers and then lets Settle pump messages until the
 * queue is quiet, so the window has normally handled it when the call returns. Press and
 * PressTwice only send, because they are meant for callbacks that already run inside another loop.
 * During puts such a callback in the single slot pendingInside, where a second call before the
 * timer fires would replace the first.
 */
#include "tests/services/UserInput.h"

#include <utility>

#include "tests/services/RealInput.h"

namespace {

// What runs inside a loop of the program, from a timer of the thread.
std::function<void()> pendingInside;

void CALLBACK RunInside(HWND, UINT, UINT_PTR timer, DWORD) {
  // Thread timers repeat, so this one is stopped first. The slot is emptied before the call, which
  // lets the callback itself use During.
  KillTimer(nullptr, timer);
  std::function<void()> inside = std::move(pendingInside);
  pendingInside = nullptr;
  if (inside) inside();
}

POINT OnScreen(HWND window, POINT at) {
  ClientToScreen(window, &at);
  return at;
}

}  // namespace

UserInput::UserInput(std::function<void()> pump) : pump_(std::move(pump)) {}

bool UserInput::Foreground(HWND window) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (!top || !MakeForeground(top)) return false;
  Settle();
  return GetForegroundWindow() == top;
}

void UserInput::Key(WORD vk) {
  PressKey(vk);
  Settle();
}

void UserInput::Ctrl(WORD vk) {
  PressKey(vk, {VK_CONTROL});
  Settle();
}

void UserInput::Shift(WORD vk) {
  PressKey(vk, {VK_SHIFT});
  Settle();
}

void UserInput::Type(const std::string& text) {
  TypeText(text);
  Settle();
}

void UserInput::Click(HWND window, POINT at) {
  ClickAtClient(window, at);
  Settle();
}

void UserInput::Click(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  Click(window, POINT{r.right / 2, r.bottom / 2});
}

void UserInput::ShiftClick(HWND window, POINT at) {
  // Shift is released before Settle pumps, so press, click and release reach the queue as one
  // sequence.
  SendKey(VK_SHIFT, false);
  ClickAtClient(window, at);
  SendKey(VK_SHIFT, true);
  Settle();
}

void UserInput::RightClick(HWND window, POINT at) {
  const POINT screen = OnScreen(window, at);
  MouseAt(screen, 0);
  MouseAt(screen, MOUSEEVENTF_RIGHTDOWN);
  MouseAt(screen, MOUSEEVENTF_RIGHTUP);
  Settle();
}

void UserInput::Drag(HWND window, POINT from, POINT to) {
  const POINT start = OnScreen(window, from);
  const POINT end = OnScreen(window, to);
  MouseAt(start, 0);
  MouseAt(start, MOUSEEVENTF_LEFTDOWN);
  // The window handles the button press before the mouse moves, so it can start its drag.
  Settle();
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step) {
    // Multiplying before dividing makes the last step land on the end: from 10 to 20 the steps are
    // 12, 15, 17 and 20.
    MouseAt(POINT{start.x + (end.x - start.x) * step / kSteps, start.y + (end.y - start.y) * step / kSteps},
            0);
    Settle();
  }
  MouseAt(end, MOUSEEVENTF_LEFTUP);
  Settle();
}

void UserInput::OpenMenu(HWND window, int position, const std::function<void()>& whileOpen) {
  RECT item;
  if (!GetMenuItemRect(window, GetMenu(window), static_cast<UINT>(position), &item)) return;
  // Set up before the click, because the pump doesn't return while the menu is open.
  During([whileOpen] {
    if (whileOpen) whileOpen();
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
  });
  // The click starts the menu's loop inside the pump; the timer fires there.
  ClickAt(POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  Settle();
}

void UserInput::During(std::function<void()> inside) {
  pendingInside = std::move(inside);
  SetTimer(nullptr, 0, 300, RunInside);
}

void UserInput::Press(WORD vk) { PressKey(vk); }

void UserInput::PressTwice(HWND window, POINT at) {
  ClickAtClient(window, at);
  ClickAtClient(window, at);
}

void UserInput::Settle() {
  // The server hands the input over a little later than SendInput returns;
  // the queue counts as quiet after a few empty rounds in a row.
  const DWORD until = GetTickCount() + 3000;
  int quiet = 0;
  // The signed difference stays right when the tick count wraps; after three seconds the wait ends
  // even if messages keep coming.
  while (quiet < 4 && static_cast<int>(until - GetTickCount()) > 0) {
    // The high word tells what is in the queue now. Each empty round waits up to 10 ms, so quiet
    // means about 40 ms without messages.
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
