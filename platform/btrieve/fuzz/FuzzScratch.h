// The scratch folder of a libFuzzer harness, and the working folder the
// harness started in. libFuzzer names corpus files relative to that folder,
// and the code under test may change it (opening a dictionary does): an
// Input puts it back when the input is done. The scratch folder, made under
// TMPDIR when that is set, goes when the harness exits; a harness that
// cannot make it stops at once.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class FuzzScratch {
 public:
  FuzzScratch(const char* fallbackBase, const char* prefix) {
    const char* base = getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base ? base : fallbackBase) + "/" + prefix + "XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) abort();
    path_ = pattern;
    start_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~FuzzScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    if (start_ >= 0) close(start_);
  }
  FuzzScratch(const FuzzScratch&) = delete;
  FuzzScratch& operator=(const FuzzScratch&) = delete;

  const std::string& path() const { return path_; }

  class Input {
   public:
    explicit Input(const FuzzScratch& scratch) : start_(scratch.start_) {}
    ~Input() {
      if (start_ >= 0) (void)!fchdir(start_);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

   private:
    int start_;
  };

 private:
  std::string path_;
  int start_ = -1;
};
