// ControlDesc: the 111-byte descriptor of one form control, stored byte for
// byte in form designs.
//
//   0   2  type (kControlEdit ...)
//   2  65  fieldName: the view field shown; a push button's command number
//          as decimal text; empty for frames and scroll regions
//  67   4  flags; the high word is 0xFFFF exactly when 0x8000 is set
//  71   8  left, top, right, bottom (i16, dialog units; right or bottom 0
//          asks for the kind's default size)
//  79  32  title, at most 31 characters
#pragma once

#include <cstdint>
#include <string>

// Kinds of controls.
constexpr int16_t kControlEdit = 1;
constexpr int16_t kControlText = 2;
constexpr int16_t kControlScrollRegion = 4;
constexpr int16_t kControlCombo = 5;
constexpr int16_t kControlCheck = 6;
constexpr int16_t kControlFrame = 8;
constexpr int16_t kControlButton = 130;

// The control has a ControlStyle of its own.
constexpr uint32_t kControlOwnStyle = 0x8000;
// The control only shows its field.
constexpr uint32_t kControlDisplayOnly = 0x0100;
// The value is not checked through the view's table links.
constexpr uint32_t kControlNoLinkCheck = 0x1000;
// A new record keeps the value (new-record mode 1).
constexpr uint32_t kControlKeepValue = 0x4000;

class ControlDesc {
 public:
  static constexpr int kSize = 111;
  static constexpr int kFieldNameWidth = 65;
  static constexpr int kTitleWidth = 32;

  // The type set, everything else cleared.
  void Clear(int16_t kind);
  // Whether the design stores a ControlStyle behind the descriptor.
  bool HasOwnStyle() const { return (flags & kControlOwnStyle) != 0 || (flags >> 16) != 0; }
  // A push button's command: `fieldName` as decimal digits naming one of
  // the button commands (ButtonCommands.h); 0 for anything else.
  int CommandNumber() const;

  // Texts are cut to their widths less the terminator.
  // REQUIRES: `out` holds kSize bytes.
  void Encode(uint8_t* out) const;
  // Terminators of the texts are forced.
  // REQUIRES: `in` holds kSize bytes.
  void Decode(const uint8_t* in);

  int16_t type = 0;
  std::string fieldName;
  uint32_t flags = 0;
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;
  std::string title;
};
