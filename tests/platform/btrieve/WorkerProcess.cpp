/*
 * Runs a program as a child process and talks to it in lines over two pipes, one to its standard
 * input and one from its standard output. Post writes a command, ReadLine collects the answer, and
 * Send does both in turn. Output read beyond the first newline waits in pending_ for the next
 * ReadLine, so replies come back in the order they were printed. The destructor ends the child by
 * closing its input first.
 */
#include "tests/platform/btrieve/WorkerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace btrtest {

WorkerProcess::WorkerProcess(const std::string& path, const std::string& command) {
  signal(SIGPIPE, SIG_IGN);  // a dead worker must not take the test with it
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    // A copy of the write end left open here would keep the child from ever seeing the end of its
    // own input.
    close(in[1]);
    close(out[0]);
    close(out[1]);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails; _exit skips the exit handlers and buffers inherited from the
    // test.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  if (!command.empty()) {
    const std::string line = command + "\n";
    (void)!write(toChild_, line.data(), line.size());
  }
}

WorkerProcess::~WorkerProcess() {
  if (toChild_ >= 0) close(toChild_);
  if (pid_ > 0) {
    // Closing its input ends the worker; a stuck one is killed.
    for (int i = 0; i < 200; ++i) {
      // WNOHANG makes this a poll: 200 rounds of 10 ms give the worker about two seconds.
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (pid_ > 0) Kill();
  }
  // Closed after the wait, so a worker still printing as it ends does not meet a broken pipe.
  if (fromChild_ >= 0) close(fromChild_);
}

std::string WorkerProcess::ReadLine(int timeoutMillis) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
  for (;;) {
    const size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    // Recomputed each round, so output arriving in pieces cannot stretch the wait past the
    // deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd p{fromChild_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
    char buffer[4096];
    const ssize_t n = read(fromChild_, buffer, sizeof buffer);
    if (n <= 0) return "";
    pending_.append(buffer, static_cast<size_t>(n));
  }
}

bool WorkerProcess::Post(const std::string& command) {
  const std::string line = command + "\n";
  return write(toChild_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

std::string WorkerProcess::Send(const std::string& command) {
  if (!Post(command)) return "dead";
  const std::string reply = ReadLine(20000);
  return reply.empty() ? "timeout" : reply;
}

void WorkerProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

int StatusOf(const std::string& reply) { return reply.empty() ? -1 : std::atoi(reply.c_str()); }

}  // namespace btrtest
