// A background process window under Xvfb: a test process run through its
// states by the buttons a user presses, attached to a process list that the
// test ticks as the idle loop would, and in its own loop; and the windows as
// the screen shows them.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/help/HelpCaller.h"
#include "services/help/HelpManager.h"
#include "services/help/HelpMessages.h"
#include "services/messages/MsgMgr.h"
#include "services/messages/ResourceStrings.h"
#include "services/messages/ShellMessages.h"
#include "services/process/TvProcGauge.h"
#include "services/process/WProcess.h"
#include "services/messages/WinMessageBoxes.h"
#include "controls/numeric/NumericPriorityField.h"
#include "platform/owl/Application.h"
#include "platform/owl/MdiFrame.h"
#include "platform/owl/MessageBoxSeam.h"
#include "resources/ResourceIds.h"
#include "tests/services/ScreenImage.h"

namespace {

// Empties the queue without waiting. With no filter it also takes WM_QUIT and dispatches it to no
// window, so a test that cares about the quit cannot use this.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Only looks: PM_NOREMOVE leaves the quit in the queue for the caller to fetch.
bool QuitWaiting() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// The queue belongs to the thread and outlives a test, so a quit left behind would reach the next
// one.
void DropQuit() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

// Counts the help requests that arrive at the main window and still passes each message on, so the
// frame behaves as usual.
class Frame : public owl::MdiFrame {
 public:
  Frame() : owl::MdiFrame("Processes", 0) {
    attr.x = 0;
    attr.y = 0;
    attr.w = 700;
    attr.h = 500;
  }
  void DefWndProc(owl::Message& msg) override {
    if (msg.message == kMsgHelpRequest) ++helpRequests;
    owl::MdiFrame::DefWndProc(msg);
  }
  int helpRequests = 0;
};

// Reports success without opening any help, so a test can press Help with no viewer appearing.
class NoHelp : public HelpCaller {
 public:
  bool Call(WindowRef, const char*, unsigned, std::uintptr_t) override { return true; }
};

// Counts records up to `total`, one a step, with a percent counter.
class CountingProcess : public WProcess {
 public:
  CountingProcess(owl::Window* parent, ProcessList* list, MsgMgr* messages, HelpManager* help,
                  unsigned options, bool* gone)
      : WProcess(parent, list, messages, help), gone_(gone) {
    flags = options;
    SetCaption("Counting");
  }
  // The window can delete itself while messages are served. This flag tells the test so without
  // touching the dead object, and therefore must live longer than the process.
  ~CountingProcess() override { *gone_ = true; }

  // A test sets startAnswer to 0 to play a process that cannot initialize; the counters and the
  // message are set either way.
  int Start() override {
    ++starts;
    SetCounters("Records,Percent", 1, 0);
    SetMessage("Counting the records");
    return startAnswer;
  }
  // One unit of work. With a total of 4 the second step sets the counters to 2 and 2 * 100 / 4 =
  // 50. The end is found by equality, so total has to be at least 1 and must not be lowered below
  // the steps already done.
  void Step() override {
    ++steps;
    counters[0] = static_cast<uint32_t>(steps);
    counters[1] = static_cast<uint32_t>(steps * 100 / total);
    UpdateCounters(kCountersAll);
    // Posted from inside the step, so the quit is in the queue by the time the loop that called
    // the step looks again.
    if (quitAtStep == steps) PostQuitMessage(7);
    if (steps == total) SetState(kProcEnded, kEndCompleted);
  }
  // Keeps each reason, so a test sees both why the process ended and that the cleanup ran just
  // once.
  void Cleanup(int reason) override { cleanups.push_back(reason); }

  int total = 4;
  int startAnswer = 1;
  int quitAtStep = -1;
  int starts = 0;
  int steps = 0;
  std::vector<int> cleanups;

