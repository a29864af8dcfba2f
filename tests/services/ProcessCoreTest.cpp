// The states of a background process and the moves between them, attached
// to a process list and in its own loop, with a scripted process in place of
// the window.
#include "services/process/ProcessCore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A process without a window: it overrides the hooks through which ProcessCore shows, asks, waits
// and closes, and records the calls. The script fields decide how it behaves and the record fields
// tell what the core did with it. Set the script before Run, since without a list Run comes back
// only when the process has ended.
class ScriptedProcess : public ProcessCore {
 public:
  // A null list makes Run use the process's own loop; with a list, the list's NotifyAll gives the
  // steps.
  ScriptedProcess(ProcessList* list, unsigned options) : ProcessCore(list) { flags = options; }

  // Script.
  int startAnswer = 1;
  // Left at -1, Start refuses without recording a reason, and the one already in force stays.
  int refusedReason = -1;   // recorded by Start with state 8 when refusing
  int stepsToComplete = 3;  // the step that ends the work with reason 0
  bool answerYes = true;
  std::function<void(ScriptedProcess&)> onPump;  // what the user does meanwhile
  std::function<void(ScriptedProcess&)> onStep;

  // Record.
  int starts = 0;
  int steps = 0;
  int pumps = 0;
  int asks = 0;
  // Still -1 when the question was never asked.
  int stateAtAsk = -1;
  int closes = 0;
  int beforeCloses = 0;
  std::vector<int> cleanups;
  std::vector<int> waits;
  std::vector<std::string> refusals;
  std::vector<int> percents;
  std::string gaugeCaption;
  ProcessLook look{};
  // Indexed by control id: the counter tests read labels from 120 up and values from 130 up.
  std::string texts[200];

  void SetAbort() { abortRequested = true; }
  void SetCounter(int i, uint32_t value) { counters[i] = value; }

  int Start() override {
    ++starts;
    // Changes only the reason; the state stays as it was when Start was called.
    if (!startAnswer && refusedReason >= 0) SetState(kProcSameState, refusedReason);
    return startAnswer;
  }
  void Step() override {
    ++steps;
    counters[0] = static_cast<uint32_t>(steps);
    // The hook runs before the check for the last step, so a change of state made in it comes
    // first.
    if (onStep) onStep(*this);
    if (steps == stepsToComplete) SetState(kProcEnded, kEndCompleted);
  }
  void Cleanup(int reason) override { cleanups.push_back(reason); }
  void BeforeClose() override { ++beforeCloses; }
  void SetButton(int id, const char* caption, bool) override { texts[id] = caption; }

 protected:
  bool DispatchWaiting() override {
    ++pumps;
    // Plays the user: presses buttons between steps, from inside the process's own message pump.
    if (onPump) onPump(*this);
    return true;
  }
  void ShowText(int id, const char* text) override { texts[id] = text; }
  void ShowLook(const ProcessLook& shown, const char* caption) override {
    look = shown;
    gaugeCaption = caption;
  }
  void ShowPercent(int percent) override { percents.push_back(percent); }
  void RedrawIconic() override {}
  bool AskToStop() override {
    ++asks;
    // Taken here because the state has moved on by the time CancelButton returns.
    stateAtAsk = State();
    return answerYes;
  }
  void RefuseClose(bool quiet) override { refusals.push_back(quiet ? "beep" : "message"); }
  void CloseSelf() override { ++closes; }
  // Returns at once instead of sleeping, so a paused process in its own loop costs the test no
  // time.
  void WaitForWork(int waitState) override { waits.push_back(waitState); }
};

// Ticks the list until it is empty or the limit is reached.
int TickUntilDone(ProcessList& list, int limit = 100) {
  int passes = 0;
  // The limit ends the test when a process never leaves the list, as a paused one would not.
  while (list.Count() > 0 && passes < limit) {
    list.NotifyAll();
    ++passes;
  }
  return passes;
}

