/*
 * Reserves a sort file name by creating the file, so the check and the claim are one step even
 * between processes.
 */
#include "db/sorting/SortFileName.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

std::string TempDirectory() {
  const char* dir = std::getenv("TMPDIR");
  std::string path = dir && *dir ? dir : "/tmp";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool MakeSortFileName(std::string& path) {
  static unsigned next = static_cast<unsigned>(getpid()) * 7919u;
  std::string dir = TempDirectory();
  // Tries each 16-bit number once. Process id 2 starts at 15838 (0x3DDE), so its first name is
  // SRT3DDF.TMP. Only a taken name leads to another try.
  for (int attempt = 0; attempt < 0x10000; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, "/SRT%04X.TMP", ++next & 0xFFFF);
    std::string candidate = dir + name;
    int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      close(fd);
      path = candidate;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}
