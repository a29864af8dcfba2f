// Keyboard, scroll bars and mouse of a ScrollWindow: turns each user action
// into moves of the current row, scrolling and reloads of its row engine,
// and runs the two mouse drags (selecting rows, moving a tab stop on the
// ruler). Only one drag runs in the program at a time. Each action that
// can change the selection notifies SWN_SELCHANGE at its end when it did.
#pragma once

#include "controls/scrollwindow/ScrollWindowState.h"

enum class ScrollKey { kSpace, kUp, kDown, kPageUp, kPageDown, kHome, kEnd, kLeft, kRight };

class ScrollInput {
 public:
  ScrollInput(ScrollWindowState& state, ScrollHost& host) : s_(state), host_(host) {}

  void KeyDown(ScrollKey key);
  // Win32 scroll codes; `position` is the thumb position of the thumb codes.
  void VScroll(int code, int position);
  void HScroll(int code, int position);

  void LButtonDown(int x, int y);
  void MouseMove(int x, int y);
  void LButtonUp(int x, int y);
  void LButtonDblClk(int x, int y);
  void RButtonDown(int x, int y);
  // A command of the ruler's alignment menu, 190 to 193.
  void RulerCommand(int command);

  // Forgets a drag that the destroyed control still owns.
  static void ControlGone(const ScrollWindowState* state);

 private:
  // The loaded row under y, -1.
  int RowAt(int y) const;
  int MarkAt(int x, int y) const;
  int DragLineX() const;
  void InvertDragLine();
  void ReloadAtCurrent();
  // Keeps moving the current row up (down) one row at a time while the
  // cursor stays above (below) the rows and the button is held.
  void DragBeyondRows(int direction);
  void EndTabDrag();

  ScrollWindowState& s_;
  ScrollHost& host_;
};