 private:
  bool* gone_;
};

// Holds what a process window needs and the one process under test. The order of the members
// matters: messages_ is built from strings_ and boxes_, and help_ from noHelp_, so those come
// first. Mind the near namesakes: boxes_ shows message boxes, boxes collects the texts they would
// have shown.
class ProcessWindowTest : public testing::Test {
 protected:
  ProcessWindowTest()
      : app_("ProcessWindowTest", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW),
        strings_(GetModuleHandleA(nullptr)),
        messages_(strings_, boxes_, "Tavrin"),
        help_(noHelp_, 0, "TAVRIN.HLP") {
    auto frame = std::make_unique<Frame>();
    // The application takes ownership in the next step, so the plain pointer has to be fetched
    // before the move.
    frame_ = frame.get();
    app_.SetMainWindow(std::move(frame));
  }
  void SetUp() override {
    SetPriorityFieldMaker(&NumericPriorityField::Make);
    ASSERT_TRUE(frame_->Create());
    // Stands in for the real message box, which would block the test waiting for a user. It
    // records the text and returns whatever answer holds at that moment, so a test can change the
    // reply between two presses.
    owl::SetMessageBoxAnswerer([this](HWND, const char* text, const char*, UINT) {
      boxes.push_back(text);
      return answer;
    });
  }
  void TearDown() override {
    // The answerer captured this fixture, so it has to go before the fixture does.
    owl::SetMessageBoxAnswerer(nullptr);
    if (frame_->Handle()) frame_->Destroy();
    DropQuit();
  }

  // Without a list the process runs in its own loop. The total is set before the window is made,
  // since steps depend on it. The returned pointer, like process_, is valid only until gone_ turns
  // true.
  CountingProcess* Open(unsigned options, bool attached = true, int total = 4) {
    gone_ = false;
    process_ = new CountingProcess(frame_, attached ? &list_ : nullptr, &messages_, &help_, options, &gone_);
    process_->total = total;
    EXPECT_NE(app_.MakeWindow(process_), nullptr);
    return process_;
  }
  // What the application's idle action does, with the queue served between.
  void Idle(int passes) {
    // The flag is checked before each pass, so the number of passes is an upper limit: a process
    // that closes itself ends the loop early.
    for (int i = 0; i < passes && !gone_; ++i) {
      Pump();
      list_.NotifyAll();
    }
    Pump();
  }
  std::string Text(int id) const {
    char text[128] = {};
    GetWindowTextA(GetDlgItem(process_->Handle(), id), text, sizeof text);
    return text;
  }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(process_->Handle(), id)) != 0; }
  // Sent, not posted: the button's command has been handled when this returns, though messages it
  // posted still wait for Pump.
  void Press(int id) { SendMessageA(GetDlgItem(process_->Handle(), id), BM_CLICK, 0, 0); }
  std::string GaugeText() const { return process_->Gauge()->Caption(); }

  owl::Application app_;
  Frame* frame_ = nullptr;
  ResourceStrings strings_;
  WinMessageBoxes boxes_;
  MsgMgr messages_;
  NoHelp noHelp_;
  HelpManager help_;
  ProcessList list_;
  CountingProcess* process_ = nullptr;
  bool gone_ = false;
  std::vector<std::string> boxes;
  int answer = IDYES;
};

TEST_F(ProcessWindowTest, StartsProcessingAsSoonAsTheWindowExistsAndClosesWhenDone) {
  CountingProcess* p = Open(0);
  // Creating the window does not start the work yet; that waits in the queue until Pump runs.
  EXPECT_EQ(GaugeText(), "Initializing");
  Pump();
  EXPECT_TRUE(p->IsAttached());
  EXPECT_EQ(GaugeText(), "Processing...");
  EXPECT_EQ(Text(IDOK), "OK");
  EXPECT_FALSE(Enabled(IDOK));
  EXPECT_EQ(Text(IDC_PROCESS_MESSAGE), "Counting the records");
  EXPECT_EQ(Text(IDC_PROCESS_FIRST_LABEL), "Records");
  EXPECT_EQ(Text(IDC_PROCESS_FIRST_LABEL + 1), "Percent");
  EXPECT_EQ(SendMessageA(p->Handle(), kMsgWindowKind, 0, 0), kKindProcess);
  EXPECT_EQ(GetWindowLongA(p->Handle(), GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX), 0);
  // Ticks the list directly, so exactly two steps of four are done: 2 records, 50 percent.
  list_.NotifyAll();
  list_.NotifyAll();
  EXPECT_EQ(Text(IDC_PROCESS_FIRST_VALUE), "2");
  EXPECT_EQ(Text(IDC_PROCESS_FIRST_VALUE + 1), "50 %");
  Idle(10);
  EXPECT_TRUE(gone_) << "a completed process without flags 0x04 and 0x08 closes itself";
  EXPECT_EQ(list_.Count(), 0);
}

