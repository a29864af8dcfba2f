/*
 * Upper-cases single-byte text through a fixed mapping that ignores the C locale; the string
 * version and the comparison both rest on the character version.
 */
#include "base/AnsiCase.h"

char ToUpperAnsi(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Latin-1 letters à..þ except ÷, and the four of 0x80..0x9F.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  // Subtracting 32 would be wrong for these: 0xFF would become 0xDF, which is ß.
  switch (u) {
    case 0x9A:
      return static_cast<char>(0x8A);  // š
    case 0x9C:
      return static_cast<char>(0x8C);  // œ
    case 0x9E:
      return static_cast<char>(0x8E);  // ž
    case 0xFF:
      return static_cast<char>(0x9F);  // ÿ
  }
  return c;
}

std::string ToUpperAnsi(const std::string& text) {
  std::string upper(text);
  for (char& c : upper) c = ToUpperAnsi(c);
  return upper;
}

bool AnsiEqualNoCase(const std::string& a, const std::string& b) {
  // Upper-casing maps one byte to one byte, so texts of different lengths cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ToUpperAnsi(a[i]) != ToUpperAnsi(b[i])) return false;
  return true;
}
