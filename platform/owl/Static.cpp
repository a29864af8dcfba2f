/*
 * Shows left-aligned text that is no tab stop and copies it to or from a string slot; transfers do
 * nothing until both slot and window exist.
 */
#include "platform/owl/Static.h"

namespace owl {

Static::Static(Window* parent, int id, const char* text, int x, int y, int w, int h)
    : Control(parent, id, text, x, y, w, h) {
  attr.style = (attr.style & ~WS_TABSTOP) | SS_LEFT;
}

Static::Static(Window* parent, int resourceId) : Control(parent, resourceId) {}

void Static::Transfer(TransferDirection direction) {
  if (!slot_ || !Handle()) return;
  if (direction == TransferDirection::kSetData)
    SetText(slot_->c_str());
  else
    *slot_ = GetText();
}

}  // namespace owl
