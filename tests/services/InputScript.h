// Real input for the window tests beside the keys of RealInput.h: mouse
// clicks through SendInput, and a script of steps that runs from a thread
// timer, so that it goes on inside whatever modal loop the code under test
// runs (our dialogs and the common choosers alike). It is the one way the
// window tests answer the dialogs that the code under test opens.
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
// Replaces an edit's text as a person does: a click into it, Home,
// Shift+End and the new text (Delete when the new text is empty).
void TypeOver(HWND edit, const std::string& text);
void TypeOver(HWND dialog, int id, const std::string& text);
// A window's rectangle in its parent's client coordinates, and the middle
// of a rectangle.
RECT RectIn(HWND window);
POINT Middle(const RECT& r);
// Pumps messages until `done` answers true or `ms` milliseconds pass.
bool PumpUntil(const std::function<bool()>& done, int ms = 3000);

// The visible top-level window of this thread with that caption, or null.
HWND FindThreadWindow(const std::string& caption);
// The dialog's control with the id; whether the dialog's box is ticked.
HWND Item(HWND dialog, int id);
bool Ticked(HWND dialog, int id);
// The focus once the messages waiting now (posted focus moves among them)
// have been handled.
HWND Focus();
// Whether the popup menu on the screen waits for keys with none of its
// entries chosen and no input left unread, so that arrow keys go from its
// first or last entry. Wine's desktop may report the pointer late where
// it was before the popup's click, over an entry, which that then chooses:
// such a pointer is moved back to the popup's corner, over no entry, and
// the popup is not ready until that move has been read.
bool PopupAwaitsKeys();

// A step for a dialog known by one of its controls: `act` gets the first
// visible window of the thread that holds a control with the id.
struct DialogStep {
  int control;
  std::function<void(HWND)> act;
  // When given, the step waits until its dialog is ready for it (the input
  // of the step before has been handled there).
  std::function<bool(HWND)> ready;
};

// Steps run one a tick; a step answers false to be asked again at the next
// tick (waiting for a window, say). Past `timeoutMs`, until Stop, it
// cancels every dialog of the thread (and closes the Select First Label
// window, as modal as one); it has timed out when steps were left then.
class InputScript {
 public:
  InputScript() = default;
  // The steps of the dialogs, in order.
  explicit InputScript(const std::vector<DialogStep>& steps);
  ~InputScript() { Stop(); }
  InputScript(const InputScript&) = delete;
  InputScript& operator=(const InputScript&) = delete;

  // A step that waits, like every step, until the thread's queue holds no
  // input and no posted message.
  InputScript& Then(std::function<bool()> step);
  // Waits for the thread's window with that caption, brings it to the
  // front and hands it to `act`.
  InputScript& OnWindow(const std::string& caption, std::function<void(HWND)> act);
  // Waits for the dialog of the step and hands it to the step as it is,
  // without waiting for a quiet queue (a dialog over a running process
  // never has one); the next step may run while this one acts.
  InputScript& Then(const DialogStep& step);
  void Start(int timeoutMs = 20000, int tickMs = 100);
  void Stop();
  bool Finished() const { return next_ >= steps_.size(); }
  size_t StepsDone() const { return next_; }
  bool TimedOut() const { return timedOut_; }

 private:
  // A step of Then(function), or a dialog step (its act set).
  struct Step {
    std::function<bool()> run;
    DialogStep dialog;
  };
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  std::vector<Step> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
  DWORD deadline_ = 0;
  bool timedOut_ = false;
};

// Starts the script, runs the modal code (`execute` answers its result) and
// waits for the script to end; a script that timed out fails the test.
int RunScripted(InputScript& script, const std::function<int()>& execute);
// Starts the script (with a quick tick) and runs `start`, then `pass` (one
// round of the program's loop) until `done` or 20 seconds have gone; a
// step that never ran fails the test.
void RunWithScript(const std::function<void()>& start, InputScript& script, const std::function<bool()>& done,
                   const std::function<void()>& pass);
