/*
 * Hands each record to the Windows common dialogs, whose zero result, for a cancel or a dialog
 * error, becomes false.
 */
#include "services/files/FileDialogs.h"

namespace {

class CommonFileDialogs : public FileDialogs {
 public:
  bool RunOpen(OPENFILENAMEA& record) override { return GetOpenFileNameA(&record) != 0; }
  bool RunSave(OPENFILENAMEA& record) override { return GetSaveFileNameA(&record) != 0; }
};

}  // namespace

FileDialogs& FileDialogs::System() {
  static CommonFileDialogs dialogs;
  return dialogs;
}
