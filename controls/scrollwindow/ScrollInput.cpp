/*
 * Translates keys, scroll codes and mouse messages into calls on the row engine, which holds the
 * rows, the selection and the tab stops. Key and vertical scroll actions are bracketed by
 * BeginAction and EndAction, whereas a mouse press stores its own selection mark and reports a
 * change only at the release. A press on a row or a ruler mark starts a drag, MouseMove carries it
 * on and LButtonUp ends it, all through one drag record shared by the controls of the program.
 */
#include "controls/scrollwindow/ScrollInput.h"

#include <algorithm>

namespace {

// The mouse drag of the program (one at a time).
struct MouseDrag {
  const ScrollWindowState* owner = nullptr;          // the control the drag belongs to
  bool selecting = false;                            // left button pressed on a row
  bool pressed = false;                              // a press awaits its release
  ScrollWindowState::SelectionMark mark{kNoKey, 0};  // the selection at the press
  int tab = -1;                                      // the tab stop dragged, -1 none
  int startX = 0;
  int currentX = 0;
  int offset = 0;  // the tab's x minus the press x
  bool shift = false;
};

MouseDrag drag;

}  // namespace

// Without this the record would keep a pointer to a destroyed control, and a new one at the same
// address would pass for the drag's owner.
void ScrollInput::ControlGone(const ScrollWindowState* state) {
  if (drag.owner == state) drag = MouseDrag();
}

// With rows starting at 40 and 16 high, y 75 gives (75 - 40) / 16 = row 2. The space below the
// last loaded row gives -1.
int ScrollInput::RowAt(int y) const {
  const Rect& rows = s_.RowsRect();
  if (y < rows.top) return -1;
  int r = (y - rows.top) / s_.RowHeight();
  return r < s_.VisibleRows() && r < static_cast<int>(s_.Rows().size()) ? r : -1;
}

int ScrollInput::MarkAt(int x, int y) const {
  return s_.Tabs().MarkAt(x, y, s_.HorizontalPos(), s_.RulerHeight());
}

void ScrollInput::ReloadAtCurrent() { s_.ReloadRows(kReloadAtKey, s_.currentKey_); }

// ---- Keyboard ----

void ScrollInput::KeyDown(ScrollKey key) {
  ScrollWindowState::SelectionMark mark = s_.BeginAction();
  // Holding Ctrl moves the current row without taking the selection along.
  bool select = !host_.CtrlDown();
  int current = s_.currentIndex_;
  int last = s_.VisibleRows() - 1;
  switch (key) {
    case ScrollKey::kSpace:
      if (s_.multiSelect_)
        s_.ToggleCurrent();
      else
        s_.UpdateSelection();
      break;
    case ScrollKey::kUp:
      // A negative index means the current record is not among the rows in view, so the key brings
      // it back instead of moving on.
      if (current < 0)
        ReloadAtCurrent();
      else if (current == 0)
        s_.ScrollRows(-1, false);
      else
        s_.MoveCurrent(-1, select);
      break;
    case ScrollKey::kDown:
      if (current < 0)
        ReloadAtCurrent();
      else if (current == last)
        s_.ScrollRows(1, false);
      else
        s_.MoveCurrent(1, select);
      break;
    // With 10 rows and row 3 current, scrolling by -(9 - 3) = -6 puts that record on row 9. The
    // minimum of 1 matters in a one-row window, where last - current is 0.
    case ScrollKey::kPageUp:
      // From the bottom row to the top row; else the current row's record
      // goes to the bottom and the top row becomes current.
      if (current < 0)
        ReloadAtCurrent();
      else if (current == last && last > 0)
        s_.MoveCurrent(-current, select);
      else
        s_.ScrollRows(-std::max(1, last - current), false);
      break;
    case ScrollKey::kPageDown:
      if (current < 0)
        ReloadAtCurrent();
      else if (current == 0 && last > 0)
        s_.MoveCurrent(last, select);
      else
        s_.ScrollRows(std::max(1, current), false);
      break;
    case ScrollKey::kHome:
      s_.ReloadRows(kReloadFirst, 0);
      break;
    case ScrollKey::kEnd:
      s_.ReloadRows(kReloadLast, 0);
      break;
    case ScrollKey::kLeft:
      HScroll(kSbLineUp, 0);
      break;
    case ScrollKey::kRight:
      HScroll(kSbLineDown, 0);
      break;
  }
  s_.EndAction(mark);
}

// ---- Scroll bars ----

