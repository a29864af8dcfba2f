/*
 * Swaps the check box's automatic style for the radio one, dropping WS_GROUP so that a button
 * starts no new group.
 */
#include "platform/owl/RadioButton.h"

namespace owl {

RadioButton::RadioButton(Window* parent, int id, const char* text, int x, int y, int w, int h)
    : CheckBox(parent, id, text, x, y, w, h) {
  attr.style = (attr.style & ~(BS_AUTOCHECKBOX | WS_GROUP)) | BS_AUTORADIOBUTTON;
}

RadioButton::RadioButton(Window* parent, int resourceId) : CheckBox(parent, resourceId) {}

}  // namespace owl
