// The window-free part of a background process: its states, end reasons,
// counters and the moves between states. WProcess is the window that shows
// it; a concrete process derives from WProcess and supplies Start, Step and
// Cleanup. Everything runs on the one thread, one Step at a time.
//
// States and the moves between them (the function that makes each move):
//
//   0 Initializing --Initialize: Start agrees--> 1 Ready (flag 0x01) or 2
//   0 --Initialize: Start refuses--> Finish: 7 with the reason in force
//   1 Ready --ActionButton--> 2 Processing
//   2 <--ActionButton (flag 0x10) / Pause / Resume--> 3 Paused
//   2 <--subclass's Step--> 4, 5, 6 (waiting for input, resource, lock)
//   any but 7 --CancelButton: Yes or quiet / abortRequested / Step--> 7 Ended
//   7 --Finish--> closed (or open until OK with flags 0x04 and 0x08)
//
// Attached to its list, the process is stepped by IdleStep; otherwise Run
// loops over Step and PumpMessages itself until it ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/process/ProcGaugeModel.h"
#include "services/process/ProcessList.h"

enum ProcessStateCode : int {
  kProcInitializing = 0,
  kProcReady = 1,
  kProcProcessing = 2,
  kProcPaused = 3,
  kProcWaitingInput = 4,
  kProcWaitingResource = 5,
  kProcWaitingLock = 6,
  kProcEnded = 7,
  kProcSameState = 8,  // in calls: leave the state as it is
};

enum ProcessEndReason : int {
  kEndCompleted = 0,
  kEndCantInitialize = 1,
  kEndFileNotFound = 2,
  kEndCantOpenFile = 3,
  kEndByUser = 4,
  kEndDatabaseError = 5,
  kEndNoMemory = 6,
  kEndDiskError = 7,
  kEndIoError = 8,
  kEndProcessingError = 9,
  kEndSameReason = 10,  // in calls: keep the reason in force
};

// Option bits of ProcessCore::flags, set by the subclass's constructor.
constexpr unsigned kProcWaitForStart = 0x01;
constexpr unsigned kProcHidden = 0x02;
constexpr unsigned kProcStayOpen = 0x04;
constexpr unsigned kProcStayOpenOnFailure = 0x08;
constexpr unsigned kProcCanPause = 0x10;
constexpr unsigned kProcProgressBar = 0x20;
constexpr unsigned kProcQuiet = 0x40;

// Masks of UpdateCounters: the counter texts, and the gauge only.
constexpr unsigned kCountersAll = 0x1F;
constexpr unsigned kCountersGauge = 0x100;

constexpr int kMaxCounters = 5;

// Controls of the process window that the core writes to.
constexpr int kProcActionButton = 1;
constexpr int kProcCancelButton = 2;
constexpr int kProcMessageLine = 101;
constexpr int kProcFirstLabel = 120;
constexpr int kProcFirstValue = 130;

// The text of a state; for state 7 the text of the end reason.
const char* ProcessStateText(int state, int reason);

enum class GaugeInk { kBlack, kWhite };
enum class GaugePaper { kButtonFace, kPaleYellow, kDarkRed };

// How the window shows a state: button 1, button 2 and the gauge.
struct ProcessLook {
  const char* actionCaption;
  bool actionEnabled;
  bool disableCancel;
  int gaugeMode;
  GaugeInk ink;
  GaugePaper paper;
};
ProcessLook ProcessLookOf(int state, int reason, unsigned flags);

// The title of the minimised look: "Run" (green) while processing, "End"
// once ended, "Stop" (red) otherwise.
enum class IconicColor { kGreen, kRed, kText };
struct IconicTitle {
  const char* text;
  IconicColor color;
};
IconicTitle IconicTitleOf(int state);

class ProcessCore : public ProcessLink {
 public:
  explicit ProcessCore(ProcessList* list);
  ~ProcessCore() override;

