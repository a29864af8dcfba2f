// A BtrWorker started as a real separate process (fork and exec), driven a
// line at a time, every wait bounded.
#pragma once

#include <sys/types.h>

#include <string>

namespace btrtest {

class WorkerProcess {
 public:
  // REQUIRES: path names the btrieve_worker program.
  explicit WorkerProcess(const std::string& path, const std::string& command = std::string());
  ~WorkerProcess();
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  // Sends one command and answers its reply line ("timeout" after 20 s).
  std::string Send(const std::string& command);
  // Sends one command without waiting; its reply is read with ReadLine.
  bool Post(const std::string& command);
  // The next line the worker prints, "" at its end or after timeoutMillis.
  std::string ReadLine(int timeoutMillis);
  void Kill();  // SIGKILL, then reaps it

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
};

// First number of a reply such as "84" or "0 17 3".
int StatusOf(const std::string& reply);

}  // namespace btrtest
