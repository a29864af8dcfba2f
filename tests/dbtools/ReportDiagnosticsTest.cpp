// Report diagnostics over reports made in code, and the run they guard.
#include "dbtools/diagnostics/ReportDiagnostics.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/Database.h"
#include "db/views/ViewSpec.h"
#include "reports/model/ReportRegion.h"
#include "samples/SampleDatabase.h"
#include "tests/db/ShopDatabase.h"
#include "tests/base/TempDir.h"
#include "tests/dbtools/DiagFixture.h"
#include "tests/reports/RecordingOutput.h"
#include "tests/reports/ReportFixtures.h"

namespace {

// Gives each test its own sample database and a host that records what would be shown. Members are
// destroyed in reverse order, so the database goes before the directory that holds its files.
class ReportDiagnosticsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The reports of the fixtures are over the sample's CUSTOMER table.
    ASSERT_EQ(0, MakeSampleDatabase(dir_.File("SAMPLE"), dir_.Path()));
    db_ = std::make_unique<Database>(dir_.File("SAMPLE/SAMPLE").c_str(), dir_.Path(), nullptr);
    ASSERT_TRUE(db_->IsOpen());
  }
  // Runs the diagnostics over one report and returns the level found. The text is kept in body_
  // for Says and for failure messages, and each call replaces it, so Says speaks of the latest
  // Check only. In the cases below, level 2 goes with a "(W)" line, 3 with "(E)" and 4 with "(F)".
  int Check(Report& report, int threshold = 0, bool modal = false) {
    ReportDiagnostics diagnostics(&host_, db_.get(), &report, nullptr);
    const int level = diagnostics.Run(threshold, modal);
    body_ = diagnostics.Body();
    return level;
  }
  bool Says(const std::string& text) const { return body_.find(text) != std::string::npos; }

  TempDir dir_;
  std::unique_ptr<Database> db_;
  RecordingHost host_;
  std::string body_;
};

// Warnings are allowed here, hence "at most 2"; an error or a fatal finding would fail the test.
TEST_F(ReportDiagnosticsTest, TheCustomerListIsSound) {
  auto report = report_fixtures::CustomerList(db_.get());
  EXPECT_LE(Check(*report), 2) << body_;
}

TEST_F(ReportDiagnosticsTest, NoElementsIsFatal) {
  // A new standard report has its regions but no element yet.
  auto empty = std::make_unique<Report>(kReportStandard, db_.get());
  // Checks the premise first: if new reports came with elements, the level below would say nothing
  // about their absence.
  ASSERT_EQ(empty->GetElementCount(), 0);
  EXPECT_EQ(Check(*empty), 4) << body_;
  EXPECT_TRUE(Says("The report contains no report elements")) << body_;
  EXPECT_FALSE(Says("There are no regions defined for the report")) << body_;
}

// Each case spoils a sound customer list in one way and expects both the exact level and the
// wording. The level is compared for equality, so a change that also set off a worse finding would
// fail its case.
TEST_F(ReportDiagnosticsTest, FindingsByName) {
  struct Case {
    const char* title;
    // A plain function pointer is enough because the lambdas capture nothing; a case that needed a
    // capture would not compile here.
    void (*change)(Report&);
    int level;
    const char* text;
  };
  const Case cases[] = {
      {"break not sorted", [](Report& r) { r.GetDataView().SetSortList(string("NAME")); }, 3,
       "The report break field STATE is not in the view sort specification."},
      {"break not a field", [](Report& r) { r.GetDataView().SetBreakList(string("STATE,NOPE")); }, 3,
       "The report break field NOPE is not a field in the view."},
      {"margins over the page", [](Report& r) { r.settings.SetLeftMargin(r.settings.PageWidth()); }, 3,
       "The left plus right margins exceed the page width"},
      {"old margins",
       [](Report& r) {
         // The right margin is the same in the passing check at the end of this test, so it is the
         // bottom value of 10001 that brings the finding.
         r.FindElement("Detail")->def.SetRightMargin(1303);
         r.FindElement("Detail")->def.SetBottomMargin(10001);
       },
       3, "The right and bottom margins are invalid"},
      {"unknown trigger", [](Report& r) { r.FindElement("Detail")->def.SetTrigger(999); }, 3,
       "Element has an invalid trigger event"},
      {"unknown field", [](Report& r) { r.FindElement("Detail")->FieldRefs()[0].name = "NOSUCH"; }, 3,
       "Element field \"NOSUCH\" is an invalid report field"},
      // The view checks were not made: a report over a table that is gone
      // or a field its table no longer has reported nothing.
      {"table gone",
       [](Report& r) {
         // Keeps the kind of view and replaces its root table. This is the one case of level 4,
         // while a missing field, as in the next case, gives 3.
         r.GetDataView().Reset(r.GetDataView().GetKind(), string("GONE"), string("NAME"), string());
       },
       4, "(F) The root table ID in the view is invalid: GONE\r\n"},
      {"field gone",
       [](Report& r) { r.GetDataView().GetViewField(r.GetDataView().FindField("CITY"))->name = "TOWN"; }, 3,
       "The following field IDs defined in the view are invalid:\r\n\t(E) TOWN\t The field is not defined in "
       "the table definition.\r\n"},
      {"sort field outside the view", [](Report& r) { r.GetDataView().SetSortList(string("STATE,PHONE")); },
       3,
       "The following fields defined in the sort specification are invalid:\r\n\t(E) PHONE\t The sort field "
       "is "
       "not in the view's field list.\r\n"},
  };
  for (const Case& c : cases) {
    // A fresh report for each case, so that one case's damage cannot show up in the next.
    auto report = report_fixtures::CustomerList(db_.get());
    c.change(*report);
    EXPECT_EQ(Check(*report), c.level) << c.title << "\n" << body_;
    EXPECT_TRUE(Says(c.text)) << c.title << "\n" << body_;
  }
  // Exactly 10000 is no finding.
  auto report = report_fixtures::CustomerList(db_.get());
  // The other side of the limit: with 1303 on the right, a bottom margin of 10001 is reported
  // above and 10000 is not. Only the text is checked, not the level.
  report->FindElement("Detail")->def.SetRightMargin(1303);
  report->FindElement("Detail")->def.SetBottomMargin(10000);
  Check(*report);
  EXPECT_FALSE(Says("The right and bottom margins are invalid")) << body_;
}

