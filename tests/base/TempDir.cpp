/*
 * Makes a fresh directory under /tmp and deletes it at the end, after going back to the earlier
 * current directory.
 */
#include "tests/base/TempDir.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

}  // namespace

TempDir::TempDir() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) previousDirectory_ = cwd;
  char pattern[] = "/tmp/tavrin-db-XXXXXX";
  if (mkdtemp(pattern)) path_ = pattern;
}

TempDir::~TempDir() {
  if (!previousDirectory_.empty() && chdir(previousDirectory_.c_str()) != 0) std::perror("chdir");
  // FTW_DEPTH visits contents before their directory, which remove() needs empty; FTW_PHYS does
  // not follow symbolic links.
  if (!path_.empty()) nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}
