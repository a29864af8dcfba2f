/*
 * Drives a process from preparation through repeated steps to its end, leaving the display to
 * virtual functions. Run prepares the work, then either hands the stepping to the list, whose
 * ticks arrive in IdleStep, or loops itself. State changes pass through SetState, which refreshes
 * the look, and Finish completes an end. For an attached process SetState calls Finish at once; in
 * the own loop it only records state 7, and Run calls Finish after the loop. A message handler may
 * delete the object, so after a dispatch its members may be touched only while the alive token is
 * true.
 */
#include "services/process/ProcessCore.h"

#include <cstdio>

#include "base/RtString.h"
#include "base/Tokenizer.h"

namespace {

// Indexed by state, 0 to 6, so the order must follow ProcessStateCode; state 7 takes its text from
// the reasons below.
const char* const kStateTexts[] = {
    "Initializing",
    "Ready to start",
    "Processing...",
    "Paused",
    "Waiting for user Input...",
    "Waiting for resource...",
    "Waiting for locked record...",
};

const char* const kReasonTexts[] = {
    "Completed",
    "Canceled - unable to initialize",
    "Canceled - unable to find file",
    "Canceled - unable to open file",
    "Canceled by user",
    "Canceled - database error",
    "Canceled - not enough memory",
    "Canceled - disk error",
    "Canceled - I/O error",
    "Canceled - processing error",
};

// States 4 to 6 are left out: they still get Step, which is how a subclass can notice that its
// wait is over.
bool Waits(int state) { return state == kProcReady || state == kProcPaused; }

}  // namespace

const char* ProcessStateText(int state, int reason) {
  if (state >= kProcInitializing && state < kProcEnded) return kStateTexts[state];
  if (state == kProcEnded && reason >= kEndCompleted && reason < kEndSameReason) return kReasonTexts[reason];
  return "";
}

ProcessLook ProcessLookOf(int state, int reason, unsigned flags) {
  const ProcessLook waiting{"OK", false, false, kGaugeText, GaugeInk::kWhite, GaugePaper::kDarkRed};
  switch (state) {
    case kProcReady:
      return {"Start", true, false, kGaugeText, GaugeInk::kWhite, GaugePaper::kDarkRed};
    case kProcProcessing:
      if (flags & kProcCanPause)
        return {"Pause",
                true,
                false,
                (flags & kProcProgressBar) ? kGaugeBar : kGaugeText,
                GaugeInk::kBlack,
                GaugePaper::kButtonFace};
      return {"OK",
              false,
              false,
              (flags & kProcProgressBar) ? kGaugeBar : kGaugeText,
              GaugeInk::kBlack,
              GaugePaper::kButtonFace};
    case kProcPaused:
      return {"Resume", true, false, kGaugeText, GaugeInk::kWhite, GaugePaper::kDarkRed};
    case kProcEnded: {
      // With flag 0x20 a completed end keeps the bar and puts the text over it; any other end
      // shows its reason alone on dark red.
      bool completed = reason == kEndCompleted;
      return {"OK",
              true,
              true,
              (completed && (flags & kProcProgressBar)) ? kGaugeBarAndText : kGaugeText,
              completed ? GaugeInk::kBlack : GaugeInk::kWhite,
              completed ? GaugePaper::kPaleYellow : GaugePaper::kDarkRed};
    }
    default:
      return waiting;
  }
}

IconicTitle IconicTitleOf(int state) {
  if (state == kProcProcessing) return {"Run", IconicColor::kGreen};
  if (state == kProcEnded) return {"End", IconicColor::kText};
  return {"Stop", IconicColor::kRed};
}

ProcessCore::ProcessCore(ProcessList* list) : ProcessLink(list), alive_(std::make_shared<bool>(true)) {}

ProcessCore::~ProcessCore() { *alive_ = false; }

bool ProcessCore::Pause() {
  if (state == kProcProcessing) SetState(kProcPaused, kEndSameReason);
  return state == kProcPaused;
}

bool ProcessCore::Resume() {
  if (Waits(state)) SetState(kProcProcessing, kEndSameReason);
  return state == kProcProcessing;
}

int ProcessCore::PumpMessages() {
  // False means the object is gone, so this returns without reading a member.
  if (!DispatchWaiting()) return kProcEnded;
  if (abortRequested) SetState(kProcEnded, kEndProcessingError);
  return state;
}

void ProcessCore::SetMessage(const char* text) {
  message = text ? text : "";
  ShowText(kProcMessageLine, message.c_str());
}

void ProcessCore::SetCounters(const char* labels, int percentIndex, int mainIndex) {
  counterCount = 0;
  if (!labels || !*labels) return;
  Tokenizer items{string(labels)};
  for (const char* item = items.NextToken(); item && counterCount < kMaxCounters; item = items.NextToken()) {
    counterLabels[counterCount] = item;
    ShowText(kProcFirstLabel + counterCount, item);
    ++counterCount;
  }
  // An index outside the labels leaves the earlier choice in force: with two labels, 0 and 1 are
  // taken and 2 is not.
  if (percentIndex >= 0 && percentIndex < counterCount) percentCounter = percentIndex;
  if (mainIndex >= 0 && mainIndex < counterCount) mainCounter = mainIndex;
}