TEST_F(ProcessWindowTest, WaitsForStartAndPausesAndResumes) {
  CountingProcess* p = Open(kProcWaitForStart | kProcCanPause, true, 100);
  Pump();
  EXPECT_EQ(GaugeText(), "Ready to start");
  EXPECT_EQ(Text(IDOK), "Start");
  EXPECT_TRUE(Enabled(IDOK));
  EXPECT_EQ(p->Gauge()->TextColor(), RGB(255, 255, 255));
  EXPECT_EQ(p->Gauge()->BackColor(), RGB(128, 0, 0));
  // The list may tick as often as it likes; before Start is pressed no tick becomes a step.
  Idle(3);
  EXPECT_EQ(p->steps, 0);
  Press(IDOK);
  EXPECT_EQ(GaugeText(), "Processing...");
  EXPECT_EQ(Text(IDOK), "Pause");
  Idle(3);
  EXPECT_EQ(p->steps, 3);
  Press(IDOK);
  EXPECT_EQ(GaugeText(), "Paused");
  EXPECT_EQ(Text(IDOK), "Resume");
  Idle(3);
  // Still 3: the three passes made while paused added no step.
  EXPECT_EQ(p->steps, 3);
  // Space typed in the window presses button 1.
  SendMessageA(p->Handle(), WM_CHAR, VK_SPACE, 0);
  EXPECT_EQ(GaugeText(), "Processing...");
}

TEST_F(ProcessWindowTest, CancelAsksAndNoGoesOnYesStops) {
  CountingProcess* p = Open(kProcStayOpenOnFailure | kProcCanPause, true, 100);
  Pump();
  answer = IDNO;
  Press(IDCANCEL);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Are you sure you want to stop this process?");
  EXPECT_EQ(GaugeText(), "Processing...");
  Press(IDOK);  // paused by the user, then No resumes it as well
  answer = IDNO;
  Press(IDCANCEL);
  EXPECT_EQ(GaugeText(), "Processing...");
  answer = IDYES;
  Press(IDCANCEL);
  EXPECT_EQ(boxes.size(), 3u);
  EXPECT_EQ(GaugeText(), "Canceled by user");
  EXPECT_EQ(p->Gauge()->BackColor(), RGB(128, 0, 0));
  // One entry, although Cancel was pressed three times: the two answers of No cleaned up nothing.
  EXPECT_EQ(p->cleanups, std::vector<int>{kEndByUser});
  EXPECT_FALSE(Enabled(IDCANCEL));
  EXPECT_TRUE(Enabled(IDOK));
  EXPECT_EQ(Text(IDOK), "OK");
  EXPECT_FALSE(p->IsAttached());
  Pump();
  EXPECT_FALSE(gone_) << "flag 0x08 keeps a canceled process open";
  Press(IDOK);
  Pump();
  EXPECT_TRUE(gone_);
}