// An unknown state or reason has to give an empty string and not null, which EXPECT_STREQ tells
// apart.
TEST(ProcessTextsTest, StatesAndReasons) {
  struct Case {
    int state, reason;
    const char* text;
  } cases[] = {
      {0, 1, "Initializing"},
      {1, 0, "Ready to start"},
      {2, 0, "Processing..."},
      {3, 0, "Paused"},
      {4, 0, "Waiting for user Input..."},
      {5, 0, "Waiting for resource..."},
      {6, 0, "Waiting for locked record..."},
      {7, 0, "Completed"},
      {7, 1, "Canceled - unable to initialize"},
      {7, 2, "Canceled - unable to find file"},
      {7, 3, "Canceled - unable to open file"},
      {7, 4, "Canceled by user"},
      {7, 5, "Canceled - database error"},
      {7, 6, "Canceled - not enough memory"},
      {7, 7, "Canceled - disk error"},
      {7, 8, "Canceled - I/O error"},
      {7, 9, "Canceled - processing error"},
      {7, 10, ""},
      {8, 0, ""},
      {-1, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(ProcessStateText(c.state, c.reason), c.text) << c.state << "/" << c.reason;
}

// Flag 0x10 turns the button into Pause while processing. Flag 0x20 gives gauge mode 1 while
// processing and mode 3 after completion; a process cancelled with reason 4 gets mode 2 in spite
// of it.
TEST(ProcessLookTest, ButtonsAndGaugeFollowStateReasonAndFlags) {
  struct Case {
    int state, reason;
    unsigned flags;
    const char* caption;
    bool enabled, cancelOff;
    int mode;
    GaugeInk ink;
    GaugePaper paper;
  } cases[] = {
      {1, 1, 0, "Start", true, false, 2, GaugeInk::kWhite, GaugePaper::kDarkRed},
      {2, 1, 0, "OK", false, false, 2, GaugeInk::kBlack, GaugePaper::kButtonFace},
      {2, 1, 0x10, "Pause", true, false, 2, GaugeInk::kBlack, GaugePaper::kButtonFace},
      {2, 1, 0x20, "OK", false, false, 1, GaugeInk::kBlack, GaugePaper::kButtonFace},
      {3, 1, 0x30, "Resume", true, false, 2, GaugeInk::kWhite, GaugePaper::kDarkRed},
      {0, 1, 0x30, "OK", false, false, 2, GaugeInk::kWhite, GaugePaper::kDarkRed},
      {5, 1, 0x30, "OK", false, false, 2, GaugeInk::kWhite, GaugePaper::kDarkRed},
      {7, 0, 0x20, "OK", true, true, 3, GaugeInk::kBlack, GaugePaper::kPaleYellow},
      {7, 0, 0, "OK", true, true, 2, GaugeInk::kBlack, GaugePaper::kPaleYellow},
      {7, 4, 0x20, "OK", true, true, 2, GaugeInk::kWhite, GaugePaper::kDarkRed},
  };
  for (const Case& c : cases) {
    ProcessLook look = ProcessLookOf(c.state, c.reason, c.flags);
    // The flags are printed in decimal, so the row with state 2, reason 1 and flags 0x10 shows up
    // as 2/1/16.
    SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.reason) + "/" + std::to_string(c.flags));
    EXPECT_STREQ(look.actionCaption, c.caption);
    EXPECT_EQ(look.actionEnabled, c.enabled);
    EXPECT_EQ(look.disableCancel, c.cancelOff);
    EXPECT_EQ(look.gaugeMode, c.mode);
    EXPECT_EQ(look.ink, c.ink);
    EXPECT_EQ(look.paper, c.paper);
  }
}

TEST(ProcessLookTest, IconicTitle) {
  EXPECT_STREQ(IconicTitleOf(2).text, "Run");
  EXPECT_EQ(IconicTitleOf(2).color, IconicColor::kGreen);
  EXPECT_STREQ(IconicTitleOf(7).text, "End");
  for (int state : {0, 1, 3, 4, 5, 6}) {
    EXPECT_STREQ(IconicTitleOf(state).text, "Stop");
    EXPECT_EQ(IconicTitleOf(state).color, IconicColor::kRed);
  }
}

