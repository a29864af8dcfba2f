// Calls the help engine on the program's help file and keeps the stack of
// help contexts, so that F1 and the Help buttons show the help of the window
// or dialog that is active; also remembers the context of the highlighted
// menu item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/help/HelpCaller.h"
#include "services/windows/WindowRef.h"

// Shown for a context request when no window has set a context.
constexpr unsigned kDefaultHelpContext = 13;

// What a help-context message asks for (the high word of its lParam).
enum HelpContextAction : unsigned {
  kHelpContextPop = 1,
  kHelpContextPush = 2,
  kHelpContextSet = 3,
};

class HelpManager {
 public:
  // The caller must outlive the manager.
  HelpManager(HelpCaller& caller, WindowRef window, const char* helpFile);

  // Replaces the window and the help file, each only when given.
  void Init(WindowRef window, const char* helpFile);

  unsigned CurrentContext() const { return contexts_.empty() ? 0 : contexts_.back(); }
  void PushContext(unsigned id) { contexts_.push_back(id); }
  // Pops the top context when id is 0 or equals it.
  void PopContext(unsigned id);
  // Replaces the top context (pushing one on an empty stack); with reset the
  // stack is emptied first.
  void SetContext(unsigned id, bool reset);
  void ClearContexts() { contexts_.clear(); }
  size_t Depth() const { return contexts_.size(); }

  void SetMenuContext(unsigned id) { menuContext_ = id; }
  unsigned GetMenuContext() const { return menuContext_; }
  void ClearMenuContext() { menuContext_ = 0; }

  // Runs a help command. A context request for context 0 shows the current
  // context (or kDefaultHelpContext); a partial-key request without a key
  // passes the empty key. True when help is open afterwards.
  bool Help(unsigned command, std::uintptr_t data);
  // Help on a context; 0 means the highlighted menu item's.
  bool ShowContext(unsigned id);
  bool IsHelpOpen() const { return helpOpened_; }

  // A help-context message: pop, push or set; other actions are ignored.
  void ApplyContextMessage(unsigned id, unsigned action);

  WindowRef Window() const { return window_; }
  const std::string& HelpFile() const { return helpFile_; }

 private:
  HelpCaller& caller_;
  std::vector<unsigned> contexts_;
  unsigned menuContext_ = 0;
  bool helpOpened_ = false;
  WindowRef window_;
  std::string helpFile_;
};
