// The map from a window handle to the window object that answers its
// messages. A handle is in the map from its first message (or from the
// moment a control object attaches to it) until its final message.
#pragma once

#include <windows.h>

namespace owl {

class Window;

class HandleMap {
 public:
  static Window* Find(HWND hwnd);
  static void Add(HWND hwnd, Window* window);
  static void Remove(HWND hwnd);
};

}  // namespace owl
