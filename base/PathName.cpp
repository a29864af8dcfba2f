/*
 * Cuts path text apart by position alone, without asking the file system. SplitPath takes the
 * drive, then everything up to the last separator, then divides the rest at its last dot; the four
 * parts joined in order give the path back.
 */
#include "base/PathName.h"

#include "base/AnsiCase.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

}  // namespace

PathParts SplitPath(const std::string& path) {
  PathParts parts;
  size_t start = 0;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    start = 2;
  }
  size_t slash = LastSeparator(path);
  size_t nameStart = start;
  if (slash != std::string::npos && slash >= start) {
    parts.directory = path.substr(start, slash + 1 - start);
    nameStart = slash + 1;
  }
  std::string file = path.substr(nameStart);
  // Searching only the file part keeps a dot in a directory name out. "A.B.C" gives "A.B" and
  // ".C".
  size_t dot = file.find_last_of('.');
  if (dot == std::string::npos) {
    parts.name = file;
  } else {
    parts.name = file.substr(0, dot);
    parts.extension = file.substr(dot);
  }
  return parts;
}

std::string DirectoryOfPath(const std::string& path) {
  size_t slash = LastSeparator(path);
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool TrimFullPath(std::string& path) {
  while (!path.empty() && IsSeparator(path.back())) path.pop_back();
  return !path.empty() && path.back() != ':';
}

bool HasExtension(const std::string& path, const std::string& ext) {
  // An empty ext becomes ".", which stands for a name ending in a dot.
  std::string wanted = !ext.empty() && ext[0] == '.' ? ext : "." + ext;
  return AnsiEqualNoCase(SplitPath(path).extension, wanted);
}
