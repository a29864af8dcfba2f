#include "platform/btrieve/HeaderMap.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>

#include <atomic>
#include <mutex>

namespace btr {

namespace {

// The read in progress on this thread: where to go back to when it faults.
// Static TLS: the handler may run on a thread that never read a header, and
// must not allocate there.
[[gnu::tls_model("initial-exec")]] thread_local sigjmp_buf* tlsJump = nullptr;
[[gnu::tls_model("initial-exec")]] thread_local const volatile uint8_t* tlsBegin = nullptr;

struct sigaction previousHandler;

void OnBusError(int signal, siginfo_t* info, void* context) {
  const volatile uint8_t* at = static_cast<const volatile uint8_t*>(info->si_addr);
  if (tlsJump != nullptr && at >= tlsBegin && at < tlsBegin + HeaderMap::kSize) siglongjmp(*tlsJump, 1);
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
    // SA_NODEFER: the jump back leaves SIGBUS unblocked without restoring
    // the signal mask, which would cost a system call on every read.
    action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &previousHandler);
  });
}

}  // namespace

HeaderMap::HeaderMap(int fd) {
  InstallHandler();
  void* map = mmap(nullptr, kSize, PROT_READ, MAP_SHARED, fd, 0);
  if (map != MAP_FAILED) base_ = static_cast<const volatile uint8_t*>(map);
}

HeaderMap::~HeaderMap() {
  if (base_ != nullptr) munmap(const_cast<uint8_t*>(base_), kSize);
}

bool HeaderMap::Read32(size_t offset, uint32_t* value) const {
  if (base_ == nullptr) return false;
  sigjmp_buf jump;
  if (sigsetjmp(jump, 0) != 0) {
    tlsJump = nullptr;
    return false;
  }
  tlsBegin = base_;
  tlsJump = &jump;
  // The fences keep the reads between setting and clearing the jump.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const volatile uint8_t* p = base_ + offset;
  *value = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
  std::atomic_signal_fence(std::memory_order_seq_cst);
  tlsJump = nullptr;
  return true;
}

}  // namespace btr
