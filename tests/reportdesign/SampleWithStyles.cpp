/*
 * Copies the style table in before opening the sample, then puts a report manager over the
 * database; teardown goes in the reverse order.
 */
#include "tests/reportdesign/SampleWithStyles.h"

#include <filesystem>

#include "db/Database.h"
#include "reports/model/ReportManager.h"
#include "tests/base/TempDir.h"
#include "tests/services/DialogTestMain.h"

void SampleWithStyles::SetUp() {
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

void SampleWithStyles::TearDown() {
  // SetUp may have stopped before making the manager, and TearDown still runs.
  if (reports_) reports_->SetDatabase(nullptr);
  reports_.reset();
  db_.reset();
}
