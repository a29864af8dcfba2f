// Entry of the controls' window tests, run under Xvfb: an application
// object and its recording main window, then the tests.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/owl/Application.h"
#include "tests/controls/CtlWinSupport.h"

namespace {
// Does not own the window: main hands that to the application after taking this pointer.
RecorderWindow* recorder = nullptr;
}

RecorderWindow& Recorder() { return *recorder; }

RecorderWindow::RecorderWindow() : owl::Window(nullptr, "Controls") {
  attr.x = 0;
  attr.y = 0;
  attr.w = 900;
  attr.h = 700;
}

void RecorderWindow::Watch(std::set<UINT> messages) {
  watched_ = std::move(messages);
  // Records made under the old set are dropped, so one test's messages do not reach the next.
  Clear();
}

void RecorderWindow::Clear() {
  seen_.clear();
  ticks_.clear();
}

// Both vectors grow together, so a tick has the same index as its message.
bool RecorderWindow::Record(const owl::Message& msg) {
  if (watched_.count(msg.message) == 0) return false;
  seen_.push_back(SeenMessage{msg.message, msg.wParam, msg.lParam});
  ticks_.push_back(GetTickCount());
  return true;
}

void RecorderWindow::DefWndProc(owl::Message& msg) {
  // Commands are left to the two overrides below; recording them here as well would risk counting
  // one twice.
  if (msg.message != WM_COMMAND && Record(msg)) {
    msg.result = answer_;
    return;
  }
  owl::Window::DefWndProc(msg);
}

void RecorderWindow::DefCommandProc(owl::Message& msg) {
  // A recorded message ends here and does not reach the base class.
  if (!Record(msg)) owl::Window::DefCommandProc(msg);
}

void RecorderWindow::DefChildProc(owl::Message& msg) {
  if (!Record(msg)) owl::Window::DefChildProc(msg);
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void PumpFor(DWORD milliseconds) {
  DWORD start = GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps.
  while (GetTickCount() - start < milliseconds) {
    PumpMessages();
    // Sleeps until a message arrives, at most 5 ms, instead of spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  owl::Application app("Tavrin", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW);
  auto window = std::make_unique<RecorderWindow>();
  // Taken before the move, which empties the unique_ptr.
  recorder = window.get();
  app.SetMainWindow(std::move(window));
  if (!recorder->Create()) return 2;
  recorder->Show(SW_SHOW);
  PumpMessages();
  int result = RUN_ALL_TESTS();
  return result;
}
