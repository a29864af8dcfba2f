// Pieces of Windows path names ("C:\DATA\ORDERS.DDF"), as text: splitting
// into drive, directory, name and extension, and the rules the file helpers
// apply to full paths. No length limit applies.
#pragma once

#include <string>

struct PathParts {
  std::string drive;      // "C:", or empty
  std::string directory;  // "\DATA\", with its trailing separator, or empty
  std::string name;       // "ORDERS"
  std::string extension;  // ".DDF", with its dot, or empty
};

PathParts SplitPath(const std::string& path);

// The text before the last backslash (or slash); empty without one.
std::string DirectoryOfPath(const std::string& path);

// Removes trailing backslashes and slashes from a full path. False when
// nothing remains or the last character left is a colon: "C:\DATA\" gives
// "C:\DATA" and true, "C:\" gives "C:" and false.
bool TrimFullPath(std::string& path);

// Whether the extension of path (after its last dot in the file name) equals
// ext, given with or without its dot, without regard to case.
bool HasExtension(const std::string& path, const std::string& ext);
