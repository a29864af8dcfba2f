// A font description as forms, controls, reports and styles store it in their
// designs: face, size in points, style flags and colour.
//
// Stored form, 40 bytes, little-endian:
//   offset  size  content
//   0       32    face name, NUL-terminated (a full 32 bytes without NUL is
//                 kept as it is)
//   32      2     points, signed
//   34      2     flags (kFontBold ...)
//   36      4     colour, a Windows colour value
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr uint16_t kFontBold = 0x0001;
constexpr uint16_t kFontItalic = 0x0002;
constexpr uint16_t kFontUnderline = 0x0004;
constexpr uint16_t kFontStrikeout = 0x0008;
constexpr uint16_t kFontColorSet = 0x1000;

class FontSpec {
 public:
  static constexpr size_t kStoredSize = 40;
  static constexpr size_t kFaceSize = 32;
  static const char kDefaultFace[];

  FontSpec() { Reset(); }

  // Back to "MS Sans Serif", 8 points, no flags, colour 0.
  void Reset();
  void Assign(const FontSpec& other) { *this = other; }
  // Same face (compared with case), points, flags and colour.
  bool IsEqual(const FontSpec& other) const;
  // "%d pt %s %s %s": points, face, "Bold" or "", "Italic" or "". The text is
  // shared by every FontSpec and overwritten by the next call.
  const char* Describe() const;

  // Writes the stored form into out[0..39].
  void Encode(uint8_t* out) const;
  // Reads the stored form; false (and nothing changed) when fewer than 40
  // bytes are given.
  bool Decode(const uint8_t* data, size_t size);

  std::string face;
  int16_t points;
  uint16_t flags;
  uint32_t color;
};
