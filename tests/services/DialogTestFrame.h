// The main window of the dialog tests: it stands in for the program's frame
// and answers the help messages through a help manager over a recording
// help engine, logging each help-context message it receives.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "services/help/HelpManager.h"
#include "platform/owl/Application.h"
#include "platform/owl/Window.h"

struct HelpContextMessage {
  unsigned context;
  unsigned action;
  bool operator==(const HelpContextMessage& o) const { return context == o.context && action == o.action; }
};

class DialogTestFrame : public owl::Window {
 public:
  // The context the frame keeps on the help stack below every dialog's.
  static constexpr unsigned kFrameContext = 13;

  DialogTestFrame();

  static const owl::MessageMap& ClassMap();
  const owl::MessageMap& GetMessageMap() const override { return ClassMap(); }

  // Empties the log and the help stack but for the frame's context.
  void Reset();

  std::vector<HelpContextMessage> contexts;
  int helpRequests = 0;
  HelpManager& Help() { return *help_; }

 private:
  class NoHelpEngine : public HelpCaller {
   public:
    bool Call(WindowRef, const char*, unsigned, std::uintptr_t) override { return true; }
  };
  void WMHelpContext(owl::Message& msg);
  void WMHelpRequest(owl::Message& msg);

  NoHelpEngine engine_;
  std::unique_ptr<HelpManager> help_;
};

// One application with the frame as its main window for the whole program;
// the frame exists and is shown once this returns.
DialogTestFrame& TestFrame();
