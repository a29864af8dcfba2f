/*
 * Holds a font description and converts it to and from a fixed 40-byte record. Encode and Decode
 * must agree on every offset, or stored fonts would not read back.
 */
#include "services/fonts/FontSpec.h"

#include <cstdio>
#include <cstring>

#include "base/Coding.h"

const char FontSpec::kDefaultFace[] = "MS Sans Serif";

void FontSpec::Reset() {
  face = kDefaultFace;
  points = 8;
  flags = 0;
  color = 0;
}

bool FontSpec::IsEqual(const FontSpec& other) const {
  return face == other.face && points == other.points && flags == other.flags && color == other.color;
}

const char* FontSpec::Describe() const {
  static std::string text;
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%d pt %s %s %s", points, face.c_str(),
                (flags & kFontBold) ? "Bold" : "", (flags & kFontItalic) ? "Italic" : "");
  text = buffer;
  return text.c_str();
}

void FontSpec::Encode(uint8_t* out) const {
  // Zeroing first pads a short face with NULs; a face over 32 bytes is cut.
  std::memset(out, 0, kFaceSize);
  std::memcpy(out, face.data(), face.size() < kFaceSize ? face.size() : kFaceSize);
  EncodeFixed16(out + 32, static_cast<uint16_t>(points));
  EncodeFixed16(out + 34, flags);
  EncodeFixed32(out + 36, color);
}

bool FontSpec::Decode(const uint8_t* data, size_t size) {
  if (!data || size < kStoredSize) return false;
  const char* text = reinterpret_cast<const char*>(data);
  // The length is bounded because a face that fills the field has no NUL to stop at.
  face.assign(text, strnlen(text, kFaceSize));
  points = DecodeSigned16(data + 32);
  flags = DecodeFixed16(data + 34);
  color = DecodeFixed32(data + 36);
  return true;
}
