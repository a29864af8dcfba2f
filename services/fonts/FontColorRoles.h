// What callers hand to the Fonts and Colors dialogs of the form designer,
// which sits above every caller: fonts and colours the caller owns, each
// named for the dialog. The dialogs write through the pointers on OK only.
#pragma once

#include <cstdint>

class FontSpec;

// A font the Fonts dialog edits.
struct FontRole {
  FontSpec* spec = nullptr;
  const char* name = "";
  // In and out: the role takes the default role's font.
  int16_t useDefault = 0;
  // In: this is the default role that others may follow.
  int16_t isDefault = 0;
};

// A colour the Colors dialog or a colour combo edits: a chosen colour is
// written with `set` 1, "Default" writes the default colour with 0. `solid`
// 1 draws the swatches in the nearest colour the display shows undithered.
struct ColorRole {
  int16_t* set = nullptr;
  uint32_t* color = nullptr;
  uint32_t defaultColor = 0;
  const char* name = "";
  int16_t solid = 0;
};
