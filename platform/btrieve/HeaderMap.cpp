#include "platform/btrieve/HeaderMap.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace btr {

namespace {

uint32_t DecodeBigEndian32(const void* src) {
  const auto* b = static_cast<const uint8_t*>(src);
  return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

// The read in progress on this thread: its mapping and the flag to set when
// it faults. Static TLS: the handler may run on a thread that never read a
// header, and must not allocate there.
[[gnu::tls_model("initial-exec")]] thread_local const volatile uint8_t* tlsBegin = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local volatile sig_atomic_t* tlsCut = nullptr;

struct sigaction previousHandler;

void OnBusError(int signal, siginfo_t* info, void* context) {
  const volatile uint8_t* at = static_cast<const volatile uint8_t*>(info->si_addr);
  if (tlsCut != nullptr && at >= tlsBegin && at < tlsBegin + HeaderMap::kSize) {
    // The raw system call: a sanitizer's wrapper of mmap is not for a
    // signal handler. A failure leaves the fault to come back, and kill.
    void* page = const_cast<uint8_t*>(tlsBegin);
    if (syscall(SYS_mmap, page, HeaderMap::kSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1,
                0) == reinterpret_cast<long>(page)) {
      *tlsCut = 1;
      return;
    }
  }
  if (previousHandler.sa_flags & SA_SIGINFO) {
    previousHandler.sa_sigaction(signal, info, context);
  } else if (previousHandler.sa_handler != SIG_DFL && previousHandler.sa_handler != SIG_IGN) {
    previousHandler.sa_handler(signal);
  } else {
    // As if ours had never been there.
    sigaction(SIGBUS, &previousHandler, nullptr);
    raise(SIGBUS);
  }
}

void InstallHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previousHandler);
  });
}

}  // namespace

HeaderMap::HeaderMap(int fd) : fd_(fd) {
  InstallHandler();
  void* map = mmap(nullptr, kSize, PROT_READ, MAP_SHARED, fd, 0);
  if (map != MAP_FAILED) base_ = static_cast<const volatile uint8_t*>(map);
}

HeaderMap::~HeaderMap() {
  if (base_ != nullptr) munmap(const_cast<uint8_t*>(base_), kSize);
}

bool HeaderMap::Remap() {
  void* page = const_cast<uint8_t*>(base_);
  if (mmap(page, kSize, PROT_READ, MAP_SHARED | MAP_FIXED, fd_, 0) != page) {
    // A failed fixed mapping may leave the range empty: zeros again, or
    // never read it again.
    if (mmap(page, kSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != page) base_ = nullptr;
    return false;
  }
  cut_ = 0;
  return true;
}

bool HeaderMap::Read32(size_t offset, uint32_t* value) {
  if (base_ == nullptr) return false;
  // Cut short under an earlier read: the file may have grown back.
  if (cut_ && !Remap()) return false;
  tlsBegin = base_;
  tlsCut = &cut_;
  // The fences keep the read between setting and clearing the flag; one
  // load, so that a fault comes once.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  uint32_t word = *reinterpret_cast<const volatile uint32_t*>(base_ + offset);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  tlsCut = nullptr;
  *value = DecodeBigEndian32(&word);
  return !cut_;
}

}  // namespace btr