  // As a link: Run starts the run, Tick is one idle step.
  void Run() override;
  bool Tick() override { return IdleStep(); }

  // Dispatches the waiting messages (DispatchWaiting); then, when
  // abortRequested is set, state 7 with reason 9. Answers the state.
  virtual int PumpMessages();
  // 2 becomes 3; true when the state is now 3.
  virtual bool Pause();
  // 1 or 3 becomes 2; true when the state is now 2.
  virtual bool Resume();
  // Prepares the work; 0 refuses and ends the process.
  virtual int Start() { return 1; }
  // Releases the work once the process has ended.
  virtual void Cleanup(int /*reason*/) {}
  // One unit of work; may update counters and change the state.
  virtual void Step() {}
  virtual void PrepareCounters() {}
  virtual void BeforeClose() {}
  virtual void SetMessage(const char* text);
  // Labels separated by commas (up to five); the percent and main indexes
  // are taken when they name one of the labels.
  virtual void SetCounters(const char* labels, int percentIndex, int mainIndex);
  virtual void SetButton(int id, const char* caption, bool enable) = 0;
  // Answers the state, or 8 when state 7 of an attached process went to
  // Finish instead.
  virtual int SetState(int newState, int reason);
  // Clears the counters and calls Start; 1 when it agreed.
  virtual int Initialize();
  // One step of an attached process; false when it waits (ready or paused).
  virtual bool IdleStep();
  // Detaches, ends with the reason, cleans up, then closes the window or
  // leaves it open for the user.
  virtual void Finish(int reason);
  virtual void UpdateCounters(unsigned mask);

  // Button 1: Run, Start, Pause or Resume, or close once ended.
  void ActionButton();
  // Button 2: pause, ask, then stop or go on.
  virtual void CancelButton();
  // True once ended; otherwise tells the user (or beeps) and answers false.
  bool MayClose();

  int State() const { return state; }
  int EndReason() const { return endReason; }
  unsigned Flags() const { return flags; }
  int CounterCount() const { return counterCount; }
  const std::string& Message() const { return message; }
  const std::string& CounterLabel(int i) const { return counterLabels[i]; }
  // The decimal value of counter i, with " %" for the percent counter.
  std::string CounterText(int i) const;
  // The main counter for the minimised look, "%" behind it when it is the
  // percent counter; "" without one.
  std::string IconicCounterText() const;
  unsigned Priority() const { return priority; }

 protected:
  // What the window does for the core.
  // Removes and dispatches waiting messages while abortRequested is clear;
  // false when the object was deleted meanwhile.
  virtual bool DispatchWaiting() = 0;
  virtual void ShowText(int id, const char* text) = 0;
  virtual void ShowLook(const ProcessLook& look, const char* caption) = 0;
  virtual void ShowPercent(int percent) = 0;
  virtual void RedrawIconic() = 0;
  // The question whether to stop; true for Yes.
  virtual bool AskToStop() = 0;
  // Tells the user that the window stays open (quiet: a beep only).
  virtual void RefuseClose(bool quiet) = 0;
  // Closes the window after the current message (never synchronously, so
  // that a Step or a handler that ended the process may still return).
  virtual void CloseSelf() = 0;
  // The own loop's pause between passes in a state without work: waits for
  // input in states 1 and 3, and a short while in states 4 to 6.
  virtual void WaitForWork(int state) = 0;

  // False once the object is gone: code that dispatches messages keeps a
  // copy and stops when it turns false.
  std::shared_ptr<bool> AliveToken() const { return alive_; }

  unsigned flags = 0;
  int state = kProcInitializing;
  int endReason = kEndCantInitialize;
  bool abortRequested = false;
  std::string message;
  int counterCount = 0;
  uint32_t counters[kMaxCounters] = {};
  int mainCounter = -1;
  int percentCounter = -1;
  std::string counterLabels[kMaxCounters];
  unsigned priority = 10;

 private:
  std::shared_ptr<bool> alive_;
  bool running_ = false;
};
