// How the core's host paths meet the paths the program's user knows: a
// directory in the drive form ("C:\TAVDATA") reaches the host through the
// drive mapping, and a host path is shown in the drive form. The Windows
// side installs the system's mapping at start; without one a drive path
// resolves to nothing and a host path is shown as it is.
#pragma once

#include <string>

class PathMapping {
 public:
  virtual ~PathMapping() = default;
  // The host path of a full path in the drive form; empty when it has none.
  virtual std::string HostPathOf(const std::string& drivePath) const = 0;
  // The drive form of a host path; empty when it has none.
  virtual std::string ShownPathOf(const std::string& hostPath) const = 0;
};

// REQUIRES: `mapping` outlives its use; null removes it.
void SetPathMapping(const PathMapping* mapping);

// Whether the path begins with a drive letter and a colon.
bool HasDrive(const std::string& path);
// The host path of a drive path through the mapping; empty without one.
std::string DrivePathToHost(const std::string& drivePath);
// A host path as the user knows it: its drive form when the mapping gives
// one, else the path itself.
std::string ShownPath(const std::string& hostPath);
