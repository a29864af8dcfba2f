// Helpers of the window tests: a scratch directory of the test's own, and
// answering the message box that the code under test shows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// A fresh, empty directory under the temporary directory, removed with its
// files when the object goes.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const char* name);
  ~ScratchDirectory();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

// What a message box showed before it was answered.
struct SeenBox {
  bool seen = false;
  std::string caption;
  std::string text;
  bool hasYes = false, hasNo = false, hasOk = false;
};

// Runs `show` (which opens a message box on this thread) and answers the
// box with the button `answer` once it is up.
SeenBox AnswerMessageBox(int answer, const std::function<void()>& show);

// The whole contents of a file, or "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
