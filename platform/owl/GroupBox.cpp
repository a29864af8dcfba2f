/*
 * Makes a group box from the button class, without a tab stop when it is created by coordinates.
 */
#include "platform/owl/GroupBox.h"

namespace owl {

GroupBox::GroupBox(Window* parent, int id, const char* text, int x, int y, int w, int h)
    : Control(parent, id, text, x, y, w, h) {
  attr.style = (attr.style & ~WS_TABSTOP) | BS_GROUPBOX;
}

GroupBox::GroupBox(Window* parent, int resourceId) : Control(parent, resourceId) {}

}  // namespace owl
