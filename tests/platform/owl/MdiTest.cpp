// MDI: a frame with its client and children that open, activate, route
// commands and close; the Window-menu commands; accelerators through the
// application's loop; the frame with two children on the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Application.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/MdiFrame.h"
#include "platform/owl/Window.h"
#include "tests/platform/owl/OwlTestIds.h"
#include "tests/platform/owl/OwlTestSupport.h"
#include "tests/services/ScreenImage.h"

namespace {

// Opens MDI children in a real frame and follows which one is active, who gets a command, who may
// refuse to close and what is deleted. A command sent to the frame is tried on the active child's
// table, then on the frame's, and ends in the frame's DefCommandProc; TestFrame and TestChild
// write each step to this shared log, which the fixture empties for every test. A closed child
// deletes itself, so the tests go on with saved handles and flags. The last tests put in a derived
// client window and read caption colours off the screen.
std::vector<std::string> commandLog;

class TestFrame : public owl::MdiFrame {
 public:
  TestFrame() : owl::MdiFrame("Test Frame", IDM_FRAME) {
    attr.x = 0;
    attr.y = 0;
    attr.w = 640;
    attr.h = 480;
  }
  // CM_BOTH is also in the child's table, which shows who is asked first; CM_FRAME_ONLY is not, so
  // it has to fall through to the frame.
  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&owl::MdiFrame::ClassMap(),
                                     {
                                         owl::OnCommand(CM_BOTH, &TestFrame::CmBoth),
                                         owl::OnCommand(CM_FRAME_ONLY, &TestFrame::CmFrameOnly),
                                     });
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  // Reached only by commands that neither the active child nor the frame has an entry for. It logs
  // the number and then lets the normal default run.
  void DefCommandProc(owl::Message& msg) override {
    commandLog.push_back("frame default " + std::to_string(msg.CommandId()));
    owl::MdiFrame::DefCommandProc(msg);
  }

 private:
  void CmBoth(owl::Message&) { commandLog.push_back("frame both"); }
  void CmFrameOnly(owl::Message&) { commandLog.push_back("frame only"); }
};