int ProcessCore::SetState(int newState, int reason) {
  // Finish detaches before it calls back here, so that second call passes this test and does not
  // recurse.
  if (newState == kProcEnded && IsAttached()) {
    Finish(reason);
    return kProcSameState;
  }
  // The reason is stored even when the state stays the same; Run relies on this.
  if (reason != kEndSameReason) endReason = reason;
  if (newState == kProcSameState || newState == state) return state;
  state = newState;
  ShowLook(ProcessLookOf(state, endReason, flags), ProcessStateText(state, endReason));
  if (state == kProcProcessing) UpdateCounters(kCountersGauge);
  return state;
}

int ProcessCore::Initialize() {
  // Cleared before Start, so that values Start sets survive.
  for (uint32_t& counter : counters) counter = 0;
  if (!Start()) return 0;
  SetState((flags & kProcWaitForStart) ? kProcReady : kProcProcessing, kEndSameReason);
  return 1;
}

void ProcessCore::Run() {
  // Dispatching messages may delete this object (the program is quitting),
  // so every pump is followed by a look at the token.
  std::shared_ptr<bool> alive = alive_;
  running_ = true;
  abortRequested = false;
  // A new process is in state 0 already, so this mainly records reason 1, with which a refusing
  // Start ends unless it sets another.
  SetState(kProcInitializing, kEndCantInitialize);
  PumpMessages();
  if (!*alive) return;
  UpdateCounters(kCountersGauge);
  // A refused start ends here: the work was never prepared, so no Step.
  if (!Initialize()) {
    running_ = false;
    Finish(kEndSameReason);
    return;
  }
  UpdateCounters(kCountersAll);
  PumpMessages();
  if (!*alive) return;
  // Attach with null joins the list already stored; from here each tick calls IdleStep and Run is
  // done.
  if (List() && Attach(nullptr)) {
    running_ = false;
    return;
  }
  while (!abortRequested && state != kProcEnded) {
    if (!Waits(state)) Step();
    WaitForWork(state);
    PumpMessages();
    if (!*alive) return;
  }
  running_ = false;
  Finish(kEndSameReason);
}

bool ProcessCore::IdleStep() {
  // An attached process pumps no messages, so an abort is ended here, with
  // the abort's reason rather than whatever reason was last in force.
  if (state == kProcEnded)
    Finish(kEndSameReason);
  else if (abortRequested)
    Finish(kEndProcessingError);
  else if (!Waits(state))
    Step();
  else
    return false;
  return true;
}

void ProcessCore::Finish(int reason) {
  Detach();
  SetState(kProcEnded, reason);
  // Passes endReason, since the parameter may be 10, which names no reason.
  Cleanup(endReason);
  // With flag 0x08 alone, reason 0 closes the window and reason 5 leaves it open.
  if ((flags & kProcStayOpen) || ((flags & kProcStayOpenOnFailure) && endReason != kEndCompleted)) {
    UpdateCounters(kCountersAll);
  } else {
    BeforeClose();
    CloseSelf();
  }
}

void ProcessCore::UpdateCounters(unsigned mask) {
  // Called first so that the subclass can bring the counters up to date before they are shown.
  PrepareCounters();
  if (percentCounter >= 0) ShowPercent(static_cast<int16_t>(counters[percentCounter]));
  if (mask & kCountersAll) {
    for (int i = 0; i < counterCount; ++i) ShowText(kProcFirstValue + i, CounterText(i).c_str());
  }
  RedrawIconic();
}

void ProcessCore::ActionButton() {
  switch (state) {
    case kProcInitializing:
      // Enter reaches this button while the run is starting; one run only.
      if (!running_) Run();
      break;
    case kProcReady:
    case kProcPaused:
      SetState(kProcProcessing, kEndSameReason);
      break;
    case kProcProcessing:
      if (flags & kProcCanPause) SetState(kProcPaused, kEndSameReason);
      break;
    case kProcEnded:
      BeforeClose();
      CloseSelf();
      break;
    default:
      break;
  }
}

void ProcessCore::CancelButton() {
  if (state == kProcEnded) return;
  if (state == kProcReady) {
    SetState(kProcEnded, kEndByUser);
    return;
  }
  // Paused first, so that an attached process gets no Step from ticks that arrive while the
  // question is open.
  SetState(kProcPaused, kEndSameReason);
  // Copied before asking, because the member goes with the object if messages handled during the
  // question delete it.
  std::shared_ptr<bool> alive = alive_;
  bool stop = (flags & kProcQuiet) || AskToStop();
  if (!*alive) return;
  if (stop)
    SetState(kProcEnded, kEndByUser);
  else
    SetState(kProcProcessing, kEndSameReason);
}

bool ProcessCore::MayClose() {
  if (state == kProcEnded) return true;
  RefuseClose((flags & kProcQuiet) != 0);
  return false;
}

std::string ProcessCore::CounterText(int i) const {
  char text[24];
  std::snprintf(text, sizeof text, "%lu%s", static_cast<unsigned long>(counters[i]),
                i == percentCounter ? " %" : "");
  return text;
}

std::string ProcessCore::IconicCounterText() const {
  if (mainCounter < 0) return std::string();
  char text[24];
  std::snprintf(text, sizeof text, "%lu%s", static_cast<unsigned long>(counters[mainCounter]),
                mainCounter == percentCounter ? "%" : "");
  return text;
}
