// The sample database's stored designs pass the form and list diagnostics:
// what a user opens first must not greet them with errors.
#include <gtest/gtest.h>

#include <memory>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "dbtools/diagnostics/FormDiagnostics.h"
#include "designs/DesignBody.h"
#include "designs/FormsRecord.h"
#include "samples/SampleDatabase.h"
#include "samples/SampleDesigns.h"
#include "samples/SampleSchema.h"
#include "tests/db/TempDir.h"
#include "tests/dbtools/DiagFixture.h"

namespace {

TEST(SampleDesignDiagnosticsTest, EveryDesignHasAtMostWarnings) {
  TempDir dir;
  ASSERT_EQ(0, MakeSampleDatabase(dir.File("SAMPLE"), dir.Path()));
  Database db(dir.File("SAMPLE/SAMPLE").c_str(), dir.Path(), nullptr);
  ASSERT_TRUE(db.IsOpen());
  RecordingHost host;
  for (const char* id : {kSampleCustomerForm, kSampleOrderForm, kSampleProductList, kSampleCustomerList}) {
    std::unique_ptr<DesignBody> body;
    {
      BtrieveTable forms(&db, "_FORMS");
      ASSERT_EQ(forms.Open(0), 0);
      ASSERT_EQ(FindStoredDesign(forms, id), 0) << id;
      ASSERT_GT(LoadStoredDesign(forms, kSampleDatabaseId, nullptr, body, nullptr), 0) << id;
      forms.Close();
    }
    StoredDesignWindows windows(&db, nullptr, nullptr);
    const int level = RunDesignDiagnostics(&host, &db, *body, windows.ViewOf(*body), nullptr, 3, false);
    EXPECT_GE(level, 0) << id;
    EXPECT_LE(level, 2) << id << (host.shown.empty() ? "" : host.shown.back().body);
  }
  EXPECT_TRUE(host.shown.empty());
}

}  // namespace