class TestChild : public owl::Window {
 public:
  TestChild(owl::MdiFrame* frame, const char* title, bool* deleted = nullptr)
      : owl::Window(frame, title), deleted_(deleted) {
    attr.w = 250;
    attr.h = 150;
  }
  // Reports the deletion through an outside flag, since the object itself cannot be asked once it
  // is gone.
  ~TestChild() override {
    if (deleted_) *deleted_ = true;
  }
  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&owl::Window::ClassMap(),
                                     {
                                         owl::OnCommand(CM_CHILD_ONLY, &TestChild::CmChildOnly),
                                         owl::OnCommand(CM_BOTH, &TestChild::CmBoth),
                                     });
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  // Lets a test make this child refuse; both WM_CLOSE and the close-all command respect the
  // answer.
  bool CanClose() override { return allowClose; }
  // DT_VCENTER works only together with DT_SINGLELINE, so the two flags belong together.
  void Paint(HDC dc, bool, PAINTSTRUCT&) override {
    RECT r;
    GetClientRect(Handle(), &r);
    DrawTextA(dc, Title().c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  bool allowClose = true;

 private:
  void CmChildOnly(owl::Message&) { commandLog.push_back(Title() + " only"); }
  void CmBoth(owl::Message&) { commandLog.push_back(Title() + " both"); }
  bool* deleted_;
};

class MdiTest : public testing::Test {
 protected:
  // The plain pointer is taken before the move, because app_ owns the frame afterwards. frame_
  // therefore stays valid as long as app_ does.
  MdiTest() : app_("MdiTest", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW) {
    auto frame = std::make_unique<TestFrame>();
    frame_ = frame.get();
    app_.SetMainWindow(std::move(frame));
    commandLog.clear();
  }
  // The window is made here and not in the constructor, because a fatal ASSERT cannot be used in a
  // constructor.
  void SetUp() override {
    ASSERT_TRUE(frame_->Create());
    frame_->Show(SW_SHOW);
  }
  // A test may have closed the frame already, as the exit test does. A quit message left in the
  // thread's queue would end the next message loop too early, so it must not carry over.
  void TearDown() override {
    if (frame_->Handle()) frame_->Destroy();
    owl_test::DropQuit();
  }
  // The keyboard handler is switched on before the window is made, because a new child becomes
  // active at once. If the window cannot be made, the null result passes through the cast and the
  // caller can check for it.
  TestChild* Open(const char* title, bool* deleted = nullptr, bool kbHandler = false) {
    auto* child = new TestChild(frame_, title, deleted);
    if (kbHandler) child->EnableKBHandler();
    return static_cast<TestChild*>(app_.MakeWindow(child));
  }
  // A high word and an lParam of zero are what a menu choice carries. The message is sent, so the
  // log is complete when this returns.
  void Command(UINT id) { SendMessageA(frame_->Handle(), WM_COMMAND, id, 0); }
  int MdiChildCount() {
    int count = 0;
    // The frame's list also holds the client and plain children, so only windows that say they are
    // MDI children, and have a handle, are counted.
    frame_->ForEach([&](owl::Window& w) { count += w.IsMdiChild() && w.Handle() ? 1 : 0; });
    return count;
  }

  owl::Application app_;
  TestFrame* frame_;
};

TEST_F(MdiTest, ChildrenOpenInTheClientAndTheLastOneIsActive) {
  TestChild* first = Open("First");
  TestChild* second = Open("Second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->IsMdiChild());
  EXPECT_FALSE(frame_->GetClient()->IsMdiChild());
  EXPECT_EQ(GetParent(first->Handle()), frame_->MdiClientHandle());
  EXPECT_EQ(frame_->ActiveChild(), second);
  // WM_MDIACTIVATE sent to the client takes the child to activate in wParam.
  SendMessageA(frame_->MdiClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->Handle()), 0);
  EXPECT_EQ(frame_->ActiveChild(), first);
  EXPECT_EQ(MdiChildCount(), 2);
}

// A WS_CHILD window of the frame (the status bar) was taken for an MDI child
// and created inside the MDI client.
TEST_F(MdiTest, PlainChildOfTheFrameIsNoMdiChild) {
  auto* bar = new owl::Window(frame_, "");
  // WS_CHILD is what marks the window as a plain child, so the style has to be set before
  // MakeWindow creates it.
  bar->attr.style = WS_CHILD | WS_VISIBLE;
  bar->attr.h = 20;
  ASSERT_NE(app_.MakeWindow(bar), nullptr);
  EXPECT_FALSE(bar->IsMdiChild());
  EXPECT_EQ(GetParent(bar->Handle()), frame_->Handle());
  EXPECT_EQ(MdiChildCount(), 0);
}

// A dialog over the frame counted as an MDI child and deleted itself at
// WM_NCDESTROY, though a modal dialog lives on its caller's stack.
TEST_F(MdiTest, DialogOverTheFrameIsNoMdiChild) {
  // Neither dialog is ever created: the answer has to be right from construction on, for a
  // template named by number as well as by string.
  owl::Dialog byId(frame_, IDD_TRANSFER);
  owl::Dialog byName(frame_, "TRANSFER");
  EXPECT_FALSE(byId.IsMdiChild());
  EXPECT_FALSE(byName.IsMdiChild());
}

TEST_F(MdiTest, ClosedChildDeletesItselfAndARefusingOneStays) {
  bool firstDeleted = false;
  bool secondDeleted = false;
  TestChild* first = Open("First", &firstDeleted);
  TestChild* second = Open("Second", &secondDeleted);
  // Saved now, because first is deleted by its own close and must not be used after that.
  HWND firstHandle = first->Handle();

  second->allowClose = false;
  SendMessageA(second->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(secondDeleted);
  EXPECT_NE(second->Handle(), nullptr);

  // The closed child is the inactive one, so second has to remain active.
  first->CloseWindow();
  EXPECT_TRUE(firstDeleted);
  EXPECT_FALSE(IsWindow(firstHandle));
  EXPECT_EQ(owl::Window::FromHandle(firstHandle), nullptr);
  EXPECT_EQ(MdiChildCount(), 1);
  EXPECT_EQ(frame_->ActiveChild(), second);
}

TEST_F(MdiTest, MenuCommandGoesToTheActiveChildFirst) {
  TestChild* first = Open("First");
  TestChild* second = Open("Second");
  ASSERT_EQ(frame_->ActiveChild(), second);

  struct Case {
    TestChild* active;
    UINT command;
    std::vector<std::string> log;
  };
  // Each row names the child to activate, the command and the expected log. The last row has no
  // entry anywhere, so the frame's default logs its number, 804.
  const Case cases[] = {
      {second, CM_CHILD_ONLY, {"Second only"}},  {second, CM_BOTH, {"Second both"}},
      {second, CM_FRAME_ONLY, {"frame only"}},   {first, CM_BOTH, {"First both"}},
      {first, CM_NOBODY, {"frame default 804"}},
  };
  for (const Case& c : cases) {
    // Activation comes before the log is cleared, so each row stands on its own and sees only what
    // its command wrote.
    SendMessageA(frame_->MdiClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(c.active->Handle()), 0);
    commandLog.clear();
    Command(c.command);
    EXPECT_EQ(commandLog, c.log) << c.command;
  }
}

TEST_F(MdiTest, WithoutChildrenTheFrameHandlesItsCommands) {
  // With no child open the frame's own entry takes CM_BOTH; CM_CHILD_ONLY has no entry in the
  // frame and ends in the default as 801.
  Command(CM_BOTH);
  Command(CM_CHILD_ONLY);
  EXPECT_EQ(commandLog, (std::vector<std::string>{"frame both", "frame default 801"}));
}

TEST_F(MdiTest, AcceleratorFromTheLoopReachesTheActiveChild) {
  Open("First");
  app_.SetAccelerators(LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDA_FRAME)));
  ASSERT_NE(app_.Accelerators(), nullptr);
  MSG msg = {};
  // The key goes to the frame, not to the child, so the log shows the accelerator's command being
  // routed: F5 reaches the child and F6 the frame.
  msg.hwnd = frame_->Handle();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_F5;
  EXPECT_TRUE(app_.ProcessAppMsg(msg));
  msg.wParam = VK_F6;
  EXPECT_TRUE(app_.ProcessAppMsg(msg));
  EXPECT_EQ(commandLog, (std::vector<std::string>{"First only", "frame only"}));
}

