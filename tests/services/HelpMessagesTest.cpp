// The help private messages as dialogs and windows send them to the frame,
// answered through the help manager with a recording help engine.
#include "services/help/HelpMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records calls in three parallel vectors: entries with the same index belong to the same call.
class RecordingCaller : public HelpCaller {
 public:
  bool Call(WindowRef window, const char*, unsigned command, std::uintptr_t data) override {
    windows.push_back(window);
    commands.push_back(command);
    data_.push_back(data);
    return true;
  }
  std::vector<WindowRef> windows;
  std::vector<unsigned> commands;
  std::vector<std::uintptr_t> data_;
};

// The window procedure is a plain function and cannot see the fixture, so it finds the current
// test's manager here.
HelpManager* frameHelp = nullptr;

LRESULT CALLBACK FrameProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Without a manager, or when the message is not taken as a help message, default handling
  // applies. Creating a window already sends messages, so the null check is needed before SetUp
  // has finished.
  if (frameHelp && HandleHelpMessage(*frameHelp, msg, wParam, lParam)) return 0;
  return DefWindowProcA(window, msg, wParam, lParam);
}

class HelpMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "HelpTestFrame";
    // The class stays registered after the first test. Later calls fail for that reason, and the
    // windows use the existing class.
    RegisterClassA(&wc);
    frame_ = CreateWindowA("HelpTestFrame", "Frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           wc.hInstance, nullptr);
    dialog_ = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, frame_, nullptr, nullptr, nullptr);
    // Made after the frame because it needs the frame's handle.
    help_ = std::make_unique<HelpManager>(caller_, reinterpret_cast<WindowRef>(frame_), "TAVRIN.HLP");
    frameHelp = help_.get();
  }
  void TearDown() override {
    // Cleared first, since windows still receive messages while they are destroyed and the next
    // test creates its frame before its manager.
    frameHelp = nullptr;
    DestroyWindow(dialog_);
    DestroyWindow(frame_);
  }

  RecordingCaller caller_;
  std::unique_ptr<HelpManager> help_;
  HWND frame_ = nullptr, dialog_ = nullptr;
};

TEST_F(HelpMessagesTest, ContextMessagesPushPopAndReplaceTheTop) {
  SendHelpContext(frame_, dialog_, 6, kHelpContextPush);
  SendHelpContext(frame_, dialog_, 1221, kHelpContextPush);
  EXPECT_EQ(help_->CurrentContext(), 1221u);
  SendHelpContext(frame_, dialog_, 1223, kHelpContextSet);
  EXPECT_EQ(help_->CurrentContext(), 1223u);
  EXPECT_EQ(help_->Depth(), 2u);
  // 1221 was replaced by 1223, so this pop finds a different top and changes nothing.
  SendHelpContext(frame_, dialog_, 1221, kHelpContextPop);
  EXPECT_EQ(help_->CurrentContext(), 1223u);
  SendHelpContext(frame_, dialog_, 1223, kHelpContextPop);
  EXPECT_EQ(help_->CurrentContext(), 6u);
  // Sent by hand with 7 as the action, which is none of the known ones: 99 must not reach the
  // stack.
  SendMessageA(frame_, kMsgHelpContext, 99, MAKELPARAM(0, 7));
  EXPECT_EQ(help_->CurrentContext(), 6u);
  EXPECT_EQ(help_->Depth(), 1u);
}

TEST_F(HelpMessagesTest, HelpRequestsShowTheCurrentOrTheMenuItemContext) {
  SendMessageA(frame_, kMsgHelpRequest, 0, 0);
  SendHelpContext(frame_, dialog_, 1225, kHelpContextPush);
  SendMessageA(frame_, kMsgHelpRequest, 0, 0);
  help_->SetMenuContext(112);
  // The first two requests, with lParam 0, show 13 for the empty stack and then the pushed 1225.
  // This one, with lParam 1, shows the menu item's 112 although 1225 is still on the stack.
  SendMessageA(frame_, kMsgHelpRequest, 0, 1);
  ASSERT_EQ(caller_.commands.size(), 3u);
  EXPECT_EQ(caller_.commands, (std::vector<unsigned>{kHelpContext, kHelpContext, kHelpContext}));
  EXPECT_EQ(caller_.data_, (std::vector<std::uintptr_t>{13, 1225, 112}));
  EXPECT_EQ(caller_.windows[0], reinterpret_cast<WindowRef>(frame_));
}

}  // namespace
