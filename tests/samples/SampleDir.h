// A copy of the build's sample database in a temporary folder, with the
// record manager started for as long as it lives. The build makes the
// sample once with the same code (samples/MakeSample.cpp); each test works
// on its own copy, so no test waits for another.
#pragma once

#include <string>

#include "tests/base/TempDir.h"

class SampleDir {
 public:
  SampleDir();
  ~SampleDir();
  SampleDir(const SampleDir&) = delete;
  SampleDir& operator=(const SampleDir&) = delete;

  // 0 when the database was copied.
  int Status() const { return status_; }
  // The folder that holds the program's tables (_STYLES.DBF).
  std::string Path() const { return dir_.Path(); }
  std::string File(const std::string& name) const { return dir_.File("SAMPLE/" + name); }
  std::string Dictionary() const { return File("SAMPLE.DDF"); }

 private:
  TempDir dir_;
  int status_;
};
