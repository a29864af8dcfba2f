// The base of print tests over the sample database: a copy of the build's
// sample database made once per suite (runs must not touch the original)
// and the test printer installed.
#pragma once

#include <gtest/gtest.h>

#include <memory>

class Database;
class TempDir;

class SampleOnPrinter : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // The copy, opened.
  static std::unique_ptr<Database> OpenSample();
  // The suite's directory, which holds the copy ("SAMPLE").
  static TempDir& Dir() { return *dir_; }

 private:
  static TempDir* dir_;
};
