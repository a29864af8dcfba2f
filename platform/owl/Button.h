// A push button control.
#pragma once

#include "platform/owl/Control.h"

namespace owl {

class Button : public Control {
 public:
  Button(Window* parent, int id, const char* text, int x, int y, int w, int h, bool isDefault = false);
  Button(Window* parent, int resourceId);

  const char* GetClassName() const override { return "BUTTON"; }

  // BM_SETSTYLE: makes the button a default push button or a plain one.
  void SetStyle(UINT style, bool redraw) { Send(BM_SETSTYLE, style, redraw ? TRUE : FALSE); }
  // Presses the button as a click would.
  void Click() { Send(BM_CLICK); }
};

}  // namespace owl