TEST(AttachedProcessTest, RunsInIdleStepsToCompletionAndCloses) {
  // Declared before the process, which holds a pointer to it, so that the list is destroyed last.
  ProcessList list;
  ScriptedProcess p(&list, 0);
  p.Run();
  EXPECT_TRUE(p.IsAttached());
  EXPECT_EQ(p.State(), kProcProcessing);
  EXPECT_EQ(p.gaugeCaption, "Processing...");
  EXPECT_EQ(p.steps, 0) << "Run returns once attached";
  // Each pass gives the process one step; the third step ends the work, and the process leaves the
  // list.
  TickUntilDone(list);
  EXPECT_EQ(p.steps, 3);
  EXPECT_FALSE(p.IsAttached());
  EXPECT_EQ(p.State(), kProcEnded);
  EXPECT_EQ(p.EndReason(), kEndCompleted);
  EXPECT_EQ(p.gaugeCaption, "Completed");
  // Comparing the whole vector also proves that Cleanup ran just once.
  EXPECT_EQ(p.cleanups, std::vector<int>{kEndCompleted});
  EXPECT_EQ(p.beforeCloses, 1);
  EXPECT_EQ(p.closes, 1);
}

TEST(AttachedProcessTest, WaitsForStartWithFlagOne) {
  ProcessList list;
  ScriptedProcess p(&list, kProcWaitForStart);
  p.Run();
  EXPECT_EQ(p.State(), kProcReady);
  EXPECT_EQ(p.gaugeCaption, "Ready to start");
  EXPECT_STREQ(p.look.actionCaption, "Start");
  // The process is already in the list while it waits, so passes do reach it but must not step it.
  list.NotifyAll();
  list.NotifyAll();
  EXPECT_EQ(p.steps, 0) << "no step before the user presses Start";
  p.ActionButton();
  EXPECT_EQ(p.State(), kProcProcessing);
  TickUntilDone(list);
  EXPECT_EQ(p.steps, 3);
  EXPECT_EQ(p.EndReason(), kEndCompleted);
}

TEST(AttachedProcessTest, PauseAndResumeWithFlag) {
  ProcessList list;
  ScriptedProcess p(&list, kProcCanPause);
  p.Run();
  // The same button pauses and resumes: what it does follows from the state at the press.
  p.ActionButton();
  EXPECT_EQ(p.State(), kProcPaused);
  // A paused process does no work, so the idle loop may wait for a message
  // (it used to be told there was work and spun the processor).
  EXPECT_EQ(list.NotifyAll(), 0);
  EXPECT_EQ(p.steps, 0);
  p.ActionButton();
  EXPECT_EQ(p.State(), kProcProcessing);
  // The answer is 1 now that the process had work to do, against 0 while it was paused.
  EXPECT_EQ(list.NotifyAll(), 1);
  EXPECT_EQ(p.steps, 1);
  EXPECT_TRUE(p.Pause());
  EXPECT_TRUE(p.Resume());
  EXPECT_EQ(p.State(), kProcProcessing);
}

// While processing, the button is the disabled "OK" of the look table, and a press that gets
// through all the same must change nothing.
TEST(AttachedProcessTest, ActionButtonDoesNotPauseWithoutFlag) {
  ProcessList list;
  ScriptedProcess p(&list, 0);
  p.Run();
  p.ActionButton();
  EXPECT_EQ(p.State(), kProcProcessing);
}

// A refused Start used to fall into the loop of steps in state 0: the
// process was stepped although its work was never prepared.
TEST(RefusedStartTest, NeverStepsAndEndsWithTheReasonInForce) {
  for (bool withList : {true, false}) {
    ProcessList list;
    ScriptedProcess p(withList ? &list : nullptr, 0);
    p.startAnswer = 0;
    p.Run();
    // Matters for the attached case only; in the own loop the list is empty and this returns at
    // once.
    TickUntilDone(list);
    SCOPED_TRACE(withList ? "attached" : "own loop");
    EXPECT_EQ(p.steps, 0);
    EXPECT_EQ(p.State(), kProcEnded);
    // refusedReason was left unset, so the reason is the one the core had in force before Start.
    EXPECT_EQ(p.EndReason(), kEndCantInitialize);
    EXPECT_EQ(p.gaugeCaption, "Canceled - unable to initialize");
    EXPECT_EQ(p.cleanups, std::vector<int>{kEndCantInitialize});
    EXPECT_FALSE(p.IsAttached());
    EXPECT_EQ(p.closes, 1);
  }
}

