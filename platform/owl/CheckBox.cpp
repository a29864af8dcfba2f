/*
 * Builds check boxes and copies their state to or from an int that the caller lends through
 * SetTransfer.
 */
#include "platform/owl/CheckBox.h"

namespace owl {

CheckBox::CheckBox(Window* parent, int id, const char* text, int x, int y, int w, int h)
    : Button(parent, id, text, x, y, w, h) {
  // Button types are numbers in the low style bits, so the push type is cleared before the check
  // type goes in.
  attr.style = (attr.style & ~BS_DEFPUSHBUTTON) | BS_AUTOCHECKBOX;
}

CheckBox::CheckBox(Window* parent, int resourceId) : Button(parent, resourceId) {}

void CheckBox::Transfer(TransferDirection direction) {
  if (!slot_ || !Handle()) return;
  if (direction == TransferDirection::kSetData)
    SetCheck(*slot_);
  else
    *slot_ = GetCheck();
}

}  // namespace owl
