// The commands a form's push button can give, in the order the Button
// Attributes dialog lists them, each with the title a new button takes.
// A button stores its command as decimal digits in its field name.
#pragma once

#include <string>

struct ButtonCommand {
  int id;
  const char* name;
  const char* title;
};

constexpr int kButtonCommandCount = 12;

// REQUIRES: 0 <= index < kButtonCommandCount.
const ButtonCommand& ButtonCommandAt(int index);
// The index of the command with that id, -1 when no button gives it.
int ButtonCommandIndex(int id);
// The command a stored field name names: only decimal digits, and only a
// command of the table; anything else is 0 (no command).
int ParseButtonCommand(const std::string& text);
