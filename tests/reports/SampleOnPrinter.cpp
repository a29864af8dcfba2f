/*
 * Copies the sample database once per suite into a temporary directory, from which OpenSample
 * opens it anew on each call; teardown deletes the directory object.
 */
#include "tests/reports/SampleOnPrinter.h"

#include <filesystem>

#include "db/Database.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/base/TempDir.h"
#include "tests/reports/TestPrinter.h"

TempDir* SampleOnPrinter::dir_ = nullptr;

void SampleOnPrinter::SetUpTestSuite() {
  BtrInit("");
  dir_ = new TempDir();
  // With an error_code, copy reports failure without throwing, so the assertion can print its
  // message.
  std::error_code error;
  std::filesystem::copy(TAVRIN_SAMPLE_DIR, dir_->File("SAMPLE"), std::filesystem::copy_options::recursive,
                        error);
  ASSERT_FALSE(error) << error.message();
  ASSERT_TRUE(TestPrinter::Install());
}

void SampleOnPrinter::TearDownTestSuite() {
  delete dir_;
  dir_ = nullptr;
}

std::unique_ptr<Database> SampleOnPrinter::OpenSample() {
  return std::make_unique<Database>(dir_->File("SAMPLE/SAMPLE.DDF").c_str(), dir_->Path(), nullptr);
}
