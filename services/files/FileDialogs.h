// The Open File and Save File As common dialogs, behind an interface so that
// tests can stand in for the user.
#pragma once

#include <windows.h>
#include <commdlg.h>

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Runs the dialog on the record; false when the user cancelled.
  virtual bool RunOpen(OPENFILENAMEA& record) = 0;
  virtual bool RunSave(OPENFILENAMEA& record) = 0;

  // The common dialogs of Windows.
  static FileDialogs& System();
};