TEST_F(ProcessWindowTest, QuietCancelStopsWithoutAskingAndCloseOnlyBeeps) {
  CountingProcess* p = Open(kProcQuiet | kProcStayOpen, true, 100);
  Pump();
  // While a quiet process runs, closing neither asks nor closes. The same message sent after the
  // cancel below does close the window.
  SendMessageA(p->Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(gone_);
  Press(IDCANCEL);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(GaugeText(), "Canceled by user");
  SendMessageA(p->Handle(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_TRUE(gone_);
}

TEST_F(ProcessWindowTest, RefusesToCloseWhileRunning) {
  CountingProcess* p = Open(0, true, 100);
  Pump();
  SendMessageA(p->Handle(), WM_CLOSE, 0, 0);
  Pump();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "This window cannot be closed until the process is finished.");
  EXPECT_FALSE(gone_);
  // The frame asks its children before closing them, and the running process refuses here as well.
  EXPECT_FALSE(frame_->CloseChildren());
  EXPECT_FALSE(gone_);
}

TEST_F(ProcessWindowTest, CompletedWithProgressBarShowsTheFullBar) {
  CountingProcess* p = Open(kProcProgressBar | kProcStayOpen);
  Pump();
  // While running the gauge is a bare bar; the text joins it only at the end, as checked below.
  EXPECT_EQ(p->Gauge()->Model().Mode(), kGaugeBar);
  Idle(10);
  ASSERT_FALSE(gone_);
  EXPECT_EQ(GaugeText(), "Completed");
  EXPECT_EQ(p->Gauge()->Model().Mode(), kGaugeBarAndText);
  EXPECT_EQ(p->Gauge()->Model().Percent(), 100);
  EXPECT_EQ(p->Gauge()->TextColor(), RGB(0, 0, 0));
  EXPECT_EQ(p->Gauge()->BackColor(), RGB(255, 255, 232));
  EXPECT_EQ(p->cleanups, std::vector<int>{kEndCompleted});
  EXPECT_EQ(Text(IDC_PROCESS_FIRST_VALUE), "4");
  Press(IDOK);
  Pump();
  EXPECT_TRUE(gone_);
}

TEST_F(ProcessWindowTest, RefusedStartNeverSteps) {
  CountingProcess* p = Open(kProcStayOpenOnFailure);
  // Soon enough although the window exists already, because Start is not called until the queue is
  // served.
  p->startAnswer = 0;
  Idle(5);
  ASSERT_FALSE(gone_);
  EXPECT_EQ(p->starts, 1);
  EXPECT_EQ(p->steps, 0);
  EXPECT_EQ(GaugeText(), "Canceled - unable to initialize");
  EXPECT_EQ(p->cleanups, std::vector<int>{kEndCantInitialize});
}

TEST_F(ProcessWindowTest, OwnLoopRunsToTheEndWithoutAList) {
  CountingProcess* p = Open(kProcStayOpen, false, 6);
  Pump();  // the posted button 1 runs the whole loop
  ASSERT_FALSE(gone_);
  EXPECT_EQ(p->steps, 6);
  EXPECT_EQ(GaugeText(), "Completed");
  EXPECT_FALSE(p->IsAttached());
}

// The own loop used to take WM_QUIT off the queue and dispatch nothing of
// it: the program then never ended.
TEST_F(ProcessWindowTest, OwnLoopLeavesTheQuitForTheProgram) {
  // Pumps by hand, since Pump would swallow the very quit this test looks for. The loop stops once
  // a step has been made, so the message whose handling ran the process's own loop is the last one
  // taken.
  CountingProcess* p = Open(kProcStayOpen, false, 100);
  p->quitAtStep = 3;
  MSG msg;
  while (!gone_ && p->steps == 0 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The quit came at step 3 of 100, and the process ended there with an error instead of working
  // on.
  EXPECT_EQ(p->steps, 3);
  EXPECT_EQ(p->State(), kProcEnded);
  EXPECT_EQ(p->EndReason(), kEndProcessingError);
  ASSERT_TRUE(QuitWaiting());
  PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  // The exit code given to PostQuitMessage has to survive too, not just the message.
  EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ProcessWindowTest, PriorityHelpAndActivation) {
  CountingProcess* p = Open(0, true, 100);
  Pump();
  ASSERT_NE(p->PriorityEdit(), nullptr);
  EXPECT_EQ(Text(IDC_PROCESS_PRIORITY), "10");
  // One line up raises the priority by 5, from 10 to 15, in the field and in the process.
  SendMessageA(p->PriorityEdit()->Handle(), WM_VSCROLL, SB_LINEUP, 0);
  Pump();
  EXPECT_EQ(Text(IDC_PROCESS_PRIORITY), "15");
  EXPECT_EQ(p->Priority(), 15u);
  Press(IDC_PROCESS_HELP);
  EXPECT_EQ(frame_->helpRequests, 1);
  help_.PushContext(4);
  help_.PushContext(5);
  // In WM_MDIACTIVATE the last parameter names the window being activated, so this tells the
  // process that it is the one coming to the front.
  SendMessageA(p->Handle(), WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(p->Handle()));
  EXPECT_EQ(help_.CurrentContext(), WProcess::kProcessHelpContext);
  EXPECT_EQ(help_.Depth(), 1u) << "activation clears the stack of contexts";
}

// Counts the pixels of a colour that PaintIconic draws into a bitmap.
int PixelsOf(CountingProcess* p, COLORREF color) {
  RECT r;
  GetClientRect(p->Handle(), &r);
  HDC screen = GetDC(nullptr);
  // A new memory DC holds only a monochrome bitmap of one pixel, so a bitmap compatible with the
  // screen is selected to keep the colours.
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  p->PaintIconic(dc);
  int count = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) count += GetPixel(dc, x, y) == color;
  // A bitmap cannot be deleted while a DC holds it, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return count;
}

TEST_F(ProcessWindowTest, MinimisedLookRunInGreenStopInRed) {
  CountingProcess* p = Open(kProcCanPause, true, 100);
  Pump();
  EXPECT_GT(PixelsOf(p, RGB(0, 128, 0)), 0);
  EXPECT_EQ(PixelsOf(p, RGB(255, 0, 0)), 0);
  // Pausing swaps the colours: green while running, red while stopped, never both.
  Press(IDOK);
  EXPECT_EQ(PixelsOf(p, RGB(0, 128, 0)), 0);
  EXPECT_GT(PixelsOf(p, RGB(255, 0, 0)), 0);
}

// Lets Wine put what the windows painted on the screen: it does so while
// the thread waits for messages.
void SettleScreen() {
  // Keeps serving messages for about 300 ms. Each wait ends on input or after 50 ms, so an idle
  // queue cannot hold it up.
  DWORD until = GetTickCount() + 300;
  while (GetTickCount() < until) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Pump();
  }
}

// Dark pixels, and the count of distinct colours, of a window on the screen.
struct OnScreen {
  int dark = 0;
  size_t colours = 0;
};

// Works on screen coordinates, so whatever covers the window is counted too. A colour is dark when
// its three channels add up to less than 0x120, which is 288: a grey of 95 gives 285 and counts, a
// grey of 96 gives 288 and does not.
OnScreen Look(const ScreenImage& screen, HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  OnScreen seen;
  std::map<uint32_t, int> colours = screen.Colours(r.left, r.top, r.right, r.bottom);
  seen.colours = colours.size();
  for (const auto& [colour, count] : colours)
    if ((colour >> 16) + ((colour >> 8) & 0xFF) + (colour & 0xFF) < 0x120) seen.dark += count;
  return seen;
}

// A completed process with its result and one that runs beside it, on the
// whole screen as the X server holds it: each shows its message, the
// completed gauge its text, the running gauge its bar. The screenshot is
// kept for a person to look at.
TEST_F(ProcessWindowTest, ProcessWindowsReachTheScreen) {
  frame_->Show(SW_SHOW);
  // This process gets its own flag because gone_ follows only the one made by Open; Idle below
  // therefore makes all eight passes, more than the four steps needed.
  bool doneGone = false;
  auto* done =
      new CountingProcess(frame_, &list_, &messages_, &help_, kProcProgressBar | kProcStayOpen, &doneGone);
  app_.MakeWindow(done);
  Idle(8);
  // Three passes out of a total of 10 leave this one at 30 percent, so its bar is only partly
  // filled.
  CountingProcess* running = Open(kProcProgressBar | kProcCanPause, true, 10);
  Pump();
  Idle(3);
  // Moves the running window down so that both can be seen; the zero sizes are ignored because of
  // SWP_NOSIZE.
  SetWindowPos(running->Handle(), nullptr, 40, 220, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RedrawWindow(frame_->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  SettleScreen();
  ScreenImage screen;
  ASSERT_TRUE(screen.Capture()) << "no display to read";
  EXPECT_TRUE(screen.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/process-windows-screen.png"));
  ASSERT_FALSE(doneGone);
  ASSERT_EQ(done->Gauge()->Caption(), "Completed");
  for (CountingProcess* p : {done, running}) {
    SCOPED_TRACE(p == done ? "completed" : "running");
    EXPECT_GT(Look(screen, GetDlgItem(p->Handle(), IDC_PROCESS_MESSAGE)).dark, 50) << "Counting the records";
  }
  EXPECT_GT(Look(screen, done->Gauge()->Handle()).dark, 30) << "Completed";
  EXPECT_GE(Look(screen, running->Gauge()->Handle()).colours, 3u) << "a bar part done";
}

}  // namespace
