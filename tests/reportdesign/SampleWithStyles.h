// The base of window tests over the sample's copy with the program's style
// table beside it (the program keeps _STYLES in its own directory, which
// the copy's directory stands for): the database opened and a report
// manager over it, over the test's main window.
#pragma once

#include <memory>

#include "tests/reports/SampleOnPrinter.h"

class Database;
class ReportManager;

class SampleWithStyles : public SampleOnPrinter {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<Database> db_;
  std::unique_ptr<ReportManager> reports_;
};
