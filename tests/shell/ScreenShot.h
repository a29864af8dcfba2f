// Pictures of the screen kept beside the window tests, for a person to
// look at.
#pragma once

#include <string>

// Writes the whole screen, as the X server holds it after Wine's drawing
// is flushed, to `name` in the test build's directory; nothing without a
// display or a directory.
void KeepScreen(const std::string& name);