void ScrollInput::VScroll(int code, int position) {
  ScrollWindowState::SelectionMark mark = s_.BeginAction();
  // One row less than the window holds, so a row of the old page stays in view.
  int page = s_.VisibleRows() - 1;
  bool known = s_.Count() >= 0;
  switch (code) {
    case kSbLineUp:
      s_.ScrollRows(-1, true);
      break;
    case kSbLineDown:
      s_.ScrollRows(1, true);
      break;
    case kSbPageUp:
      s_.ScrollRows(-page, true);
      break;
    case kSbPageDown:
      s_.ScrollRows(page, true);
      break;
    case kSbThumbPosition:
      // Without a known count the thumb only tells the ends: 0 goes to the first record, 2 to the
      // last, and 1 does nothing. With a count, the position itself serves as the key to load.
      if (!known) {
        if (position == 0) s_.ReloadRows(kReloadFirst | kReloadKeepCurrent, 0);
        if (position == 2) s_.ReloadRows(kReloadLast | kReloadKeepCurrent, 0);
      } else if (!s_.trackThumb_) {
        s_.ReloadRows(kReloadAtKey | kReloadKeepCurrent, position);
      }
      break;
    case kSbThumbTrack:
      if (s_.trackThumb_ && known) {
        // A key already loaded at row r is brought to the top by scrolling r rows, which spares a
        // full reload.
        int r = s_.FindKey(position);
        if (r >= 0)
          s_.ScrollRows(r, true);
        else
          s_.ReloadRows(kReloadAtKey | kReloadKeepCurrent, position);
      }
      break;
    default:
      break;
  }
  s_.EndAction(mark);
}

void ScrollInput::HScroll(int code, int position) {
  int range = s_.HorizontalRange();
  if (range == 0) return;
  int pos = s_.HorizontalPos();
  int next = pos;
  switch (code) {
    case kSbLineUp:
      next = pos - s_.rowCharWidth_;
      break;
    case kSbLineDown:
      next = pos + s_.rowCharWidth_;
      break;
    case kSbPageUp:
      next = pos - s_.RowsRect().Width();
      break;
    case kSbPageDown:
      next = pos + s_.RowsRect().Width();
      break;
    case kSbThumbPosition:
    case kSbThumbTrack:
      next = position;
      break;
    case kSbTop:
      next = 0;
      break;
    case kSbBottom:
      next = range;
      break;
    default:
      return;
  }
  next = std::clamp(next, 0, range);
  if (next == pos) return;
  // The focus rectangle is drawn by inversion and would move along with the pixels, so it is taken
  // off first.
  s_.ShowFocus(false);
  Rect area = s_.Client();
  area.top = 0;
  area.bottom = s_.RowsRect().bottom;
  // Going from 0 to 8 moves the pixels by -8. hPos_ must be stored before Update, because painting
  // takes its origin from it.
  host_.ScrollPixels(pos - next, 0, area);
  s_.hPos_ = next;
  host_.SetHorizontalThumb(next);
  host_.Update();
}

// ---- Mouse ----

int ScrollInput::DragLineX() const { return drag.currentX + drag.offset - s_.HorizontalPos(); }

// A second call at the same place erases the line, so drag.currentX may change only between an
// erasing and a drawing call.
void ScrollInput::InvertDragLine() {
  host_.InvertDragLine(DragLineX(), s_.RulerHeight(), s_.RowsRect().bottom);
}

void ScrollInput::LButtonDown(int x, int y) {
  drag.owner = &s_;
  drag.pressed = true;
  drag.mark = ScrollWindowState::SelectionMark{s_.selectedKey_, s_.selectionVersion_};
  int r = RowAt(y);
  int mark = r < 0 && s_.Tabs().Count() > 0 ? MarkAt(x, y) : -1;
  if (r >= 0) {
    host_.CaptureMouse(true);
    drag.selecting = true;
    s_.ShowFocus(false);
    s_.SetCurrent(r);
    s_.UpdateSelection();
    s_.ShowFocus(true);
  } else if (mark >= 0) {
    host_.CaptureMouse(true);
    Rect strip{2, 0, s_.Client().right - 2, s_.RulerHeight()};
    host_.ConfineCursor(strip);
    host_.ShowSizeCursor();
    drag.tab = mark;
    s_.draggedTab_ = mark;
    drag.startX = x;
    drag.currentX = x;
    // The stop's x counts from the row's start and the mouse from the window's edge, so the offset
    // includes the scroll. A stop at 120, scrolled by 20 and pressed at 102, gives 18; moving to
    // 110 draws the line at 110 + 18 - 20 = 108.
    drag.offset = s_.Tabs().At(mark).x - x;
    drag.shift = host_.ShiftDown();
    int left = s_.Tabs().At(mark).x - s_.HorizontalPos() - 3;
    host_.EraseMark(Rect{left, TabStops::kMarkTop, left + TabStops::kMarkWidth,
                         TabStops::kMarkTop + TabStops::kMarkHeight});
    InvertDragLine();
  }
  host_.TakeFocus();
}

