// The base of the style tests: the sample's copy opened with a report
// manager over it, and the program's _STYLES copied beside it (the
// program's styles live in its directory, which the copy stands for).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "db/Database.h"
#include "reports/model/ReportManager.h"
#include "tests/base/TempDir.h"
#include "tests/reports/SampleOnPrinter.h"
#include "tests/services/DialogTestMain.h"

class SampleStyles : public SampleOnPrinter {
 protected:
  void SetUp() override {
    std::error_code error;
    std::filesystem::copy_file(TAVRIN_STYLES_TABLE, Dir().File("_STYLES.DBF"),
                               std::filesystem::copy_options::skip_existing, error);
    ASSERT_FALSE(error) << error.message();
    db_ = OpenSample();
    ASSERT_TRUE(db_->IsOpen());
    reports_ = std::make_unique<ReportManager>(&MainWindow());
    reports_->SetDatabase(db_.get());
    ASSERT_NE(nullptr, reports_->GetStyleTable());
  }
  void TearDown() override {
    if (reports_) reports_->SetDatabase(nullptr);
    reports_.reset();
    db_.reset();
  }

  std::unique_ptr<Database> db_;
  std::unique_ptr<ReportManager> reports_;
};
