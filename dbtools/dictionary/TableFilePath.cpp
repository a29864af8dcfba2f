/*
 * Builds the host path of a table's file and decides whether a definition may use it. The host
 * path is stored before the checks, so the caller receives it even with a refusal. The checks
 * themselves run on the Windows form of that path.
 */
#include "dbtools/dictionary/TableFilePath.h"

#include <windows.h>

#include "base/PathMapping.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictPaths.h"
#include "resources/ResourceIds.h"
#include "services/files/HostPath.h"
#include "services/files/OpSys.h"

namespace {

// Whether the Windows path lies in the system's Windows folder or below it.
bool InSystemFolder(const std::string& path) {
  char windows[MAX_PATH + 1] = "";
  const UINT length = GetWindowsDirectoryA(windows, sizeof windows);
  if (length == 0 || length > MAX_PATH) return false;
  const std::string folder = windows;
  if (path.size() < folder.size() || lstrcmpiA(path.substr(0, folder.size()).c_str(), folder.c_str()) != 0)
    return false;
  // The prefix must end at a separator: with C:\WINDOWS, C:\WINDOWS\A.DAT counts as inside and
  // C:\WINDOWS2\A.DAT does not.
  return path.size() == folder.size() || path[folder.size()] == '\\';
}

}  // namespace

DefCheck CheckTableFilePath(const DataDictionary& dictionary, const TableDef& table, std::string* hostPath) {
  const std::string name = table.FileName();
  std::string directory;
  const bool resolved = MakeFullPathName(table.Directory(), dictionary.ProgramDirectory(), directory);
  *hostPath = dictionary.FilePath(table);
  const std::string windowsPath = resolved ? WindowsPath(*hostPath) : std::string();
  DefCheck refused;
  refused.message = IDS_INVALID_FILE_NAME;
  refused.control = kTableFileEdit;
  refused.texts = {windowsPath.empty() ? table.Directory() + "\\" + name : windowsPath};
  // An unresolved directory arrives here as an empty windowsPath and is refused too.
  if (!IsPlainFileName(name) || windowsPath.empty()) return refused;
  if (InSystemFolder(windowsPath) || !OpSys().ValidFileName(windowsPath.c_str())) return refused;
  return DefCheck();
}
