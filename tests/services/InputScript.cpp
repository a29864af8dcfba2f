#include "tests/services/InputScript.h"

namespace {

InputScript* running = nullptr;

void PumpOnce() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

struct FindByCaption {
  std::string caption;
  HWND found = nullptr;
};

BOOL CALLBACK MatchCaption(HWND window, LPARAM data) {
  auto* find = reinterpret_cast<FindByCaption*>(data);
  char text[256] = "";
  GetWindowTextA(window, text, sizeof text);
  if (IsWindowVisible(window) && find->caption == text) {
    find->found = window;
    return FALSE;
  }
  return TRUE;
}

// Ends every dialog of the thread, so that a script that lost its way does
// not leave the test waiting in a modal loop.
BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == "#32770") PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  while (!done()) {
    if (static_cast<int>(GetTickCount() - end) >= 0) return false;
    PumpOnce();
    Sleep(5);
  }
  return true;
}

void BringToFront(HWND window) {
  if (GetForegroundWindow() != window) MakeForeground(window);
}

void ClickAt(HWND window, int x, int y, bool twice) {
  for (int i = 0; i < (twice ? 2 : 1); ++i) ClickAtClient(window, {x, y});
}

void ClickControl(HWND control) {
  RECT rect = {};
  GetClientRect(control, &rect);
  ClickAt(control, rect.right / 2, rect.bottom / 2);
}

HWND FindThreadWindow(const std::string& caption) {
  FindByCaption find{caption};
  EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

InputScript& InputScript::Then(std::function<bool()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

InputScript& InputScript::OnWindow(const std::string& caption, std::function<void(HWND)> act) {
  return Then([caption, act] {
    HWND window = FindThreadWindow(caption);
    if (!window) return false;
    BringToFront(window);
    act(window);
    return true;
  });
}

void InputScript::Start(int timeoutMs) {
  running = this;
  next_ = 0;
  deadline_ = GetTickCount() + static_cast<DWORD>(timeoutMs);
  timer_ = SetTimer(nullptr, 0, 100, Tick);
}

void InputScript::Stop() {
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  if (running == this) running = nullptr;
}

void CALLBACK InputScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  InputScript* script = running;
  if (!script) return;
  if (script->Finished()) {
    script->Stop();
    return;
  }
  if (static_cast<int>(GetTickCount() - script->deadline_) >= 0) {
    script->timedOut_ = true;
    EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
    return;
  }
  // A step may pump, which may tick again: run one step at a time.
  static bool busy = false;
  if (busy || (GetQueueStatus(QS_INPUT | QS_POSTMESSAGE) >> 16) != 0) return;
  busy = true;
  if (script->steps_[script->next_]()) ++script->next_;
  busy = false;
}
