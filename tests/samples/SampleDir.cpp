/*
 * Copies the built sample database and the styles table into a temporary folder and keeps the
 * record manager running from construction to destruction.
 */
#include "tests/samples/SampleDir.h"

#include <filesystem>
#include <system_error>

#include "platform/btrieve/BtrCall.h"

namespace fs = std::filesystem;

// The build's sample database and the program folder beside it.
static const char* const kBuiltSample = TAVRIN_SAMPLE_DIR;
static const char* const kBuiltProgram = TAVRIN_SAMPLE_PROGRAM_DIR;

SampleDir::SampleDir() {
  BtrInit("");
  std::error_code error;
  fs::copy(kBuiltSample, dir_.File("SAMPLE"), fs::copy_options::recursive, error);
  // Skipped after a failure, because a successful second copy would clear the error.
  if (!error) fs::copy_file(fs::path(kBuiltProgram) / "_STYLES.DBF", dir_.File("_STYLES.DBF"), error);
  status_ = error ? 1 : 0;
}

SampleDir::~SampleDir() { BtrStop(); }
