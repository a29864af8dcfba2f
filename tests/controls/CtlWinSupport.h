// Shared pieces of the controls' window tests: the recording main window
// that owns the controls under test, and message pumping.
#pragma once

#include <windows.h>

#include <set>
#include <vector>

#include "platform/owl/Window.h"

struct SeenMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const SeenMessage& other) const {
    return message == other.message && wParam == other.wParam && lParam == other.lParam;
  }
};

// The application's main window during the tests. It records the messages
// it is told to watch (notices, commands, help messages) in arrival order,
// with the tick count each came at.
class RecorderWindow : public owl::Window {
 public:
  RecorderWindow();
  void Watch(std::set<UINT> messages);
  void Clear();
  const std::vector<SeenMessage>& Seen() const { return seen_; }
  const std::vector<DWORD>& Ticks() const { return ticks_; }
  // Answers the next watched message with this result (1779 notifications).
  void SetAnswer(LRESULT answer) { answer_ = answer; }

  void DefWndProc(owl::Message& msg) override;
  void DefCommandProc(owl::Message& msg) override;
  void DefChildProc(owl::Message& msg) override;

 private:
  bool Record(const owl::Message& msg);

  std::set<UINT> watched_;
  std::vector<SeenMessage> seen_;
  std::vector<DWORD> ticks_;
  LRESULT answer_ = 0;
};

// The recorder, made by main() before the tests run.
RecorderWindow& Recorder();

// Dispatches every waiting message of the thread.
void PumpMessages();
// Pumps messages for the given time.
void PumpFor(DWORD milliseconds);
