// The files of a folder as a crash would leave them: Take copies them at a
// chosen moment (from a FaultVfs hook in the middle of a commit), Restore
// writes them back in place once the commit is over. Every descriptor it
// opened stays open until it goes, because closing one would drop the
// locks that SQLite holds on the same file in this process.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace btrtest {

class CrashImage {
 public:
  CrashImage() = default;
  ~CrashImage();  // REQUIRES: no connection on the files is still open
  CrashImage(const CrashImage&) = delete;
  CrashImage& operator=(const CrashImage&) = delete;

  void Take(const std::string& dir);
  void Restore(const std::string& dir);
  // Names of the files taken.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, std::string> files_;
  std::vector<int> fds_;
};

}  // namespace btrtest
