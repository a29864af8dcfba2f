/*
 * Answers modal dialogs from a timer while the code under test sits in their message loops.
 * RunWithSteps points pendingSteps at its own step list, and a tick of LookForDialog matches the
 * front step to a visible window of this thread, removes the step and lets it act. Once
 * stepDeadline has passed, ticks post cancels instead, so that nested loops unwind and start or
 * pass can return.
 */
#include "tests/shell/DialogSteps.h"

#include <gtest/gtest.h>

#include <cstring>

std::vector<DialogStep>* pendingSteps = nullptr;
DWORD stepDeadline = 0;

namespace {

BOOL CALLBACK CancelDialog(HWND window, LPARAM) {
  char name[16] = "";
  GetClassNameA(window, name, sizeof name);
  // The Select First Label window is no dialog, but as modal as one.
  if (IsWindowVisible(window) && std::strcmp(name, "TvLabelWin") == 0) PostMessageA(window, WM_CLOSE, 0, 0);
  if (IsWindowVisible(window) && std::strcmp(name, "#32770") == 0)
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  return TRUE;
}

BOOL CALLBACK FindStepDialog(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && pendingSteps && !pendingSteps->empty() &&
      GetDlgItem(window, pendingSteps->front().control)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

void CALLBACK LookForDialog(HWND, UINT, UINT_PTR, DWORD) {
  if (stepDeadline && GetTickCount() > stepDeadline) {
    EnumThreadWindows(GetCurrentThreadId(), CancelDialog, 0);
    return;
  }
  if (!pendingSteps || pendingSteps->empty()) return;
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindStepDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  if (pendingSteps->front().ready && !pendingSteps->front().ready(dialog)) return;
  // The step is copied and erased before it acts, because act may open another modal dialog whose
  // loop runs this procedure again, and that tick must find the following step at the front.
  DialogStep step = pendingSteps->front();
  pendingSteps->erase(pendingSteps->begin());
  step.act(dialog);
}

void RunWithSteps(const std::function<void()>& start, std::vector<DialogStep> steps,
                  const std::function<bool()>& done, const std::function<void()>& pass) {
  pendingSteps = &steps;
  const DWORD until = GetTickCount() + 20000;
  stepDeadline = until;
  UINT_PTR timer = SetTimer(nullptr, 0, 30, LookForDialog);
  start();
  do {
    pass();
    Sleep(5);
  } while (!done() && GetTickCount() < until);
  KillTimer(nullptr, timer);
  stepDeadline = 0;
  EXPECT_TRUE(steps.empty()) << steps.size() << " dialogs did not come up";
  pendingSteps = nullptr;
}
