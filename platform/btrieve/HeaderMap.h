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

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>

namespace btr {

namespace header_map {
// The read in progress on this thread: its mapping and the flag to set when
// it faults. Static TLS: the handler may run on a thread that never read a
// header, and must not allocate there. __thread, which allows no dynamic
// initialisation, so that a read in another file calls no TLS wrapper.
[[gnu::tls_model("initial-exec")]] extern __thread const volatile uint8_t* tlsBegin;
[[gnu::tls_model("initial-exec")]] extern __thread volatile sig_atomic_t* tlsCut;
}  // namespace header_map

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
  // Inline: a scan reads the change counter on every call.
  bool Read32(size_t offset, uint32_t* value) {
    if (base_ == nullptr) return false;
    // Cut short under an earlier read: the file may have grown back.
    if (cut_ && !Remap()) return false;
    header_map::tlsBegin = base_;
    header_map::tlsCut = &cut_;
    // The fences keep the read between setting and clearing the flag; one
    // load, so that a fault comes once.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    const uint32_t word = *reinterpret_cast<const volatile uint32_t*>(base_ + offset);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    header_map::tlsCut = nullptr;
    const auto* b = reinterpret_cast<const uint8_t*>(&word);
    *value = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
    return !cut_;
  }

 private:
  // Maps the file again after a cut: false when that fails.
  [[gnu::noinline]] bool Remap();

  int fd_;
  const volatile uint8_t* base_ = nullptr;
  volatile sig_atomic_t cut_ = 0;  // set by the handler
};

}  // namespace btr
