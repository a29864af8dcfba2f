// A radio button control: a check box that the dialog manager keeps
// exclusive within its group.
#pragma once

#include "platform/owl/CheckBox.h"

namespace owl {

class RadioButton : public CheckBox {
 public:
  RadioButton(Window* parent, int id, const char* text, int x, int y, int w, int h);
  RadioButton(Window* parent, int resourceId);
};

}  // namespace owl
