// ControlStyle: the 82-byte style of a control with its own font or
// colours, stored behind its ControlDesc when the descriptor says so.
//
//   0  40  font (FontSpec; its colour is the text colour)
//  40   4  backColor
//  44   2  ownFont       46  2  ownTextColor       48  2  ownBackColor
//  50   2  reserved      52 30  reserved text
// The reserved bytes are carried unchanged.
#pragma once

#include <cstdint>

#include "services/fonts/FontSpec.h"

class ControlStyle {
 public:
  static constexpr int kSize = 82;
  static constexpr int kReservedTextSize = 30;

  // The default font; everything from offset 40 on zero.
  void Clear() { *this = ControlStyle(); }

  // REQUIRES: `out` holds kSize bytes.
  void Encode(uint8_t* out) const;
  // The face's terminator is forced.
  // REQUIRES: `in` holds kSize bytes.
  void Decode(const uint8_t* in);

  FontSpec font;
  uint32_t backColor = 0;
  int16_t ownFont = 0;
  int16_t ownTextColor = 0;
  int16_t ownBackColor = 0;
  uint16_t reserved = 0;
  uint8_t reservedText[kReservedTextSize] = {};
};
