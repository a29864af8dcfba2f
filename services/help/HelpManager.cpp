/*
 * Keeps a stack of help contexts and passes help commands to the engine through the caller object.
 * A context request for 0 is resolved here, first from the stack and then from the default.
 */
#include "services/help/HelpManager.h"

HelpManager::HelpManager(HelpCaller& caller, WindowRef window, const char* helpFile)
    : caller_(caller), window_(0) {
  Init(window, helpFile);
}

void HelpManager::Init(WindowRef window, const char* helpFile) {
  if (window) window_ = window;
  if (helpFile) helpFile_ = helpFile;
}

void HelpManager::PopContext(unsigned id) {
  // A pop for a context that is not on top does nothing: with 5 and 7 stacked, popping 5 leaves
  // both.
  if (!contexts_.empty() && (id == 0 || id == contexts_.back())) contexts_.pop_back();
}

void HelpManager::SetContext(unsigned id, bool reset) {
  if (reset) contexts_.clear();
  // back() needs an entry, so an empty stack gets one first.
  if (contexts_.empty()) contexts_.push_back(id);
  contexts_.back() = id;
}

bool HelpManager::Help(unsigned command, std::uintptr_t data) {
  if (command == kHelpContext && data == 0) {
    data = CurrentContext();
    if (data == 0) data = kDefaultHelpContext;
  } else if (command == kHelpPartialKey && data == 0) {
    data = reinterpret_cast<std::uintptr_t>("");
  }
  caller_.Call(window_, helpFile_.c_str(), command, data);
  helpOpened_ = command != kHelpQuit;
  return helpOpened_;
}

// With no menu item highlighted either, 0 goes through and Help picks the current context.
bool HelpManager::ShowContext(unsigned id) { return Help(kHelpContext, id ? id : menuContext_); }

void HelpManager::ApplyContextMessage(unsigned id, unsigned action) {
  switch (action) {
    case kHelpContextPop:
      PopContext(id);
      break;
    case kHelpContextPush:
      PushContext(id);
      break;
    case kHelpContextSet:
      SetContext(id, false);
      break;
  }
}
