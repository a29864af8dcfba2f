/*
 * Copies bytes between callers and one buffer, at a single position that reading and writing
 * share.
 */
#include "base/MemoryStream.h"

#include <cstring>

MemoryStream::MemoryStream(size_t capacity) : buffer_(capacity, 0) {}

MemoryStream::MemoryStream(const void* data, size_t length)
    : buffer_(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + length),
      length_(length) {}

bool MemoryStream::DoRead(void* out, size_t n) {
  // position_ never passes length_, so the subtraction cannot wrap; a read that is too long copies
  // nothing.
  if (n > length_ - position_) return Fail(kStreamEnd);
  std::memcpy(out, buffer_.data() + position_, n);
  position_ += n;
  return true;
}

bool MemoryStream::DoWrite(const void* data, size_t n) {
  if (n > buffer_.size() - position_) return Fail(kStreamFull);
  std::memcpy(buffer_.data() + position_, data, n);
  position_ += n;
  // Overwriting earlier bytes leaves the length alone.
  if (position_ > length_) length_ = position_;
  return true;
}