// The region checks were not made: a region left without elements, or a
// floating region after another, reported nothing.
TEST_F(ReportDiagnosticsTest, RegionsWithoutElementsAndFloatingPairsAreFound) {
  // The same lack of elements weighs differently by height mode: a region with kRegionMargins gets
  // a warning, level 2, while one sized to its elements has nothing to take its height from and
  // gets an error, level 3.
  struct Case {
    const char* name;
    int heightMode;
    int level;
    const char* text;
  };
  const Case cases[] = {
      {"Spare", kRegionMargins, 2,
       "Report Region \"Spare\" errors or warnings:\r\n\t(W) Region contains no report elements.\r\n"},
      {"Fitted", kRegionFitElements, 3,
       "Report Region \"Fitted\" errors or warnings:\r\n\t(E) Region is sized to elements, but contains no "
       "elements.\r\n"},
  };
  for (const Case& c : cases) {
    auto report = report_fixtures::CustomerList(db_.get());
    ReportRegion region;
    region.SetId(900);
    region.SetName(c.name);
    region.SetHeightMode(c.heightMode);
    report->AddRegion(std::make_unique<RegionPlacement>(report.get(), region));
    EXPECT_EQ(Check(*report), c.level) << c.name << "\n" << body_;
    EXPECT_TRUE(Says(c.text)) << c.name << "\n" << body_;
  }

  auto report = report_fixtures::CustomerList(db_.get());
  // Adds two floating regions one after the other, 901 and then 902. The order of adding makes
  // "Second" the one that follows.
  for (int id : {901, 902}) {
    ReportRegion region;
    region.SetId(id);
    region.SetName(id == 901 ? "First" : "Second");
    region.SetHeightMode(kRegionFloat);
    report->AddRegion(std::make_unique<RegionPlacement>(report.get(), region));
    // Each region gets an element, so the findings about empty regions do not mix with the one
    // tested here.
    report_fixtures::AddElement(*report, id == 901 ? "A" : "B", id, kEventNextRecord, {"{NAME}"});
  }
  EXPECT_EQ(Check(*report), 3) << body_;
  const std::string floating = "Region is a floating region and follows another floating region";
  // The region's heading and the finding are searched as one string, which ties the finding to
  // "Second".
  EXPECT_TRUE(Says("Report Region \"Second\" errors or warnings:\r\n\t(E) " + floating)) << body_;
  // The first and the last place found are the same only when the text occurs once; the check
  // above has already shown that it occurs at all.
  EXPECT_EQ(body_.find(floating), body_.rfind(floating)) << "the second one only\n" << body_;
}

// Follows the path of a real run: Run consults the installed checker, the report without elements
// yields a fatal finding, and the run ends with kRunDiagnostics before anything reaches the
// output.
TEST_F(ReportDiagnosticsTest, AFatalFindingStopsTheRun) {
  ReportDiagChecker checker(&host_);
  SetReportChecker(&checker);
  auto report = std::make_unique<Report>(kReportStandard, db_.get());
  // The source does have a row, so the empty output below cannot be put down to a lack of data.
  TableSource source({{"NAME", kFieldCharacter, 10}}, {{"a"}});
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  // The checker is a local of this test, so the global pointer to it has to be cleared before the
  // test ends, and before the checks, since a failed ASSERT returns early.
  SetReportChecker(nullptr);
  EXPECT_EQ(report->RunResult(), kRunDiagnostics);
  EXPECT_TRUE(output.trace.empty());
  // Must be an ASSERT: the next line indexes the first message.
  ASSERT_EQ(host_.shown.size(), 1u);
  EXPECT_EQ(host_.shown[0].heading, "The report cannot be run because of the following errors:");
}

}  // namespace
