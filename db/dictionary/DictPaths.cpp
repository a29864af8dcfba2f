/*
 * Splits and completes paths as plain strings, and asks the system only for the current directory,
 * a file's kind and a change of directory. The splitting functions build on FileNameStart, so dots
 * in directory names do not count. Relative paths are completed against the process's current
 * directory, so a successful ChangeDirectory alters what AbsolutePath and MakeFullPathName return
 * afterwards.
 */
#include "db/dictionary/DictPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "base/PathMapping.h"
#include "db/fields/FixedText.h"

size_t FileNameStart(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

bool HasExtension(const std::string& path) {
  return path.find('.', FileNameStart(path)) != std::string::npos;
}

std::string WithoutExtension(const std::string& path) {
  size_t dot = path.find('.', FileNameStart(path));
  return dot == std::string::npos ? path : path.substr(0, dot);
}

// The cut falls at or behind the name's start, so that index still fits the shortened path:
// "/data/CUSTOMERS.DDF" becomes "/data/CUSTOMERS", then "CUSTOMERS", then "CUSTOMER".
std::string BaseNameId(const std::string& path) {
  std::string name = WithoutExtension(path).substr(FileNameStart(path));
  return name.substr(0, kIdLength);
}

namespace {

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return std::string();
  return buffer.data();
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string cwd = CurrentDirectory();
  if (path.empty()) return cwd;
  if (cwd.empty() || cwd.back() != '/') cwd += '/';
  return cwd + path;
}

std::string DirectoryOf(const std::string& path) {
  size_t start = FileNameStart(path);
  if (start == 0) return std::string();
  // The separator itself is the root here; cutting it off would give "", which means no directory.
  if (start == 1) return path.substr(0, 1);
  return path.substr(0, start - 1);
}

bool MakeFullPathName(const std::string& directory, const std::string& programDirectory, std::string& out) {
  if (directory == "$")
    out = programDirectory;
  else if (HasDrive(directory))
    out = DrivePathToHost(directory);
  else
    out = AbsolutePath(directory);
  while (!out.empty() && (out.back() == '/' || out.back() == '\\')) out.pop_back();
  return !out.empty();
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ChangeDirectory(const std::string& directory) {
  return !directory.empty() && chdir(directory.c_str()) == 0;
}
