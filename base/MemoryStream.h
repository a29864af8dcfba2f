// A persistent stream over a fixed-size memory buffer: designs and reports
// are written into one of at most 15000 bytes and the written length becomes
// the stored value's length; a stored value is read back through one that
// holds a copy of it. The buffer never grows: a write that does not fit fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/PStream.h"

class MemoryStream : public PStream {
 public:
  // An empty stream for writing into a zeroed buffer of `capacity` bytes.
  explicit MemoryStream(size_t capacity);
  // A stream for reading a copy of `length` bytes; its buffer is exactly
  // that long.
  MemoryStream(const void* data, size_t length);

  uint32_t Tell() const override { return static_cast<uint32_t>(position_); }

  // The bytes held: everything written, or the data the stream was made from.
  const uint8_t* Data() const { return buffer_.data(); }
  size_t Length() const { return length_; }
  size_t Capacity() const { return buffer_.size(); }

 protected:
  bool DoRead(void* out, size_t n) override;
  bool DoWrite(const void* data, size_t n) override;

 private:
  std::vector<uint8_t> buffer_;
  size_t length_ = 0;
  size_t position_ = 0;
};
