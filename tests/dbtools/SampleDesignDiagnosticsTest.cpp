// The sample database's stored designs pass the form and list diagnostics:
// what a user opens first must not greet them with errors.
#include <gtest/gtest.h>

#include <memory>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "dbtools/diagnostics/FormDiagnostics.h"
#include "dbtools/diagnostics/ReportDiagnostics.h"
#include "designs/DesignBody.h"
#include "designs/FormsRecord.h"
#include "platform/btrieve/BtrCall.h"
#include "reports/model/ReportStream.h"
#include "samples/SampleDatabase.h"
#include "samples/SampleDesigns.h"
#include "samples/SampleSchema.h"
#include "tests/base/TempDir.h"
#include "tests/dbtools/DiagFixture.h"

namespace {

// Makes the sample database in a temporary directory, opens it, reads its stored designs back and
// runs the diagnostics over them. The form and list test finds five designs by id in _FORMS; the
// report test walks the _REPORTS table and rebuilds a Report from the bytes of each record. Both
// accept a level of at most 2.
TEST(SampleDesignDiagnosticsTest, EveryDesignHasAtMostWarnings) {
  TempDir dir;
  ASSERT_EQ(0, MakeSampleDatabase(dir.File("SAMPLE"), dir.Path()));
  Database db(dir.File("SAMPLE/SAMPLE").c_str(), dir.Path(), nullptr);
  ASSERT_TRUE(db.IsOpen());
  RecordingHost host;
  for (const char* id :
       {kSampleCustomerForm, kSampleOrderForm, kSampleProductForm, kSampleProductList, kSampleCustomerList}) {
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
    // A negative level would satisfy the upper bound too, so the lower one is checked on its own.
    EXPECT_GE(level, 0) << id;
    EXPECT_LE(level, 2) << id << (host.shown.empty() ? "" : host.shown.back().body);
  }
  // The host is shared by the five runs, so a message shown for one design still fails here.
  EXPECT_TRUE(host.shown.empty());
}

// The report checks of regions and of the view are run on every report of
// the sample too: printing one must not stop at its diagnostics.
TEST(SampleDesignDiagnosticsTest, EveryReportHasAtMostWarnings) {
  TempDir dir;
  ASSERT_EQ(0, MakeSampleDatabase(dir.File("SAMPLE"), dir.Path()));
  Database db(dir.File("SAMPLE/SAMPLE").c_str(), dir.Path(), nullptr);
  ASSERT_TRUE(db.IsOpen());
  RecordingHost host;
  BtrieveTable reports(&db, "_REPORTS");
  ASSERT_EQ(reports.Open(0), 0);
  Field* body = reports.FindField(string("REPORT"));
  int checked = 0;
  // A status other than 0 ends the walk, a failed read as well as the end of the table; the count
  // checked after the loop rules out a walk that read nothing.
  for (int op = btr::kOpGetFirst; reports.Get(op, nullptr) == 0; op = btr::kOpGetNext) {
    // The same Field object serves the whole walk, so its length is asked again for the record
    // just read.
    std::vector<uint8_t> stream(static_cast<size_t>(body->GetDataLength()));
    body->GetBytes(stream.data(), static_cast<int>(stream.size()));
    int status = 0;
    std::unique_ptr<Report> report =
        ReadReportStream(stream.data(), stream.size(), &db, nullptr, nullptr, &status);
    ASSERT_TRUE(report) << status;
    ReportDiagnostics diagnostics(&host, &db, report.get(), nullptr);
    EXPECT_LE(diagnostics.Run(3, false), 2) << report->settings.Name() << "\n" << diagnostics.Body();
    ++checked;
  }
  reports.Close();
  EXPECT_GT(checked, 0);
}

}  // namespace
