/*
 * Records each box's text and answers kAnswerOk without opening a window.
 */
#include "tests/designs/RecordingMessages.h"

RecordingMessages::RecordingMessages() = default;

int RecordingMessages::Boxes::Show(WindowRef, const char* text, const char*, unsigned) {
  shown.push_back(text);
  return kAnswerOk;
}
