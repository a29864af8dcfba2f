// What a view sorter asks of the windows around it, without windows.h: its
// progress dialog and, for a sorter that runs its own loop, the dispatch of
// waiting messages and the wait cursor. The program sets its host at start
// (ViewSortingDlg.h); without one a sorter shows nothing and pumps nothing.
#pragma once

#include <memory>

// One sorter's modeless progress dialog; the dialog goes with the object.
class SortProgress {
 public:
  virtual ~SortProgress() = default;
  // False once the user closed the dialog.
  virtual bool IsOpen() const = 0;
  virtual void Show(const char* text) = 0;
};

class SortHost {
 public:
  virtual ~SortHost() = default;
  // The dialog, shown; null when it cannot be made.
  virtual std::unique_ptr<SortProgress> OpenProgress() = 0;
  // Dispatches every waiting message, the dialog's through the dialog
  // first. False when the program is ending (the quit stays queued).
  virtual bool PumpMessages(SortProgress* progress) = 0;
  virtual void SetWaitCursor(bool on) = 0;
};

// The host every sorter made afterwards uses; null for none. Not owned.
void SetSortHost(SortHost* host);
SortHost* GetSortHost();