TEST(RefusedStartTest, KeepsTheReasonTheSubclassRecorded) {
  ProcessList list;
  ScriptedProcess p(&list, kProcStayOpenOnFailure);
  p.startAnswer = 0;
  p.refusedReason = kEndCantOpenFile;
  p.Run();
  EXPECT_EQ(p.steps, 0);
  EXPECT_EQ(p.EndReason(), kEndCantOpenFile);
  EXPECT_EQ(p.gaugeCaption, "Canceled - unable to open file");
  EXPECT_EQ(p.closes, 0) << "flag 0x08 keeps a failed process open";
  // Once the process has ended, the same button closes it.
  p.ActionButton();
  EXPECT_EQ(p.closes, 1);
}

TEST(CancelTest, YesStopsNoResumesAlsoWhenPausedBefore) {
  ProcessList list;
  ScriptedProcess p(&list, kProcCanPause);
  p.Run();
  p.ActionButton();  // paused by the user
  ASSERT_EQ(p.State(), kProcPaused);
  // No does not bring back the pause that was there before the question: the process goes on
  // processing.
  p.answerYes = false;
  p.CancelButton();
  EXPECT_EQ(p.asks, 1);
  EXPECT_EQ(p.State(), kProcProcessing);
  p.answerYes = true;
  p.CancelButton();
  EXPECT_EQ(p.asks, 2);
  EXPECT_EQ(p.State(), kProcEnded);
  EXPECT_EQ(p.EndReason(), kEndByUser);
  EXPECT_FALSE(p.IsAttached());
  // The second Cancel ended it, with one cleanup; the one below must not add another.
  EXPECT_EQ(p.cleanups, std::vector<int>{kEndByUser});
  p.CancelButton();
  EXPECT_EQ(p.asks, 2) << "Cancel does nothing once ended";
}

TEST(CancelTest, PausesWhileTheQuestionIsUp) {
  ProcessList list;
  ScriptedProcess p(&list, 0);
  p.Run();
  p.answerYes = false;
  p.CancelButton();
  EXPECT_EQ(p.stateAtAsk, kProcPaused);
  list.NotifyAll();
  // One pass gives exactly one step, so none was made while the question was up.
  EXPECT_EQ(p.steps, 1) << "No goes on processing";
}

TEST(CancelTest, QuietStopsWithoutAskingAndReadyStopsAtOnce) {
  ProcessList list;
  ScriptedProcess quiet(&list, kProcQuiet);
  quiet.Run();
  quiet.CancelButton();
  EXPECT_EQ(quiet.asks, 0);
  EXPECT_EQ(quiet.EndReason(), kEndByUser);

  // A process that has not started has no work to lose, so it ends without a question even though
  // the quiet flag is off.
  ScriptedProcess ready(&list, kProcWaitForStart);
  ready.Run();
  ready.CancelButton();
  EXPECT_EQ(ready.asks, 0);
  EXPECT_EQ(ready.State(), kProcEnded);
  EXPECT_EQ(ready.EndReason(), kEndByUser);
  EXPECT_EQ(ready.steps, 0);
}

// An attached process that the subclass aborted used to end with the reason
// last in force (1, "unable to initialize"), since it pumps no messages.
TEST(AbortTest, EndsWithProcessingErrorAttachedAndInTheOwnLoop) {
  ProcessList list;
  ScriptedProcess attached(&list, kProcStayOpen);
  // Puts the normal end out of reach, so that only the abort can end the process.
  attached.stepsToComplete = 100;
  attached.onStep = [](ScriptedProcess& p) {
    if (p.steps == 2) p.SetAbort();
  };
  attached.Run();
  TickUntilDone(list);
  // The abort is set during the second step, and no third one follows.
  EXPECT_EQ(attached.steps, 2);
  EXPECT_EQ(attached.EndReason(), kEndProcessingError);
  EXPECT_EQ(attached.gaugeCaption, "Canceled - processing error");

  ScriptedProcess own(nullptr, kProcStayOpen);
  own.stepsToComplete = 100;
  // The hook captures nothing and gets its process as an argument, so both processes can share it.
  own.onStep = attached.onStep;
  own.Run();
  EXPECT_EQ(own.steps, 2);
  EXPECT_EQ(own.State(), kProcEnded);
  EXPECT_EQ(own.EndReason(), kEndProcessingError);
  EXPECT_EQ(own.cleanups, std::vector<int>{kEndProcessingError});
}