TEST_F(MdiTest, TileAndCascadeMoveTheChildren) {
  TestChild* first = Open("First");
  TestChild* second = Open("Second");
  Command(owl::kCmTileChildren);
  // Rectangles are taken relative to the client, the same coordinates that a child's attr uses, so
  // the two can be compared below.
  RECT a = owl_test::WindowRectIn(first->Handle(), frame_->MdiClientHandle());
  RECT b = owl_test::WindowRectIn(second->Handle(), frame_->MdiClientHandle());
  RECT client;
  GetClientRect(frame_->MdiClientHandle(), &client);
  // Tiled: side by side, together as wide as the client, without overlap.
  EXPECT_EQ(a.top, b.top);
  EXPECT_TRUE(a.right <= b.left || b.right <= a.left);
  EXPECT_EQ((a.right - a.left) + (b.right - b.left), client.right);
  // The creation attributes follow the tiled places.
  EXPECT_EQ(first->attr.x, a.left);
  EXPECT_EQ(first->attr.w, a.right - a.left);

  Command(owl::kCmCascadeChildren);
  a = owl_test::WindowRectIn(first->Handle(), frame_->MdiClientHandle());
  b = owl_test::WindowRectIn(second->Handle(), frame_->MdiClientHandle());
  // Cascading shifts each child both across and down but gives them the same width.
  EXPECT_NE(a.left, b.left);
  EXPECT_NE(a.top, b.top);
  EXPECT_EQ(a.right - a.left, b.right - b.left);
}

TEST_F(MdiTest, CloseAllClosesEveryChildOnlyWhenAllAgree) {
  bool firstDeleted = false;
  bool secondDeleted = false;
  Open("First", &firstDeleted);
  TestChild* second = Open("Second", &secondDeleted);
  // One refusal is enough to keep all: first would agree, yet it stays open, so every child has to
  // be asked before any is closed.
  second->allowClose = false;
  Command(owl::kCmCloseChildren);
  EXPECT_EQ(MdiChildCount(), 2);
  EXPECT_FALSE(firstDeleted);

  second->allowClose = true;
  Command(owl::kCmCloseChildren);
  EXPECT_TRUE(firstDeleted);
  EXPECT_TRUE(secondDeleted);
  EXPECT_EQ(MdiChildCount(), 0);
  EXPECT_EQ(frame_->ActiveChild(), nullptr);
}

TEST_F(MdiTest, KeyboardHandlerFollowsMdiActivation) {
  TestChild* first = Open("First", nullptr, true);
  TestChild* second = Open("Second", nullptr, true);
  EXPECT_EQ(app_.KBHandler(), second);
  SendMessageA(frame_->MdiClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first->Handle()), 0);
  EXPECT_EQ(app_.KBHandler(), first);
  // Closing first makes second active again, and the keyboard handler has to move with the
  // activation instead of staying on a deleted window.
  first->CloseWindow();
  EXPECT_EQ(app_.KBHandler(), second);
}

TEST_F(MdiTest, ExitClosesTheFrameAndItsChildrenGoWithIt) {
  bool deleted = false;
  Open("First", &deleted);
  // Only the frame's window goes; the object still belongs to app_, so frame_ can be asked for its
  // handle.
  Command(owl::kCmExit);
  EXPECT_EQ(frame_->Handle(), nullptr);
  EXPECT_TRUE(deleted);
  MSG msg;
  // Closing the main window must leave a quit message for the application's loop. PM_REMOVE takes
  // it out of the queue.
  EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// A client of its own, as the desktop is: it paints and takes right clicks.
class PaintingClient : public owl::MdiClient {
 public:
  explicit PaintingClient(owl::MdiFrame* frame) : owl::MdiClient(frame) {}
  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&owl::MdiClient::ClassMap(),
                                     {
                                         owl::OnMessage(WM_RBUTTONDOWN, &PaintingClient::WMRButtonDown),
                                     });
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }
  void Paint(HDC, bool, PAINTSTRUCT&) override { ++paints; }
  int paints = 0;
  std::vector<POINT> clicks;

 private:
  // Point() unpacks lParam, so MAKELPARAM(30, 40) is logged as x 30 and y 40.
  void WMRButtonDown(owl::Message& msg) { clicks.push_back(msg.Point()); }
};

