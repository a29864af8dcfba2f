// The file dialogs of the portable core over Windows: the Open File and
// Save File As dialogs of DiskFile, answering host paths.
#pragma once

#include <windows.h>

#include "services/files/FileChooser.h"

class FileDialogs;
class MsgMgr;

class WinFileChooser : public FileChooser {
 public:
  // `dialogs` (null: those of Windows) and `messages` must outlive the
  // chooser.
  WinFileChooser(HWND owner, FileDialogs* dialogs, MsgMgr* messages);

  int ChooseOpen(const char* filterName, const char* pattern, const char* defaultExtension,
                 std::string& path) override;
  int ChooseSaveAs(const char* filterName, const char* pattern, const char* requiredExtension,
                   std::string& path) override;
  void ReportOpenError(int code, const char* path) override;

 private:
  HWND owner_;
  FileDialogs* dialogs_;
  MsgMgr* messages_;
};
