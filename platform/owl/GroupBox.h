// A group box: the frame and title around a group of controls.
#pragma once

#include "platform/owl/Control.h"

namespace owl {

class GroupBox : public Control {
 public:
  GroupBox(Window* parent, int id, const char* text, int x, int y, int w, int h);
  GroupBox(Window* parent, int resourceId);

  const char* GetClassName() const override { return "BUTTON"; }
};

}  // namespace owl
