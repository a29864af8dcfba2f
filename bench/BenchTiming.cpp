/*
 * Supplies the benchmarks' time readings, load figures and transaction calls.
 */
#include "bench/BenchTiming.h"

#include <time.h>

#include <fstream>

#include "platform/btrieve/BtrCall.h"

double Millis(BenchClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuMillis() {
  timespec t{};
  // Seconds and nanoseconds both become milliseconds: 2 s and 500,000,000 ns give 2500.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

int16_t BenchTransaction(uint16_t op) {
  // The call passes no block, data or key, only a zero length.
  uint16_t none = 0;
  return BtrCall(op, nullptr, nullptr, &none, nullptr, 0);
}
