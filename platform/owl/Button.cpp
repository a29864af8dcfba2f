/*
 * Builds push buttons: the full constructor adds the default or plain push style, the resource one
 * adds no style.
 */
#include "platform/owl/Button.h"

namespace owl {

Button::Button(Window* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault)
    : Control(parent, id, text, x, y, w, h) {
  attr.style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

Button::Button(Window* parent, int resourceId) : Control(parent, resourceId) {}

}  // namespace owl
