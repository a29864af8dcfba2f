/*
 * Gives a control its creation attributes and splits owner-draw requests by item action into three
 * virtual hooks, which do nothing until a derived class overrides them.
 */
#include "platform/owl/Control.h"

namespace owl {

Control::Control(Window* parent, int id, const char* title, int x, int y, int w, int h)
    : Window(parent, title) {
  // Assigned, not added to: a derived constructor that wants other bits must change the style in
  // its own body.
  attr.style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
  attr.id = id;
  attr.x = x;
  attr.y = y;
  attr.w = w;
  attr.h = h;
}

Control::Control(Window* parent, int resourceId) : Window(parent, nullptr) { SetFromResource(resourceId); }

void Control::DrawItem(DRAWITEMSTRUCT& item) {
  switch (item.itemAction) {
    case ODA_DRAWENTIRE:
      ODADrawEntire(item);
      break;
    case ODA_FOCUS:
      ODAFocus(item);
      break;
    case ODA_SELECT:
      ODASelect(item);
      break;
  }
}

void Control::ODADrawEntire(DRAWITEMSTRUCT&) {}

void Control::ODAFocus(DRAWITEMSTRUCT&) {}

void Control::ODASelect(DRAWITEMSTRUCT&) {}

}  // namespace owl
