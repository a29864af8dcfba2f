// Answering the modal dialogs that a command under test opens: each step
// names a control by which its dialog is known and what the test does in
// it, once the dialog is ready for it. A timer looks for the next step's
// dialog; past the deadline every dialog still up is cancelled, so that a
// refused OK fails the test instead of hanging it.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

struct DialogStep {
  int control;
  std::function<void(HWND)> act;
  // When given, the step waits until its dialog is ready for it (the input
  // of the step before has been handled there).
  std::function<bool(HWND)> ready;
};

// The steps still to come, and the tick count past which dialogs are
// cancelled (0: none).
extern std::vector<DialogStep>* pendingSteps;
extern DWORD stepDeadline;

// The timer procedure that runs the next step once its dialog is up.
void CALLBACK LookForDialog(HWND, UINT, UINT_PTR, DWORD);

// Runs `start`, then `pass` (one round of the program's loop) until `done`
// or 20 seconds have gone, answering the dialogs that come up with the
// steps in order; a step whose dialog never came up fails the test.
void RunWithSteps(const std::function<void()>& start, std::vector<DialogStep> steps,
                  const std::function<bool()>& done, const std::function<void()>& pass);
