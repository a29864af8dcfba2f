// The help engine of Windows.
#pragma once

#include "services/help/HelpCaller.h"

class WinHelpCaller : public HelpCaller {
 public:
  bool Call(WindowRef window, const char* helpFile, unsigned command, std::uintptr_t data) override;
};
