// The base of the control objects: a child window of a system control
// class, made by the object or, for a control of a dialog resource, attached
// to the existing window of its id when the parent is set up. Owner-draw
// messages that reach the parent for the control come here.
#pragma once

#include <windows.h>

#include "platform/owl/Window.h"

namespace owl {

class Control : public Window {
 public:
  // A new control window at the given place in the parent's client area.
  Control(Window* parent, int id, const char* title, int x, int y, int w, int h);
  // The control of the parent's dialog resource with that id.
  Control(Window* parent, int resourceId);

  int Id() const { return attr.id; }

  // Calls ODADrawEntire, ODAFocus or ODASelect by the item action.
  void DrawItem(DRAWITEMSTRUCT& item) override;
  virtual void ODADrawEntire(DRAWITEMSTRUCT& item);
  virtual void ODAFocus(DRAWITEMSTRUCT& item);
  virtual void ODASelect(DRAWITEMSTRUCT& item);
};

}  // namespace owl