// The loop runs inside one mouse move, so it paints after each step and polls the cursor itself.
// An unchanged current key means the end of the list and stops it too. A waiting release stays in
// the queue and still reaches LButtonUp.
void ScrollInput::DragBeyondRows(int direction) {
  bool select = !host_.CtrlDown();
  for (;;) {
    int32_t before = s_.currentKey_;
    int current = s_.currentIndex_;
    if (direction < 0 && current <= 0)
      s_.ScrollRows(-1, false);
    else if (direction > 0 && current >= s_.VisibleRows() - 1)
      s_.ScrollRows(1, false);
    else
      s_.MoveCurrent(direction, select);
    host_.Update();
    int x;
    int y;
    host_.CursorPos(x, y);
    const Rect& rows = s_.RowsRect();
    bool inside = y >= rows.top && y < rows.bottom && RowAt(y) >= 0;
    if (inside || s_.currentKey_ == before || host_.ButtonUpPending()) break;
  }
}

void ScrollInput::MouseMove(int x, int y) {
  if (drag.owner != &s_) {
    if (s_.Tabs().Count() > 0 && MarkAt(x, y) >= 0) host_.ShowSizeCursor();
    return;
  }
  if (drag.tab >= 0) {
    host_.ShowSizeCursor();
    InvertDragLine();
    drag.currentX = x;
    InvertDragLine();
    return;
  }
  if (s_.Tabs().Count() > 0 && MarkAt(x, y) >= 0) host_.ShowSizeCursor();
  if (!drag.selecting) return;
  const Rect& rows = s_.RowsRect();
  int r = RowAt(y);
  if (y < rows.top) {
    DragBeyondRows(-1);
  } else if (r < 0) {
    DragBeyondRows(1);
  } else if (r != s_.currentIndex_) {
    s_.ShowFocus(false);
    s_.SetCurrent(r);
    if (!host_.CtrlDown()) s_.UpdateSelection();
    s_.ShowFocus(true);
  }
}

void ScrollInput::EndTabDrag() {
  InvertDragLine();
  host_.ConfineCursor(Rect{});
  host_.CaptureMouse(false);
  int dx = drag.currentX - drag.startX;
  bool last = drag.tab == s_.Tabs().Count() - 1;
  s_.tabs_.MoveBy(drag.tab, dx, drag.shift, s_.TabCharWidth());
  drag.tab = -1;
  s_.draggedTab_ = -1;
  // The row width follows the last stop, so it is renewed when that stop was dragged or Shift was
  // held at the press.
  if (last || drag.shift) {
    s_.rowPixelWidth_ = s_.Tabs().LastX() + s_.scrollBarWidth_;
    if (dx != 0) s_.Layout();
  }
  host_.Notify(SWN_TABSCHANGED);
  host_.InvalidateAll();
}

void ScrollInput::LButtonUp(int, int) {
  if (drag.owner != &s_) return;
  if (drag.selecting) {
    host_.CaptureMouse(false);
    drag.selecting = false;
  }
  if (drag.tab >= 0) EndTabDrag();
  // Compares with the mark taken at the press, so this must come before the record is cleared.
  if (drag.pressed) s_.NotifyIfChanged(drag.mark);
  drag = MouseDrag();
}

void ScrollInput::LButtonDblClk(int, int y) {
  if (y < s_.RulerHeight())
    host_.ShowTabReport(s_.Tabs().Report());
  else if (RowAt(y) >= 0)
    host_.Notify(SWN_DBLCLK);
}

void ScrollInput::RButtonDown(int x, int y) {
  int mark = MarkAt(x, y);
  if (mark < 0) return;
  s_.rulerMenuTab_ = mark;
  host_.OpenRulerMenu(x, y, s_.Tabs().At(mark).alignment);
}

void ScrollInput::RulerCommand(int command) {
  int tab = s_.rulerMenuTab_;
  if (command < kRulerMenuLeft || command > kRulerMenuDecimal) return;
  if (tab < 0 || tab >= s_.Tabs().Count()) return;
  s_.tabs_.SetAlignment(tab, command - kRulerMenuLeft);
  host_.InvalidateAll();
  // Forgetting the stop makes a further command do nothing until a menu is opened again.
  s_.rulerMenuTab_ = -1;
  host_.Notify(SWN_TABSCHANGED);
}
