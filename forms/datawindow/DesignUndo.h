// The design undo history as a form in design mode uses it: each design
// operation records its kind before it changes anything, and the Undo
// command (385) takes the newest step back. The form designer provides the
// history (formdesign/undo/UndoManager); the form gets one from its host
// when design mode starts and lets it go when design mode ends.
#pragma once

// The kinds of steps.
constexpr int kUndoNone = 0;  // the answer for an empty history; no step has it
constexpr int kUndoMove = 1;
constexpr int kUndoSize = 2;
constexpr int kUndoAlign = 3;
constexpr int kUndoNewControl = 4;  // argument: the new control's id
constexpr int kUndoDeleteControl = 5;
constexpr int kUndoEditControl = 6;
constexpr int kUndoTabOrder = 7;
constexpr int kUndoChangeFonts = 8;  // recorded before the fonts change
constexpr int kUndoChangeColors = 9;
constexpr int kUndoSizeForm = 10;

class DesignUndo {
 public:
  virtual ~DesignUndo() = default;

  // Lets every step go.
  virtual void Clear() = 0;
  // Saves what the kind is about to change as the newest step: the
  // controls saved (or 1); 0 made no step (nothing to save).
  virtual int Record(int kind, int argument) = 0;
  // Takes the newest step back and lets it go: nonzero when one was.
  virtual int Undo(int argument) = 0;
  // n > 0 lets the newest step go, n < 0 the oldest: 1 when one went.
  virtual int Drop(int n) = 0;
  // The newest step's kind, kUndoNone when the history is empty.
  virtual int NewestKind() const = 0;
  // The undo command's text: "Undo " and the newest kind's name; valid
  // until the next call.
  virtual const char* GetMenuText() = 0;
};