TEST(OwnLoopTest, StepsAndPumpsUntilDoneThenFinishes) {
  ScriptedProcess p(nullptr, 0);
  p.Run();
  EXPECT_EQ(p.steps, 3);
  // A lower bound: one pump for each of the three steps and two more; further pumps do no harm.
  EXPECT_GE(p.pumps, 3 + 2);
  EXPECT_EQ(p.State(), kProcEnded);
  EXPECT_EQ(p.EndReason(), kEndCompleted);
  EXPECT_EQ(p.cleanups, std::vector<int>{kEndCompleted});
  EXPECT_EQ(p.closes, 1);
}

TEST(OwnLoopTest, WaitsInsteadOfSpinningWhilePausedAndCancelEndsIt) {
  ScriptedProcess p(nullptr, kProcCanPause | kProcStayOpen);
  p.stepsToComplete = 100;
  // The user pauses after the second step, and cancels on the fifth pump of
  // the pause; the quiet flag is off, so the question is answered Yes.
  int pausedPumps = 0;
  p.onPump = [&](ScriptedProcess& self) {
    // The pump that pauses also counts as the first of the pause, since the next line already sees
    // the new state. Pumps one to four are each followed by a wait; the fifth cancels, which
    // leaves the four waits expected below.
    if (self.steps == 2 && self.State() == kProcProcessing) self.ActionButton();
    if (self.State() == kProcPaused && ++pausedPumps == 5) self.CancelButton();
  };
  p.Run();
  EXPECT_EQ(p.steps, 2);
  EXPECT_EQ(p.State(), kProcEnded);
  EXPECT_EQ(p.EndReason(), kEndByUser);
  int pausedWaits = 0;
  // The comparison adds 1 for each wait in the paused state and 0 for others, such as waits in
  // another state.
  for (int w : p.waits) pausedWaits += w == kProcPaused;
  EXPECT_EQ(pausedWaits, 4) << "every pass without a step waits for input";
  // The stay-open flag holds the ended process until the button is pressed, and BeforeClose runs
  // only then.
  EXPECT_EQ(p.closes, 0);
  p.ActionButton();
  EXPECT_EQ(p.beforeCloses, 1);
  EXPECT_EQ(p.closes, 1);
}

TEST(OwnLoopTest, StepsGoOnWhileWaitingForALock) {
  ScriptedProcess p(nullptr, 0);
  p.stepsToComplete = 6;
  p.onStep = [](ScriptedProcess& self) {
    // Step 2 enters the lock state and step 4 leaves it, so the waits come after steps 2 and 3.
    // Unlike a pause, this state must go on getting steps, because here only a step can end it.
    if (self.steps == 2) self.SetState(kProcWaitingLock, kEndSameReason);
    if (self.steps == 4) self.SetState(kProcProcessing, kEndSameReason);
  };
  p.Run();
  EXPECT_EQ(p.steps, 6);
  EXPECT_EQ(p.EndReason(), kEndCompleted);
  int lockWaits = 0;
  for (int w : p.waits) lockWaits += w == kProcWaitingLock;
  EXPECT_EQ(lockWaits, 2);
}

// Calls Finish without Run. kProcStayOpen holds the process open for both reasons tried, whereas
// kProcStayOpenOnFailure lets a completed one close and keeps one that ended with a disk error.
TEST(FinishTest, StayOpenFlags) {
  struct Case {
    unsigned flags;
    int reason;
    bool staysOpen;
  } cases[] = {
      {0, kEndCompleted, false},
      {0, kEndByUser, false},
      {kProcStayOpen, kEndCompleted, true},
      {kProcStayOpen, kEndByUser, true},
      {kProcStayOpenOnFailure, kEndCompleted, false},
      {kProcStayOpenOnFailure, kEndDiskError, true},
  };
  for (const Case& c : cases) {
    ScriptedProcess p(nullptr, c.flags);
    p.Finish(c.reason);
    SCOPED_TRACE(std::to_string(c.flags) + "/" + std::to_string(c.reason));
    EXPECT_EQ(p.State(), kProcEnded);
    EXPECT_EQ(p.EndReason(), c.reason);
    EXPECT_EQ(p.closes, c.staysOpen ? 0 : 1);
  }
}

