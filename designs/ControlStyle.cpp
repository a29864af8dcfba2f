/*
 * Converts a control's own style to and from its fixed 82-byte form, using one set of offsets for
 * both directions.
 */
#include "designs/ControlStyle.h"

#include <cstring>

#include "designs/StoredFont.h"
#include "base/Coding.h"

namespace {

// The offsets leave no gap: the 40-byte font ends where backColor begins, and 52 + 30 = 82. Encode
// therefore clears nothing beforehand; a new field must keep every byte covered.
constexpr int kFontAt = 0;
constexpr int kBackColorAt = 40;
constexpr int kOwnFontAt = 44;
constexpr int kOwnTextColorAt = 46;
constexpr int kOwnBackColorAt = 48;
constexpr int kReservedAt = 50;
constexpr int kReservedTextAt = 52;

}  // namespace

void ControlStyle::Encode(uint8_t* out) const {
  EncodeFontSpec(font, out + kFontAt);
  EncodeFixed32(out + kBackColorAt, backColor);
  EncodeFixed16(out + kOwnFontAt, static_cast<uint16_t>(ownFont));
  EncodeFixed16(out + kOwnTextColorAt, static_cast<uint16_t>(ownTextColor));
  EncodeFixed16(out + kOwnBackColorAt, static_cast<uint16_t>(ownBackColor));
  EncodeFixed16(out + kReservedAt, reserved);
  // Copied as raw bytes, not as text, so that bytes behind a NUL survive reading and writing.
  std::memcpy(out + kReservedTextAt, reservedText, kReservedTextSize);
}

void ControlStyle::Decode(const uint8_t* in) {
  DecodeFontSpec(in + kFontAt, font);
  backColor = DecodeFixed32(in + kBackColorAt);
  ownFont = DecodeSigned16(in + kOwnFontAt);
  ownTextColor = DecodeSigned16(in + kOwnTextColorAt);
  ownBackColor = DecodeSigned16(in + kOwnBackColorAt);
  reserved = DecodeFixed16(in + kReservedAt);
  std::memcpy(reservedText, in + kReservedTextAt, kReservedTextSize);
}
