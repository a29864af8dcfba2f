// What the benchmarks time a side by: the processor time of the thread (on
// a machine that other work loads, the clock mostly tells how long a side
// waited for a processor) beside the clock, and the load average they print.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

using BenchClock = std::chrono::steady_clock;

double Millis(BenchClock::duration d);
// The processor time this thread has used, user and system, in ms.
double CpuMillis();

// A side's time in ms, by the clock and by the processor.
struct Times {
  double wall = 0;
  double cpu = 0;
};

class Stopwatch {
 public:
  Times Read() const { return {Millis(BenchClock::now() - wall_), CpuMillis() - cpu_}; }

 private:
  BenchClock::time_point wall_ = BenchClock::now();
  double cpu_ = CpuMillis();
};

// The three figures of /proc/loadavg.
std::string LoadAverage();

// Begin, End or Abort of the record manager's transaction: its status.
int16_t BenchTransaction(uint16_t op);
