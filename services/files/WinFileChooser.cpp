/*
 * Runs the open and save dialogs through a DiskFile made for each call and turns the chosen path
 * into a host path. A non-zero dialog result goes back unchanged, with the caller's path
 * untouched. Error reports convert the other way, from host path to Windows path.
 */
#include "services/files/WinFileChooser.h"

#include "services/files/DiskFile.h"
#include "services/files/HostPath.h"
#include "services/messages/MsgMgr.h"

namespace {

// The dialogs' filter of one type: the name and the pattern, each ended by
// "|".
std::string Filter(const char* name, const char* pattern) {
  // A null pattern matches all files: "Forms" with null gives "Forms|*.*|".
  return std::string(name ? name : "") + "|" + (pattern ? pattern : "*.*") + "|";
}

// A chosen path that has no host path is as good as none.
constexpr int kNoHostPath = 3;

}  // namespace

WinFileChooser::WinFileChooser(HWND owner, FileDialogs* dialogs, MsgMgr* messages)
    : owner_(owner), dialogs_(dialogs), messages_(messages) {}

int WinFileChooser::ChooseOpen(const char* filterName, const char* pattern, const char* defaultExtension,
                               std::string& path) {
  DiskFile file(owner_, dialogs_);
  std::string filter = Filter(filterName, pattern);
  int result = file.OpenDialog(filter.c_str(), 1, defaultExtension, false, 0);
  if (result != 0) return result;
  path = HostPath(file.Path().c_str());
  // The caller's path has been overwritten by now, so on this failure it is left empty.
  return path.empty() ? kNoHostPath : 0;
}

int WinFileChooser::ChooseSaveAs(const char* filterName, const char* pattern, const char* requiredExtension,
                                 std::string& path) {
  DiskFile file(owner_, dialogs_);
  std::string filter = Filter(filterName, pattern);
  int result = file.SaveAsDialog(filter.c_str(), 1, requiredExtension, false, 0);
  if (result != 0) return result;
  path = HostPath(file.Path().c_str());
  return path.empty() ? kNoHostPath : 0;
}

void WinFileChooser::ReportOpenError(int code, const char* path) {
  if (!messages_) return;
  std::string shown = WindowsPath(path ? path : "");
  // A path with no Windows form is shown as it was given. The strings are passed as raw pointers,
  // so `shown` must live until the box returns.
  messages_->Notify("Error %d opening %s.", "Open File", MB_OK | MB_ICONHAND, code,
                    shown.empty() ? (path ? path : "") : shown.c_str());
}
