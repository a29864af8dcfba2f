/*
 * Keeps one program-wide pointer to a mapping and answers path conversions through it, with a
 * fixed fallback for each while none is installed.
 */
#include "base/PathMapping.h"

#include <cctype>

namespace {

// Borrowed: replacing or removing it deletes nothing.
const PathMapping* installed = nullptr;

}  // namespace

void SetPathMapping(const PathMapping* mapping) { installed = mapping; }

bool HasDrive(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::string DrivePathToHost(const std::string& drivePath) {
  return installed ? installed->HostPathOf(drivePath) : std::string();
}

std::string ShownPath(const std::string& hostPath) {
  if (!installed || hostPath.empty()) return hostPath;
  std::string shown = installed->ShownPathOf(hostPath);
  return shown.empty() ? hostPath : shown;
}
