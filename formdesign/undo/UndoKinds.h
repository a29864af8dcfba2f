// The names of the kinds of design undo steps (forms/datawindow/DesignUndo.h),
// as the undo command's menu text shows them ("Undo Move").
#pragma once

#include "forms/datawindow/DesignUndo.h"

// The kind's name; "" for kUndoNone and for numbers that are no kind.
const char* UndoKindName(int kind);
