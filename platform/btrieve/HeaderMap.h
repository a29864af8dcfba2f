// The first page of a table file, mapped read-only, so that a position block
// can look at SQLite's change counter on every call without a system call.
//
// Another program may cut the file below that page; touching the mapping
// then raises SIGBUS. A handler of ours turns such a fault, inside Read32 on
// one of these mappings, into a failed read: it puts a page of zeros in the
// file's place, so that the read goes on, and marks the map cut (the next
// read maps the file again). Any other SIGBUS goes on to the handler that
// was there before ours (the C library's default, the sanitizer's, Wine's).
// A read so costs no saved context, only when the file was cut a system
// call.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>

namespace btr {

class HeaderMap {
 public:
  static constexpr size_t kSize = 4096;

  // REQUIRES: fd stays open while the map lives.
  explicit HeaderMap(int fd);
  ~HeaderMap();
  HeaderMap(const HeaderMap&) = delete;
  HeaderMap& operator=(const HeaderMap&) = delete;

  // The big-endian 32-bit value at offset; false when the file is cut
  // short of it, or was never mapped.
  // REQUIRES: offset is a multiple of 4, offset + 4 <= kSize.
  bool Read32(size_t offset, uint32_t* value);

 private:
  // Maps the file again after a cut: false when that fails.
  [[gnu::noinline]] bool Remap();

  int fd_;
  const volatile uint8_t* base_ = nullptr;
  volatile sig_atomic_t cut_ = 0;  // set by the handler
};

}  // namespace btr
