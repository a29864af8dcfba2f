// Real input for the window tests beside the keys of RealInput.h: mouse
// clicks through SendInput, and a script of steps that runs from a thread
// timer, so that it goes on inside whatever modal loop the code under test
// runs (our dialogs and the common choosers alike).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/services/RealInput.h"

// Makes the window the foreground window unless it is already.
void BringToFront(HWND window);
// A left click (or a double click) at a point of the window's client area.
void ClickAt(HWND window, int x, int y, bool twice = false);
// A left click in the middle of a control (or any window).
void ClickControl(HWND control);
// Pumps messages until `done` answers true or `ms` milliseconds pass.
bool PumpUntil(const std::function<bool()>& done, int ms = 3000);

// The visible top-level window of this thread with that caption, or null.
HWND FindThreadWindow(const std::string& caption);

// Steps run one a tick; a step answers false to be asked again at the next
// tick (waiting for a window, say). The script stops after its last step;
// past `timeoutMs` it cancels every dialog of the thread instead.
class InputScript {
 public:
  InputScript& Then(std::function<bool()> step);
  // Waits for the thread's window with that caption, brings it to the
  // front and hands it to `act`.
  InputScript& OnWindow(const std::string& caption, std::function<void(HWND)> act);
  void Start(int timeoutMs = 20000);
  void Stop();
  bool Finished() const { return next_ >= steps_.size(); }
  size_t StepsDone() const { return next_; }
  bool TimedOut() const { return timedOut_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
  DWORD deadline_ = 0;
  bool timedOut_ = false;
};
