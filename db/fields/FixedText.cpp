/*
 * Moves text in and out of NUL-padded record fields and compares texts with ASCII case folded.
 */
#include "db/fields/FixedText.h"

#include <cstring>

std::string FixedText(const uint8_t* field, size_t width) {
  const char* text = reinterpret_cast<const char*>(field);
  // A field filled to its width has no NUL; all `width` bytes are then the text.
  const void* end = std::memchr(text, 0, width);
  return std::string(text, end ? static_cast<const char*>(end) - text : width);
}

void PutFixedText(uint8_t* field, size_t width, const char* text) {
  std::memset(field, 0, width);
  if (text == nullptr || width == 0) return;
  // Width 9 copies at most 8 characters, leaving the last zero.
  size_t n = strnlen(text, width - 1);
  std::memcpy(field, text, n);
}

bool IsTerminated(const uint8_t* field, size_t width) { return std::memchr(field, 0, width) != nullptr; }

int CompareNoCase(const char* a, const char* b, size_t n) {
  if (a == nullptr) a = "";
  if (b == nullptr) b = "";
  for (size_t i = 0; i < n; ++i) {
    unsigned char ca = FoldCase(static_cast<unsigned char>(a[i]));
    unsigned char cb = FoldCase(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both texts end here, as ca equals cb.
    if (ca == 0) return 0;
  }
  return 0;
}
