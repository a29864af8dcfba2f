// The call into the help engine, so that the help manager needs no window
// code; the program's implementation is WinHelpCaller.
#pragma once

#include <cstdint>

#include "services/windows/WindowRef.h"

// Help commands, numbered as the help engine numbers them.
constexpr unsigned kHelpContext = 0x0001;
constexpr unsigned kHelpQuit = 0x0002;
constexpr unsigned kHelpIndex = 0x0003;
constexpr unsigned kHelpHelpOnHelp = 0x0004;
constexpr unsigned kHelpPartialKey = 0x0105;

class HelpCaller {
 public:
  virtual ~HelpCaller() = default;
  // Asks the help engine to run `command` on the help file for the window.
  virtual bool Call(WindowRef window, const char* helpFile, unsigned command, std::uintptr_t data) = 0;
};
