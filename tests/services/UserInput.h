// A person's keyboard and mouse for the window tests: key presses, typed
// text and clicks sent through the input queue with SendInput, as the
// hardware gives them, so that the program's loop, its accelerators, dialog
// keys, focus changes and the controls' own handling all take part.
//
// Keys are virtual keys with their scan codes (extended keys flagged);
// text goes as KEYEVENTF_UNICODE characters; clicks move the pointer to the
// point first. After each gesture the waiting messages are dispatched
// through `pump` until the queue is quiet.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class UserInput {
 public:
  // `pump` dispatches the waiting messages once, through the program's
  // own loop when the test has one.
  explicit UserInput(std::function<void()> pump);

  // Makes the top-level window of `window` the foreground window, as a
  // click on its caption does; whether it is.
  bool Foreground(HWND window);

  // Presses and releases the key, holding Ctrl, Shift or Alt around it.
  void Key(WORD vk, bool ctrl = false, bool shift = false, bool alt = false);
  void Ctrl(WORD vk) { Key(vk, true); }
  // Types the text character by character.
  void Type(const std::string& text);
  // A left click at the point of the window's client area; the middle of
  // the window without a point.
  void Click(HWND window, POINT at);
  void Click(HWND window);
  // A right click, the same way.
  void RightClick(HWND window, POINT at);

  // A click on the item of the window's menu bar at the position; while
  // its popup is open (the menu's own loop runs) `whileOpen` looks at it,
  // then Escape closes it and leaves the bar.
  void OpenMenu(HWND window, int position, const std::function<void()>& whileOpen);
  // Runs `inside` once, soon, from whatever message loop runs then: the
  // loop of a menu or a popup that the next gesture opens. `inside` may
  // press keys (`Press`) for the person still in front of it.
  void During(std::function<void()> inside);
  // A key pressed and released, and a double click at the point of the
  // window's client area, without waiting for them to be handled.
  static void Press(WORD vk);
  static void PressTwice(HWND window, POINT at);

  // Dispatches messages until the input sent so far has been handled.
  void Settle();

 private:
  void Send(INPUT* inputs, UINT count);
  void Button(HWND window, POINT at, DWORD down, DWORD up);

  std::function<void()> pump_;
};
