/*
 * Packs the id, description and type of a _FORMS record into its fixed fields and unpacks them
 * again.
 */
#include "designs/FormsEntry.h"

#include <cstring>

#include "base/Coding.h"

namespace {

constexpr size_t kIdAt = 0;
constexpr size_t kIdSize = 8;
constexpr size_t kDescriptionAt = 8;
constexpr size_t kDescriptionSize = 32;
constexpr size_t kTypeAt = 40;

void PutPadded(uint8_t* out, size_t width, const std::string& text) {
  // Clears the whole field first, so a shorter text leaves no tail of the previous one when a
  // record is updated.
  std::memset(out, 0, width);
  std::memcpy(out, text.data(), text.size() < width ? text.size() : width);
}

std::string Padded(const uint8_t* in, size_t width) {
  const char* text = reinterpret_cast<const char*>(in);
  // A text that fills its field has no terminator, so the search for one stops at the width.
  return std::string(text, strnlen(text, width));
}

}  // namespace

void FormsEntry::Encode(uint8_t* out) const {
  PutPadded(out + kIdAt, kIdSize, id);
  PutPadded(out + kDescriptionAt, kDescriptionSize, description);
  EncodeFixed16(out + kTypeAt, static_cast<uint16_t>(type));
}

void FormsEntry::Decode(const uint8_t* in) {
  id = Padded(in + kIdAt, kIdSize);
  description = Padded(in + kDescriptionAt, kDescriptionSize);
  type = DecodeSigned16(in + kTypeAt);
}
