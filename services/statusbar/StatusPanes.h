// The panes of the status bar as code without windows sees them: a text by
// pane number, -1 being the message area. DDStatusBar implements it.
#pragma once

class StatusPanes {
 public:
  virtual ~StatusPanes() = default;
  // Replaces the text of a pane (null clears it) and shows it at once.
  virtual void SetText(const char* text, int pane) = 0;
};
