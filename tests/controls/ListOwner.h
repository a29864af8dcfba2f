// The owner window of a record list in the window tests: answers the data
// requests from a sorted list of keys (or from a record source given to
// it), and records the requests it gets and the notifications posted to it,
// in the order it sees them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/scrollwindow/ScrollProtocol.h"

class ListOwner {
 public:
  static constexpr int kListId = 100;

  // Takes the program's one owner window; the lists made go with the object.
  ListOwner();
  ~ListOwner();

  // Creates the list as a child of the owner's window.
  HWND CreateList(DWORD style, int width = 300, int height = 200);

  HWND Window() const { return hwnd_; }
  // Dispatches every waiting message, so that posted notifications arrive.
  static void Pump();
  // The log since the last call ("GETNEXT 4", "SELCHANGE" ...), emptied.
  std::vector<std::string> Take();

  std::vector<int32_t> keys;
  std::vector<std::string> log;
  // When set, the owner's answer to the list's WM_CTLCOLORLISTBOX.
  HBRUSH brush = nullptr;
  // When set, also told of every notification of the list.
  std::function<void(int code)> notice;
  // When set, requests go here instead of the key list.
  std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)> source;

  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT Answer(UINT message, ScrollRow& row);

  HWND hwnd_ = nullptr;
  std::string text_;
};
