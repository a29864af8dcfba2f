// The progress dialog of view sorting (dialog 4250, "Sorting...") and the
// program's SortHost over Windows: it makes the dialog, pumps the messages
// of a sorter that runs its own loop, and shows the wait cursor meanwhile.
#pragma once

#include <windows.h>

#include "services/process/SortHost.h"

// The dialog procedure: on WM_INITDIALOG it centres the dialog over its
// parent and shows the creation parameter's text in 200; Cancel destroys
// it. Answers 1 for WM_INITDIALOG and WM_COMMAND, 0 otherwise.
INT_PTR CALLBACK VIEWSORTINGDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

class WinSortHost : public SortHost {
 public:
  // The dialogs come from `instance` and belong to `owner`, or to the
  // window that has the focus when owner is 0.
  WinSortHost(HINSTANCE instance, HWND owner) : instance_(instance), owner_(owner) {}

  std::unique_ptr<SortProgress> OpenProgress() override;
  bool PumpMessages(SortProgress* progress) override;
  void SetWaitCursor(bool on) override;

 private:
  HINSTANCE instance_;
  HWND owner_;
  HCURSOR savedCursor_ = nullptr;
};