TEST(CloseTest, RefusedUntilEnded) {
  ProcessList list;
  ScriptedProcess loud(&list, 0);
  // Keeps the work from completing, so that the refusal is due to a process still running.
  loud.stepsToComplete = 100;
  loud.Run();
  EXPECT_FALSE(loud.MayClose());
  ScriptedProcess quiet(&list, kProcQuiet);
  quiet.stepsToComplete = 100;
  quiet.Run();
  EXPECT_FALSE(quiet.MayClose());
  EXPECT_EQ(loud.refusals, std::vector<std::string>{"message"});
  EXPECT_EQ(quiet.refusals, std::vector<std::string>{"beep"});
  loud.Finish(kEndByUser);
  EXPECT_TRUE(loud.MayClose());
}

TEST(SetStateTest, SameStateRecordsAReasonAndKeepReasonKeepsIt) {
  ScriptedProcess p(nullptr, 0);
  p.SetState(kProcProcessing, kEndSameReason);
  // The two "same" values work in opposite ways: kProcSameState keeps the state and records the
  // reason, kEndSameReason sets the state and keeps the reason. The answer is the state then in
  // force.
  EXPECT_EQ(p.SetState(kProcSameState, kEndDatabaseError), kProcProcessing);
  EXPECT_EQ(p.EndReason(), kEndDatabaseError);
  EXPECT_EQ(p.SetState(kProcPaused, kEndSameReason), kProcPaused);
  EXPECT_EQ(p.EndReason(), kEndDatabaseError);
}

TEST(SetStateTest, EndingAnAttachedProcessGoesThroughFinish) {
  ProcessList list;
  ScriptedProcess p(&list, 0);
  p.Run();
  // The answer is kProcSameState and not the new state, so ask State() after ending an attached
  // process this way. It has left the list and been cleaned up before the call returns.
  EXPECT_EQ(p.SetState(kProcEnded, kEndIoError), kProcSameState);
  EXPECT_FALSE(p.IsAttached());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(p.State(), kProcEnded);
  EXPECT_EQ(p.cleanups, std::vector<int>{kEndIoError});
}

TEST(CountersTest, LabelsIndexesAndTexts) {
  ScriptedProcess p(nullptr, 0);
  // Six labels are given and five are kept. Index 4 makes the last of them drive the gauge, and
  // index 1 picks the counter shown as the iconic text.
  p.SetCounters("Read,Written,Skipped,Errors,Percent,Extra", 4, 1);
  EXPECT_EQ(p.CounterCount(), 5);
  EXPECT_EQ(p.texts[120], "Read");
  EXPECT_EQ(p.texts[124], "Percent");
  EXPECT_EQ(p.texts[125], "") << "a sixth label is not shown";
  // Above 2147483647, the largest signed 32-bit value; printed as signed it would read -294967296.
  p.SetCounter(1, 4000000000u);
  p.SetCounter(4, 42);
  p.UpdateCounters(kCountersAll);
  EXPECT_EQ(p.texts[131], "4000000000");
  EXPECT_EQ(p.texts[134], "42 %");
  EXPECT_EQ(p.percents.back(), 42);
  EXPECT_EQ(p.IconicCounterText(), "4000000000");

  ScriptedProcess q(nullptr, 0);
  // The gauge index 3 has no label behind it, as there is only one, so the update below reports no
  // percent.
  q.SetCounters("Done", 3, 0);
  EXPECT_EQ(q.CounterCount(), 1);
  q.SetCounter(0, 7);
  q.UpdateCounters(kCountersGauge);
  EXPECT_TRUE(q.percents.empty()) << "an index beyond the labels is not taken";
  EXPECT_EQ(q.texts[130], "") << "mask 0x100 shows no counter text";
  EXPECT_EQ(q.IconicCounterText(), "7");

  q.SetCounters("Percent", 0, 0);
  q.SetCounter(0, 55);
  // The iconic text has no space before the percent sign, unlike the "42 %" of the dialog's
  // control.
  EXPECT_EQ(q.IconicCounterText(), "55%");
  // Null labels take the counters away again.
  q.SetCounters(nullptr, 0, 0);
  EXPECT_EQ(q.CounterCount(), 0);
}

TEST(CountersTest, InitializeClearsCounters) {
  ProcessList list;
  ScriptedProcess p(&list, kProcWaitForStart);
  // Set before Run, the value is lost: Run starts with cleared counters, even when the process
  // then waits for Start.
  p.SetCounter(2, 9);
  p.Run();
  EXPECT_EQ(p.CounterText(2), "0");
}

}  // namespace
