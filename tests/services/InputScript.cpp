/*
 * Drives the windows of the test's own thread with real input and with a script that a thread
 * timer moves forward. Start arms the timer, and whichever message loop is running then,
 * PumpUntil's or a dialog's own, dispatches its messages to Tick, which finds the script through
 * `running` and tries the step at next_. A step whose window or condition is not there yet leaves
 * next_ alone and is tried again at a later tick. RunScripted and RunWithScript put Start and Stop
 * around the code under test.
 */
#include "tests/services/InputScript.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A timer callback gets no pointer of ours, so Tick finds its script here. One script runs at a
// time: a later Start takes the place over.
InputScript* running = nullptr;

void PumpOnce() {
  MSG msg;
  // The null window takes in messages that belong to no window too, among them the script's
  // WM_TIMER, which DispatchMessageA hands to Tick.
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
  // A title is cut to 255 characters here, so a longer caption does not match.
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
  char name[32] = "";
  GetClassNameA(window, name, sizeof name);
  if (!IsWindowVisible(window)) return TRUE;
  // The Select First Label window and the report start-up dialog are no
  // dialogs, but as modal as one.
  if (std::strcmp(name, "TvLabelWin") == 0 || std::strcmp(name, "ReportStartupDialog") == 0)
    PostMessageA(window, WM_CLOSE, 0, 0);
  // Posted, not sent, so the enumeration goes on without waiting for the dialog to close.
  if (std::strcmp(name, "#32770") == 0) PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  return TRUE;
}

struct FindByControl {
  int control;
  HWND found = nullptr;
};

BOOL CALLBACK MatchControl(HWND window, LPARAM data) {
  auto* find = reinterpret_cast<FindByControl*>(data);
  if (IsWindowVisible(window) && GetDlgItem(window, find->control)) {
    find->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  while (!done()) {
    // The signed difference holds when the tick count wraps: with end at 0x10 and the count at
    // 0xFFFFFFF0 it is -32, so time is left.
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

void TypeOver(HWND edit, const std::string& text) {
  ClickControl(edit);
  // The click leaves the caret where it landed; Home first makes Shift+End select the line from
  // its start.
  PressKey(VK_HOME);
  PressKey(VK_END, {VK_SHIFT});
  if (text.empty())
    PressKey(VK_DELETE);
  else
    TypeText(text);
}

void TypeOver(HWND dialog, int id, const std::string& text) { TypeOver(GetDlgItem(dialog, id), text); }

RECT RectIn(HWND window) {
  RECT r = {};
  if (!window) return r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

HWND FindThreadWindow(const std::string& caption) {
  FindByCaption find{caption};
  EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&find));
  return find.found;
}

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

bool Ticked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

HWND Focus() {
  // A condition that is never true keeps PumpUntil pumping for the full 100 ms.
  PumpUntil([] { return false; }, 100);
  return GetFocus();
}

bool PopupAwaitsKeys() {
  HWND popup = FindWindowA("#32768", nullptr);
  if (!popup || !IsWindowVisible(popup)) return false;
  HMENU menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
  bool chosen = false;
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i)
    if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_HILITE) chosen = true;
  RECT frame;
  GetWindowRect(popup, &frame);
  POINT pointer;
  GetCursorPos(&pointer);
  // With the popup at (100, 50) and the pointer at (110, 60), this call moves the pointer and
  // answers false; a later one finds it at the corner and goes on to the queue test.
  if (chosen || pointer.x != frame.left || pointer.y != frame.top) {
    MouseAt(POINT{frame.left, frame.top}, 0);
    return false;
  }
  // The high word tells what is in the queue now, the low word only what came since the last call.
  return (GetQueueStatus(QS_INPUT) >> 16) == 0;
}

InputScript::InputScript(const std::vector<DialogStep>& steps) {
  for (const DialogStep& step : steps) Then(step);
}

InputScript& InputScript::Then(std::function<bool()> step) {
  // The null `act` is how Tick tells a function step from a dialog step.
  steps_.push_back({std::move(step), {0, nullptr}});
  return *this;
}

InputScript& InputScript::Then(const DialogStep& step) {
  steps_.push_back({nullptr, step});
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

void InputScript::Start(int timeoutMs, int tickMs) {
  running = this;
  next_ = 0;
  timedOut_ = false;
  deadline_ = GetTickCount() + static_cast<DWORD>(timeoutMs);
  timer_ = SetTimer(nullptr, 0, static_cast<UINT>(tickMs), Tick);
}

void InputScript::Stop() {
  // timer_ is zeroed below, so the destructor's Stop after an earlier one kills nothing twice.
  if (timer_) KillTimer(nullptr, timer_);
  timer_ = 0;
  if (running == this) running = nullptr;
}

void CALLBACK InputScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  // KillTimer leaves a WM_TIMER already queued, so a tick may still come after Stop.
  InputScript* script = running;
  if (!script) return;
  // Past the deadline dialogs are cancelled even after the last step, so
  // that one nobody expected cannot hold the test in its modal loop.
  if (static_cast<int>(GetTickCount() - script->deadline_) >= 0) {
    if (!script->Finished()) script->timedOut_ = true;
    EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
    return;
  }
  if (script->Finished()) return;
  const Step& step = script->steps_[script->next_];
  if (step.dialog.act) {
    // The step counts as done before it acts: what it does may open the
    // next dialog in a modal loop of its own, where the next tick answers.
    FindByControl find{step.dialog.control};
    EnumThreadWindows(GetCurrentThreadId(), MatchControl, reinterpret_cast<LPARAM>(&find));
    if (!find.found || (step.dialog.ready && !step.dialog.ready(find.found))) return;
    // Copied, since a step added while `act` runs may move the elements of steps_.
    const std::function<void(HWND)> act = step.dialog.act;
    ++script->next_;
    act(find.found);
    return;
  }
  // A step may pump, which may tick again: run one step at a time.
  static bool busy = false;
  // next_ stays on a function step until it returns true, so without `busy` a nested tick would
  // start the same step again.
  if (busy || (GetQueueStatus(QS_INPUT | QS_POSTMESSAGE) >> 16) != 0) return;
  busy = true;
  if (step.run()) ++script->next_;
  busy = false;
}

int RunScripted(InputScript& script, const std::function<int()>& execute) {
  script.Start();
  const int answer = execute();
  PumpUntil([&] { return script.Finished() || script.TimedOut(); });
  script.Stop();
  EXPECT_FALSE(script.TimedOut()) << "steps done: " << script.StepsDone();
  return answer;
}

void RunWithScript(const std::function<void()>& start, InputScript& script, const std::function<bool()>& done,
                   const std::function<void()>& pass) {
  constexpr int kLimitMs = 20000;
  const DWORD until = GetTickCount() + kLimitMs;
  // Armed before `start`, so that a dialog opened there can be answered from its modal loop.
  script.Start(kLimitMs, 30);
  start();
  do {
    pass();
    Sleep(5);
  } while (!done() && GetTickCount() < until);
  script.Stop();
  EXPECT_TRUE(script.Finished()) << "steps done: " << script.StepsDone();
}
