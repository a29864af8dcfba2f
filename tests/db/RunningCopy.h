// A copy of the running test program started as a process of its own, for
// tests of what travels between running copies. The copy is started as
// "<program> copy <key> <result file> <arguments>", where the key is the
// given name made unique to this start, and talks to the test through
// objects named after the key: an event when it is ready, a count it raises
// once for every thing it has handled (a notice, say), a count the test
// raises once for every step the copy is to take, an event the test sets
// when the copy is to stop, and an event when it has written its result
// file.
//
// No process handle is kept. Wine starts a Winelib program through its
// shell launcher, a Unix process: CreateProcess answers success with process
// id 0 and a thread handle field holding a stale value, which named a handle
// of this process. Closing it closed another copy's ready event, whose number
// then went to the next event made: the test took one copy's readiness for
// another's and broadcast before that copy could take a notice.
#pragma once

#include <windows.h>

#include <string>

class RunningCopy {
 public:
  RunningCopy(const std::string& name, const std::string& resultFile, const std::string& arguments);
  ~RunningCopy();
  RunningCopy(const RunningCopy&) = delete;
  RunningCopy& operator=(const RunningCopy&) = delete;

  // Whether the copy has said it is ready within the time, dispatching this
  // thread's messages meanwhile; false at once when the copy has finished
  // without (Result then says why).
  bool WaitReady(DWORD milliseconds);
  // Whether the copy has raised its count by `count` more within the time,
  // dispatching this thread's messages meanwhile.
  bool WaitCounted(int count, DWORD milliseconds);
  // Lets the copy take its next step.
  void Resume() { ReleaseSemaphore(resumed_, 1, nullptr); }
  // Tells the copy to stop and answers its result file, or "no answer".
  std::string Result(DWORD milliseconds);

 private:
  // Which of the objects was signalled first (0, 1...), or -1 after the
  // time.
  int WaitFor(const HANDLE* objects, DWORD count, DWORD milliseconds);
  bool WaitFor(HANDLE object, DWORD milliseconds) { return WaitFor(&object, 1, milliseconds) == 0; }

  std::string resultFile_;
  HANDLE ready_ = nullptr;
  HANDLE counted_ = nullptr;
  HANDLE resumed_ = nullptr;
  HANDLE stop_ = nullptr;
  HANDLE done_ = nullptr;
  bool started_ = false;
};

// The copy's side: made from the <name> of its command line.
class CopySide {
 public:
  explicit CopySide(const std::string& name);
  ~CopySide();
  CopySide(const CopySide&) = delete;
  CopySide& operator=(const CopySide&) = delete;

  void SignalReady() { SetEvent(ready_); }
  void Count() { ReleaseSemaphore(counted_, 1, nullptr); }
  // Signalled once for every Resume of the test; a wait takes one.
  HANDLE ResumeSignal() const { return resumed_; }
  // Set when the test wants the result.
  HANDLE StopEvent() const { return stop_; }
  // Writes the result file, then tells the test.
  void Finish(const std::string& resultFile, const std::string& text);

 private:
  HANDLE ready_ = nullptr;
  HANDLE counted_ = nullptr;
  HANDLE resumed_ = nullptr;
  HANDLE stop_ = nullptr;
  HANDLE done_ = nullptr;
};
