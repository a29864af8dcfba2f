// A real small filesystem for the tests that fill a disk: a tmpfs mounted
// in a mount namespace of this process (so that it dies with the process)
// when the tests run as root; otherwise it says why not.
#pragma once

#include <cstdint>
#include <string>

class SmallFilesystem {
 public:
  SmallFilesystem(const std::string& at, const char* size);
  ~SmallFilesystem();
  SmallFilesystem(const SmallFilesystem&) = delete;
  SmallFilesystem& operator=(const SmallFilesystem&) = delete;
  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }

  // Takes all the free space but room bytes, or gives it back.
  bool Fill(int64_t room);
  void Empty();

 private:
  std::string Filler() const { return path_ + "/filler"; }

  std::string path_;
  std::string reason_;
  bool mounted_ = false;
};
