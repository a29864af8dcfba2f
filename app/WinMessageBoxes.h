// Message boxes and warning sounds of Windows.
#pragma once

#include "app/MessageBoxes.h"

class WinMessageBoxes : public MessageBoxes {
 public:
  int Show(WindowRef owner, const char* text, const char* caption, unsigned style) override;
  void Beep(unsigned type) override;
};
