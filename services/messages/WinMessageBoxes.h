// Message boxes and warning sounds of Windows; the boxes go through the
// class library's seam, so tests of whole windows can answer them.
#pragma once

#include "services/messages/MessageBoxes.h"

class WinMessageBoxes : public MessageBoxes {
 public:
  int Show(WindowRef owner, const char* text, const char* caption, unsigned style) override;
  void Beep(unsigned type) override;
};
