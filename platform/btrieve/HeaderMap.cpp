#include "platform/btrieve/HeaderMap.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

namespace btr {

namespace header_map {
__thread const volatile uint8_t* tlsBegin = nullptr;
__thread volatile sig_atomic_t* tlsCut = nullptr;
}  // namespace header_map

namespace {

using header_map::tlsBegin;
using header_map::tlsCut;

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

}  // namespace btr
