/*
 * Maps a step kind to the word for the undo menu, using the kind itself as the table index, so the
 * names must stay in the numeric order of the constants.
 */
#include "formdesign/undo/UndoKinds.h"

const char* UndoKindName(int kind) {
  static const char* const kNames[] = {"",
                                       "Move",
                                       "Size",
                                       "Align",
                                       "New Control",
                                       "Delete Control",
                                       "Edit Control",
                                       "Tab Order",
                                       "Change Fonts",
                                       "Change Colors",
                                       "Size Form"};
  // Keeps the index inside the table at both ends; kUndoSizeForm has to remain the highest kind.
  if (kind < kUndoNone || kind > kUndoSizeForm) return "";
  return kNames[kind];
}
