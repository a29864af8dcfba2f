/*
 * Routes message boxes to a stored answerer when there is one, and otherwise to MessageBoxA.
 */
#include "platform/owl/MessageBoxSeam.h"

namespace owl {

namespace {

MessageBoxAnswerer& Answerer() {
  static MessageBoxAnswerer answerer;
  return answerer;
}

}  // namespace

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  // An empty std::function tests false, so the real box is the default.
  if (Answerer()) return Answerer()(owner, text, caption, type);
  return MessageBoxA(owner, text, caption, type);
}

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) { Answerer() = std::move(answerer); }

}  // namespace owl
