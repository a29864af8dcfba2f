/*
 * Answers the two help messages that dialogs send to their main window and keeps what a test needs
 * to check them. A context message is logged and then passed to the help manager, so the manager's
 * stack follows the dialogs; a request is counted and goes no further. Reset brings the log, the
 * count and the stack back to their starting state.
 */
#include "tests/services/DialogTestFrame.h"

#include "services/help/HelpMessages.h"

DialogTestFrame::DialogTestFrame() : owl::Window(nullptr, "Dialog tests") {
  attr.x = 0;
  attr.y = 0;
  attr.w = 640;
  attr.h = 480;
  help_ = std::make_unique<HelpManager>(engine_, 0, "TAVRIN.HLP");
  Reset();
}

const owl::MessageMap& DialogTestFrame::ClassMap() {
  static const owl::MessageMap map(&owl::Window::ClassMap(),
                                   {
                                       owl::OnMessage(kMsgHelpContext, &DialogTestFrame::WMHelpContext),
                                       owl::OnMessage(kMsgHelpRequest, &DialogTestFrame::WMHelpRequest),
                                   });
  return map;
}

void DialogTestFrame::Reset() {
  contexts.clear();
  helpRequests = 0;
  help_->ClearContexts();
  help_->PushContext(kFrameContext);
}

void DialogTestFrame::WMHelpContext(owl::Message& msg) {
  // The action travels in the high word of lParam: MAKELPARAM(0, 7) is logged as action 7.
  contexts.push_back({static_cast<unsigned>(msg.wParam), HIWORD(msg.lParam)});
  HandleHelpMessage(*help_, msg.message, msg.wParam, msg.lParam);
  msg.result = 0;
}

void DialogTestFrame::WMHelpRequest(owl::Message& msg) {
  if (msg.lParam == 0) ++helpRequests;
  msg.result = 0;
}

DialogTestFrame& TestFrame() {
  static owl::Application* app = nullptr;
  static DialogTestFrame* frame = nullptr;
  if (!frame) {
    app = new owl::Application("Tavrin", GetModuleHandleA(nullptr), nullptr, "", SW_SHOWNORMAL);
    auto made = std::make_unique<DialogTestFrame>();
    // Taken before the move below gives the frame away.
    frame = made.get();
    app->SetMainWindow(std::move(made));
    frame->Create();
    frame->Show(SW_SHOWNORMAL);
    UpdateWindow(frame->Handle());
  }
  return *frame;
}
