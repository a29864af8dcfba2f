// How the core asks the user for a file without knowing about windows: the
// window side answers with the Open File and Save File As dialogs and shows
// the failure of an open it was asked for.
#pragma once

#include <string>

class FileChooser {
 public:
  virtual ~FileChooser() = default;

  // 0 with the chosen path in `path`; otherwise the dialog's code (-3 when
  // the user cancelled).
  virtual int ChooseOpen(const char* filterName, const char* pattern, const char* defaultExtension,
                         std::string& path) = 0;
  virtual int ChooseSaveAs(const char* filterName, const char* pattern, const char* requiredExtension,
                           std::string& path) = 0;

  // Tells the user that the chosen file could not be opened
  // ("Error %d opening %s.").
  virtual void ReportOpenError(int code, const char* path) = 0;
};
