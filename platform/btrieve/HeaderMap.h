// The first page of a table file, mapped read-only, so that a position block
// can look at SQLite's change counter on every call without a system call.
//
// Another program may cut the file below that page; touching the mapping
// then raises SIGBUS. A handler of ours turns such a fault, inside Read32 on
// one of these mappings, into a failed read; any other SIGBUS goes on to the
// handler that was there before ours (the C library's default, the
// sanitizer's, Wine's).
#pragma once

#include <cstddef>
#include <cstdint>

namespace btr {

class HeaderMap {
 public:
  static constexpr size_t kSize = 4096;

  explicit HeaderMap(int fd);
  ~HeaderMap();
  HeaderMap(const HeaderMap&) = delete;
  HeaderMap& operator=(const HeaderMap&) = delete;

  // The big-endian 32-bit value at offset; false when the file is cut
  // short of it, or was never mapped.
  // REQUIRES: offset + 4 <= kSize.
  bool Read32(size_t offset, uint32_t* value) const;

 private:
  const volatile uint8_t* base_ = nullptr;
};

}  // namespace btr
