/*
 * Makes a unique directory under /tmp for a test, deletes the tree on destruction, and reads or
 * writes whole files as bytes.
 */
#include "tests/db/TempDir.h"

#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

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
  // Goes back to the directory current at construction first, so the process isn't left inside the
  // removed tree.
  if (!previousDirectory_.empty() && chdir(previousDirectory_.c_str()) != 0) std::perror("chdir");
  // FTW_DEPTH gives a directory's contents before itself, since remove takes only empty
  // directories; FTW_PHYS keeps links from being followed.
  if (!path_.empty()) nftw(path_.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
