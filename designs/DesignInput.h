// DesignInput: where a design's readers take their bytes from: a memory
// stream over the whole stored value or file, so that every count and
// length can be weighed against the bytes left before anything is made
// for it, together with the design version the readers follow and the
// depth of the bodies being read (a list's edit form holds lists that may
// hold edit forms: the depth keeps a damaged design from nesting without
// end).
#pragma once

#include <cstddef>
#include <cstdint>

class MemoryStream;

class DesignInput {
 public:
  // Bodies nest at most this deep (a top-level body is depth 1): deeper
  // than any design that fits the record limit.
  static constexpr int kMaxDepth = 64;

  DesignInput(MemoryStream& stream, int version) : stream_(stream), version_(version) {}
  DesignInput(const DesignInput&) = delete;
  DesignInput& operator=(const DesignInput&) = delete;

  MemoryStream& Stream() { return stream_; }
  int Version() const { return version_; }
  size_t Left() const;
  // Whether `count` items of `size` bytes each can still follow; false for
  // a negative count.
  bool Fits(int count, size_t size) const;
  // Reads n bytes; false when fewer are left.
  bool Read(void* out, size_t n);
  // Passes over n bytes; false when fewer are left.
  bool Skip(size_t n);
  bool ReadWord(int16_t& value);
  // A count word: false when negative or when `count` items of at least
  // `size` bytes each cannot follow.
  bool ReadCount(int16_t& count, size_t size);

  // Enter before reading a nested body and Leave after it; Enter answers
  // false when the body would nest too deep.
  bool Enter();
  void Leave() { --depth_; }

 private:
  MemoryStream& stream_;
  const int version_;
  int depth_ = 0;
};
