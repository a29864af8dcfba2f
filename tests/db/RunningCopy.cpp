/*
 * Starts this same program again as a second process and keeps the two in step through named
 * events and semaphores. RunningCopy is the test's side and CopySide the started one; both derive
 * the object names from the same key, so they meet on the same objects. The test's waits all go
 * through WaitFor, which keeps dispatching window messages so that the waiting thread still takes
 * what is sent to it.
 */
#include "tests/db/RunningCopy.h"

#include <string>

#include "tests/services/WinTestSupport.h"

namespace {

struct Names {
  std::string ready, counted, resumed, stop, done;
};

Names NamesOf(const std::string& name) {
  std::string stem = "TavrinCopy." + name + ".";
  return {stem + "ready", stem + "counted", stem + "resumed", stem + "stop", stem + "done"};
}

// Both sides make each object; the first one creates it.
HANDLE Event(const std::string& name) { return CreateEventA(nullptr, TRUE, FALSE, name.c_str()); }
// A semaphore keeps count of raises made before anyone waits, where an event would merge them into
// one.
HANDLE Semaphore(const std::string& name) { return CreateSemaphoreA(nullptr, 0, 0x7FFFFFFF, name.c_str()); }

void Close(HANDLE handle) {
  if (handle) CloseHandle(handle);
}

// Empties the whole queue, because MsgWaitForMultipleObjects wakes only for new input and not for
// messages already seen and left there.
void DispatchWaiting() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

RunningCopy::RunningCopy(const std::string& name, const std::string& resultFile, const std::string& arguments)
    : resultFile_(resultFile) {
  // Copies of an earlier test may still hold objects of the same name.
  static int serial = 0;
  // For example, name "a" in process 4312 gives "a.4312.2" for the second copy. The key goes
  // unquoted into the command line, so the name must hold no spaces.
  std::string key = name + "." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(++serial);
  Names names = NamesOf(key);
  ready_ = Event(names.ready);
  counted_ = Semaphore(names.counted);
  resumed_ = Semaphore(names.resumed);
  stop_ = Event(names.stop);
  done_ = Event(names.done);
  // Removes an older result, which could otherwise be taken for this copy's.
  DeleteFileA(resultFile.c_str());
  char module[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, module, sizeof module);
  std::string command =
      "\"" + std::string(module) + "\" copy " + key + " \"" + resultFile + "\" " + arguments;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  started_ = ready_ && counted_ && resumed_ && stop_ && done_ &&
             CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process) != 0;
  // Only a started process's handles are ours (see the header).
  if (started_ && process.dwProcessId != 0) {
    Close(process.hProcess);
    Close(process.hThread);
  }
}

RunningCopy::~RunningCopy() {
  // Lets a copy end even when the test gave up before calling Result.
  if (stop_) SetEvent(stop_);
  Close(ready_);
  Close(counted_);
  Close(resumed_);
  Close(stop_);
  Close(done_);
}

int RunningCopy::WaitFor(const HANDLE* objects, DWORD count, DWORD milliseconds) {
  DWORD until = GetTickCount() + milliseconds;
  while (started_) {
    DWORD now = GetTickCount();
    // The signed difference survives the tick count's wrap: until 0x10 and now 0xFFFFFFF0 leave 32
    // ms. The time must stay below 2^31, so INFINITE counts as already over.
    if (static_cast<int>(until - now) <= 0) return -1;
    DWORD got = MsgWaitForMultipleObjects(count, objects, FALSE, until - now, QS_ALLINPUT);
    if (got < WAIT_OBJECT_0 + count) return static_cast<int>(got - WAIT_OBJECT_0);
    if (got != WAIT_OBJECT_0 + count) return -1;
    DispatchWaiting();
  }
  return -1;
}

bool RunningCopy::WaitReady(DWORD milliseconds) {
  // ready_ comes first because the lowest signalled index wins: a copy that was ready and has
  // finished still counts as ready.
  const HANDLE either[] = {ready_, done_};
  return WaitFor(either, 2, milliseconds) == 0;
}

bool RunningCopy::WaitCounted(int count, DWORD milliseconds) {
  DWORD until = GetTickCount() + milliseconds;
  for (int i = 0; i < count; ++i) {
    // One deadline serves the whole count: if the first raise takes 700 of 1000 ms, the others
    // share 300.
    DWORD left = until - GetTickCount();
    if (static_cast<int>(left) <= 0 || !WaitFor(counted_, left)) return false;
  }
  return true;
}

std::string RunningCopy::Result(DWORD milliseconds) {
  SetEvent(stop_);
  if (!WaitFor(done_, milliseconds)) return "no answer";
  return ReadWholeFile(resultFile_);
}

CopySide::CopySide(const std::string& name) {
  Names names = NamesOf(name);
  ready_ = Event(names.ready);
  counted_ = Semaphore(names.counted);
  resumed_ = Semaphore(names.resumed);
  stop_ = Event(names.stop);
  done_ = Event(names.done);
}

CopySide::~CopySide() {
  Close(ready_);
  Close(counted_);
  Close(resumed_);
  Close(stop_);
  Close(done_);
}

void CopySide::Finish(const std::string& resultFile, const std::string& text) {
  WriteWholeFile(resultFile, text);
  // Set last, since Result reads the file as soon as this event is signalled.
  SetEvent(done_);
}