class PaintingClientFrame : public owl::MdiFrame {
 public:
  PaintingClientFrame() : owl::MdiFrame("Desktop", 0) {}
  // Replaces the frame's standard client. The member stays null until this has run, which is why
  // the test checks it after Create().
  owl::MdiClient* InitClientWindow() override { return client = new PaintingClient(this); }
  PaintingClient* client = nullptr;
};

TEST(MdiClientTest, DerivedClientPaintsAndTakesRightClicks) {
  owl::Application app("Client", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW);
  auto owned = std::make_unique<PaintingClientFrame>();
  PaintingClientFrame* frame = owned.get();
  app.SetMainWindow(std::move(owned));
  ASSERT_TRUE(frame->Create());
  frame->Show(SW_SHOW);
  ASSERT_NE(frame->client, nullptr);
  EXPECT_EQ(frame->GetClient(), frame->client);
  EXPECT_EQ(owl::Window::FromHandle(frame->MdiClientHandle()), frame->client);

  SendMessageA(frame->MdiClientHandle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 40));
  ASSERT_EQ(frame->client->clicks.size(), 1u);
  EXPECT_EQ(frame->client->clicks[0].x, 30);
  EXPECT_EQ(frame->client->clicks[0].y, 40);
  // Showing the frame may already have painted the client, so the count starts again before the
  // forced repaint.
  frame->client->paints = 0;
  InvalidateRect(frame->MdiClientHandle(), nullptr, TRUE);
  UpdateWindow(frame->MdiClientHandle());
  EXPECT_GT(frame->client->paints, 0);

  // The subclassed client still makes and activates MDI children.
  auto* child = app.MakeWindow(new owl::Window(frame, "child"));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(frame->ActiveChild(), child);
  frame->Destroy();
  owl_test::DropQuit();
}

// The pixels of a child's caption bar on the screen, by colour.
std::map<uint32_t, int> CaptionColours(const ScreenImage& screen, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  const int border = GetSystemMetrics(SM_CYFRAME);
  // Keeps one pixel inside the caption at top and bottom. With a border of 4, a caption of 19 and
  // a window top of 100, the caption spans 104 to 123 and the strip 105 to 122.
  const int top = r.top + border + 1;
  return screen.Colours(r.left + border, top, r.right - border, top + GetSystemMetrics(SM_CYCAPTION) - 2);
}

// A COLORREF keeps red in the lowest byte, while the result has it in the highest of the three:
// RGB(0, 0, 128), stored as 0x800000, becomes 0x000080.
uint32_t Rgb(COLORREF colour) { return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour); }

// The frame with two cascaded children as the screen shows it: the active
// child's caption in the active caption colour, the other's in the inactive
// one. The screenshot is kept for a person to look at.
TEST_F(MdiTest, TheFrameWithTwoCascadedChildrenReachesTheScreen) {
  TestChild* first = Open("First child");
  TestChild* second = Open("Second child");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Command(owl::kCmCascadeChildren);
  RedrawWindow(frame_->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  owl_test::Pump();
  // The picture is read from the display, not from the windows, so it needs time to arrive there;
  // messages that come in meanwhile are handled by the second Pump.
  Sleep(300);
  owl_test::Pump();
  ScreenImage screen;
  ASSERT_TRUE(screen.Capture()) << "no display to read";
  EXPECT_TRUE(screen.WritePng(std::string(TAVRIN_SCREENSHOT_DIR) + "/mdi-cascaded-children-screen.png"));
  ASSERT_EQ(frame_->ActiveChild(), second);
  const uint32_t active = Rgb(GetSysColor(COLOR_ACTIVECAPTION));
  const uint32_t inactive = Rgb(GetSysColor(COLOR_INACTIVECAPTION));
  // With equal colours the counts below could not tell the active caption from the inactive one.
  ASSERT_NE(active, inactive);
  // Not const, because operator[] adds a missing colour with the count 0, which is just what the
  // checks for an absent colour rely on.
  std::map<uint32_t, int> secondCaption = CaptionColours(screen, second->Handle());
  std::map<uint32_t, int> firstCaption = CaptionColours(screen, first->Handle());
  EXPECT_GT(secondCaption[active], 0) << "the active child's caption";
  EXPECT_EQ(secondCaption[inactive], 0);
  EXPECT_GT(firstCaption[inactive], 0) << "the other child's caption";
  EXPECT_EQ(firstCaption[active], 0);
}

}  // namespace
