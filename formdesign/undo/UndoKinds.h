// The kinds of steps the design undo history holds, and their names as the
// undo command's menu text shows them ("Undo Move").
#pragma once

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

// The kind's name; "" for kUndoNone and for numbers that are no kind.
const char* UndoKindName(int kind);
