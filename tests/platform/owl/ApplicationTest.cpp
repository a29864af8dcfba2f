// The application object: start-up order, the Status rule, the message
// loop with its idle action, and the order in which the loop offers a
// message to its slots.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/owl/Application.h"
#include "platform/owl/MdiFrame.h"
#include "platform/owl/Window.h"
#include "tests/platform/owl/OwlTestIds.h"
#include "tests/platform/owl/OwlTestSupport.h"

namespace {

class RecordingApp : public owl::Application {
 public:
  RecordingApp() : owl::Application("Recorder", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW) {}

  void InitApplication() override { log.push_back("InitApplication"); }
  void InitInstance() override {
    log.push_back("InitInstance");
    owl::Application::InitInstance();
    if (failInstance)
      SetStatus(-9);
    else if (MainWindow())
      PostMessageA(MainWindow()->Handle(), WM_CLOSE, 0, 0);
  }
  void InitMainWindow() override {
    log.push_back("InitMainWindow");
    owl::Application::InitMainWindow();
  }
  bool IdleAction() override {
    ++idleCalls;
    return false;
  }

  std::vector<std::string> log;
  bool failInstance = false;
  int idleCalls = 0;
};

TEST(ApplicationTest, RunStartsInOrderAndLoopsUntilTheMainWindowCloses) {
  RecordingApp app;
  EXPECT_EQ(owl::Application::Current(), &app);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.log, (std::vector<std::string>{"InitApplication", "InitInstance", "InitMainWindow"}));
  ASSERT_NE(app.MainWindow(), nullptr);
  EXPECT_EQ(app.MainWindow()->Handle(), nullptr);
  EXPECT_EQ(app.MainWindow()->Title(), "Recorder");
}

TEST(ApplicationTest, NonZeroStatusAfterInitInstanceSkipsTheLoop) {
  RecordingApp app;
  app.failInstance = true;
  EXPECT_EQ(app.Run(), -9);
  EXPECT_EQ(app.idleCalls, 0);
  app.MainWindow()->Destroy();
  owl_test::DropQuit();
}

// A main window whose class cannot be created.
class BrokenMainApp : public owl::Application {
 public:
  BrokenMainApp() : owl::Application("Broken", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW) {}
  void InitMainWindow() override {
    auto window = std::make_unique<owl::Window>(nullptr, "broken");
    window->attr.style = WS_CHILD;  // a child without parent is refused
    SetMainWindow(std::move(window));
  }
};

TEST(ApplicationTest, MainWindowThatCannotBeCreatedStopsTheRun) {
  BrokenMainApp app;
  EXPECT_EQ(app.Run(), owl::kErrorMainWindow);
}

// Posts one message per idle call and quits after the third, so the test
// sees that the idle action runs whenever the queue is empty.
class IdleApp : public owl::Application {
 public:
  IdleApp() : owl::Application("Idle", GetModuleHandleA(nullptr), nullptr, "", SW_HIDE) {}
  bool IdleAction() override {
    ++idleCalls;
    if (idleCalls == 3)
      PostQuitMessage(5);
    else
      PostThreadMessageA(GetCurrentThreadId(), WM_USER + 1, 0, 0);
    return false;
  }
  bool ProcessAppMsg(MSG& msg) override {
    if (msg.message == WM_USER + 1) ++posted;
    return owl::Application::ProcessAppMsg(msg);
  }
  int idleCalls = 0;
  int posted = 0;
};

TEST(ApplicationTest, IdleActionRunsWhenTheQueueIsEmpty) {
  IdleApp app;
  EXPECT_EQ(app.Run(), 5);
  EXPECT_EQ(app.idleCalls, 3);
  EXPECT_EQ(app.posted, 2);
  app.MainWindow()->Destroy();
  owl_test::DropQuit();
}

// Records the slots ProcessAppMsg tries; each answers `answer`.
class SlotApp : public owl::Application {
 public:
  SlotApp() : owl::Application("Slots", GetModuleHandleA(nullptr), nullptr, "", SW_HIDE) {}
  bool ProcessDlgMsg(MSG&) override { return Record("Dlg"); }
  bool ProcessAccels(MSG&) override { return Record("Accels"); }
  bool ProcessMDIAccels(MSG&) override { return Record("MDIAccels"); }
  bool Record(const char* slot) {
    log.push_back(slot);
    return log.size() == stopAt;
  }
  std::vector<std::string> log;
  size_t stopAt = 0;
};

TEST(ApplicationTest, ProcessAppMsgOrderDependsOnTheKeyboardHandler) {
  SlotApp app;
  auto frame = std::make_unique<owl::MdiFrame>("Slots", 0);
  owl::MdiFrame* framePtr = frame.get();
  app.SetMainWindow(std::move(frame));
  ASSERT_TRUE(framePtr->Create());
  auto* child = new owl::Window(framePtr, "child");
  ASSERT_TRUE(child->Create());
  owl::Window popup(nullptr, "popup");

  struct Case {
    owl::Window* handler;
    size_t stopAt;
    std::vector<std::string> slots;
  };
  const Case cases[] = {
      {nullptr, 0, {"MDIAccels", "Accels"}},
      {child, 0, {"Accels", "MDIAccels", "Dlg"}},
      {&popup, 0, {"Accels", "Dlg", "MDIAccels"}},
      // The first slot that answers true ends the chain.
      {child, 2, {"Accels", "MDIAccels"}},
      {nullptr, 1, {"MDIAccels"}},
  };
  for (const Case& c : cases) {
    app.SetKBHandler(c.handler);
    app.log.clear();
    app.stopAt = c.stopAt;
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    EXPECT_EQ(app.ProcessAppMsg(msg), c.stopAt != 0);
    EXPECT_EQ(app.log, c.slots);
  }
  app.SetKBHandler(nullptr);
  framePtr->Destroy();
  owl_test::DropQuit();
}

TEST(ApplicationTest, MakeWindowDeletesAWindowThatCannotBeCreated) {
  owl::Window parent(nullptr, "parent");
  auto* orphan = new owl::Window(&parent, "orphan");  // its parent has no window yet
  orphan->attr.style = WS_CHILD;
  RecordingApp app;
  EXPECT_EQ(app.MakeWindow(orphan), nullptr);
  EXPECT_EQ(parent.FirstThat([](owl::Window&) { return true; }), nullptr);
}

// A window that deletes itself and whose WM_CREATE refuses: the creation
// fails after the window existed, so its final message comes inside Create.
class RefusingWindow : public owl::Window {
 public:
  explicit RefusingWindow(int* deletions) : owl::Window(nullptr, "refusing"), deletions_(deletions) {
    EnableAutoDelete();
  }
  ~RefusingWindow() override { ++*deletions_; }
  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&owl::Window::ClassMap(),
                                     {
                                         owl::OnMessage(WM_CREATE, &RefusingWindow::WMCreate),
                                     });
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

 private:
  void WMCreate(owl::Message& msg) { msg.result = -1; }
  int* deletions_;
};

// Regression: the final message of the failed creation deleted the object
// and MakeWindow deleted it again. The splash window, which deletes itself,
// did so whenever no window could be made (no display), and the program died
// of a stack overflow.
TEST(ApplicationTest, MakeWindowDeletesASelfDeletingWindowThatFailedOnce) {
  int deletions = 0;
  RecordingApp app;
  EXPECT_EQ(app.MakeWindow(new RefusingWindow(&deletions)), nullptr);
  EXPECT_EQ(deletions, 1);
}

}  // namespace
