// Dispatch through the message maps: messages by number, menu commands by
// id, child notifications by control id, overriding in derived tables, and
// the fall-through to the window's defaults.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/owl/Button.h"
#include "platform/owl/MessageMap.h"
#include "platform/owl/Window.h"
#include "tests/platform/owl/OwlTestSupport.h"

namespace {

// Sends messages to a window class and a class derived from it, and reads from a log which handler
// answered. Each class has one static table linked to that of its base, and a lookup tries its own
// entries before it goes on to the base. What no table claims reaches the DefWndProc,
// DefCommandProc and DefChildProc overrides, which log it and pass it on to owl::Window. The tests
// empty the log after Create(), so that it holds only what they cause themselves.
constexpr UINT kPing = WM_USER + 10;
constexpr UINT kPong = WM_USER + 11;
constexpr UINT kUnmapped = WM_USER + 12;
constexpr int kButtonId = 600;

class BaseWindow : public owl::Window {
 public:
  BaseWindow() : owl::Window(nullptr, "Dispatch") {}

  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&owl::Window::ClassMap(),
                                     {
                                         owl::OnMessage(kPing, &BaseWindow::Ping),
                                         owl::OnMessage(kPong, &BaseWindow::Pong),
                                         owl::OnCommand(500, &BaseWindow::Command500),
                                     });
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  // Windows sends many messages of its own while a window is made and shown; only those from
  // WM_USER up are logged, as the distance from it, so kUnmapped becomes "default 12".
  void DefWndProc(owl::Message& msg) override {
    if (msg.message >= WM_USER) log.push_back("default " + std::to_string(msg.message - WM_USER));
    owl::Window::DefWndProc(msg);
  }
  void DefCommandProc(owl::Message& msg) override {
    log.push_back("default command " + std::to_string(msg.CommandId()));
    owl::Window::DefCommandProc(msg);
  }
  void DefChildProc(owl::Message& msg) override {
    log.push_back("default child " + std::to_string(msg.CommandId()) + " code " +
                  std::to_string(msg.NotifyCode()));
    owl::Window::DefChildProc(msg);
  }

  std::vector<std::string> log;

 protected:
  void Ping(owl::Message& msg) {
    log.push_back("base ping");
    // Differs from the 42 of the derived handler, so the result of SendMessageA also tells which
    // of the two ran.
    msg.result = 41;
  }
  void Pong(owl::Message& msg) {
    log.push_back("base pong");
    msg.result = 7;
  }
  void Command500(owl::Message&) { log.push_back("base command 500"); }
};

// Overrides one message of its base and adds a command and a child entry.
class DerivedWindow : public BaseWindow {
 public:
  // Starts from BaseWindow's table, so kPong and command 500 are still found although they are not
  // repeated here.
  static const owl::MessageMap& ClassMap() {
    static const owl::MessageMap map(&BaseWindow::ClassMap(),
                                     {
                                         owl::OnMessage(kPing, &DerivedWindow::DerivedPing),
                                         owl::OnCommand(501, &DerivedWindow::Command501),
                                         owl::OnChild(kButtonId, &DerivedWindow::ButtonNotice),
                                     });
    return map;
  }
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

 private:
  void DerivedPing(owl::Message& msg) {
    log.push_back("derived ping " + std::to_string(msg.wParam));
    msg.result = 42;
  }
  void Command501(owl::Message&) { log.push_back("derived command 501"); }
  void ButtonNotice(owl::Message& msg) { log.push_back("button " + std::to_string(msg.NotifyCode())); }
};

TEST(MessageMapTest, FindsOwnEntriesBeforeTheBaseTable) {
  const owl::MapEntry* ping = DerivedWindow::ClassMap().Find(owl::EntryKind::kMessage, kPing);
  const owl::MapEntry* basePing = BaseWindow::ClassMap().Find(owl::EntryKind::kMessage, kPing);
  ASSERT_NE(ping, nullptr);
  ASSERT_NE(basePing, nullptr);
  EXPECT_NE(ping, basePing);
  // Both lookups give the same pointer: an inherited entry is found in the base table itself, not
  // in a copy.
  EXPECT_EQ(DerivedWindow::ClassMap().Find(owl::EntryKind::kMessage, kPong),
            BaseWindow::ClassMap().Find(owl::EntryKind::kMessage, kPong));
  // A number is looked up within its own kind only.
  EXPECT_EQ(DerivedWindow::ClassMap().Find(owl::EntryKind::kCommand, kPing), nullptr);
  // 501 is registered as a command, so asking for it as a message finds nothing, although the
  // number exists.
  EXPECT_EQ(DerivedWindow::ClassMap().Find(owl::EntryKind::kMessage, 501), nullptr);
  EXPECT_NE(DerivedWindow::ClassMap().Find(owl::EntryKind::kChild, kButtonId), nullptr);
}

TEST(MessageMapTest, WindowDispatchesByTheTableOfItsClass) {
  DerivedWindow window;
  ASSERT_TRUE(window.Create());
  window.log.clear();

  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    std::vector<std::string> log;
  };
  // Each row gives a message, its expected result and the log it must leave. The last one has 1 in
  // the high word of wParam, as an accelerator sends it; the command id is the low word alone,
  // 502.
  const Case cases[] = {
      {kPing, 3, 0, 42, {"derived ping 3"}},
      {kPong, 0, 0, 7, {"base pong"}},
      {kUnmapped, 0, 0, 0, {"default 12"}},
      {WM_COMMAND, 500, 0, 0, {"base command 500"}},
      {WM_COMMAND, 501, 0, 0, {"derived command 501"}},
      {WM_COMMAND, MAKEWPARAM(502, 1), 0, 0, {"default command 502"}},
  };
  for (const Case& c : cases) {
    window.log.clear();
    // The message number is added to a failure, since the loop itself does not show which row it
    // was in.
    EXPECT_EQ(SendMessageA(window.Handle(), c.message, c.wParam, c.lParam), c.result) << c.message;
    EXPECT_EQ(window.log, c.log) << c.message;
  }
  window.Destroy();
}

TEST(MessageMapTest, ChildNotificationsGoToTheEntryOfTheControlId) {
  DerivedWindow window;
  window.attr.w = 300;
  window.attr.h = 200;
  // Both buttons are made before Create(), which gives them their windows along with the parent's.
  // Only the first one's id has an entry in the table.
  auto* button = new owl::Button(&window, kButtonId, "Press", 10, 10, 80, 24);
  auto* other = new owl::Button(&window, kButtonId + 1, "Other", 10, 40, 80, 24);
  ASSERT_TRUE(window.Create());
  window.log.clear();

  button->Click();
  other->Click();
  // The notification of button 601 ends in DefChildProc and not in DefCommandProc: a WM_COMMAND
  // from a control is kept apart from a menu command.
  EXPECT_EQ(window.log, (std::vector<std::string>{"button " + std::to_string(BN_CLICKED),
                                                  "default child 601 code " + std::to_string(BN_CLICKED)}));
  window.Destroy();
}

TEST(MessageMapTest, FromHandleFindsTheObjectWhileItsWindowLives) {
  DerivedWindow window;
  ASSERT_TRUE(window.Create());
  // Saved because Handle() answers null after Destroy(), and the last check needs the old value to
  // show that it no longer leads to the object.
  HWND hwnd = window.Handle();
  EXPECT_EQ(owl::Window::FromHandle(hwnd), &window);
  window.Destroy();
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_EQ(owl::Window::FromHandle(hwnd), nullptr);
}

}  // namespace
