// A person at the keyboard and mouse of a window test, over RealInput's
// keys, text and clicks: each gesture is followed by dispatching through
// the test's own pump until the queue is quiet, clicks land on a point of a
// window, and a gesture that opens a loop of its own (a menu, the calendar)
// can be looked into and answered from inside that loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class UserInput {
 public:
  // `pump` dispatches the waiting messages once, through the program's
  // own loop when the test has one.
  explicit UserInput(std::function<void()> pump);

  // Makes the top-level window of `window` the foreground window; whether
  // it is.
  bool Foreground(HWND window);

  // Presses and releases the key, alone or with Ctrl or Shift held.
  void Key(WORD vk);
  void Ctrl(WORD vk);
  void Shift(WORD vk);
  // Types the text character by character.
  void Type(const std::string& text);
  // A left click at the point of the window's client area; the middle of
  // the window without a point.
  void Click(HWND window, POINT at);
  void Click(HWND window);
  // A left click with Shift held.
  void ShiftClick(HWND window, POINT at);
  // A right click at the point of the window's client area.
  void RightClick(HWND window, POINT at);
  // The left button pressed at `from`, the mouse moved in a few steps to
  // `to` and the button released there (client points of the window).
  void Drag(HWND window, POINT from, POINT to);

  // A click on the item of the window's menu bar at the position; while
  // its popup is open (the menu's own loop runs) `whileOpen` looks at it,
  // then Escape closes it and leaves the bar.
  void OpenMenu(HWND window, int position, const std::function<void()>& whileOpen);
  // Runs `inside` once, soon, from whatever message loop runs then: the
  // loop of a menu or a popup that the next gesture opens. `inside` may
  // press keys and click (`Press`, `PressTwice`) without waiting.
  void During(std::function<void()> inside);
  static void Press(WORD vk);
  // A double click at the point of the window's client area.
  static void PressTwice(HWND window, POINT at);

  // Dispatches messages until the input sent so far has been handled.
  void Settle();

 private:
  std::function<void()> pump_;
};
