// The text file a report is sent to: tabs filled or kept, CR LF line ends,
// values with line breaks of their own, and whole runs into a file.
#include "reports/output/ReportTextFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/views/ViewSpec.h"
#include "reports/model/Report.h"
#include "services/process/ProcessCore.h"
#include "tests/reports/RecordingOutput.h"
#include "tests/reports/ReportFixtures.h"

namespace {

// One line as the report gives it and the exact bytes expected in the file, closing CR LF
// included. fillTabs 1 asks for spaces in place of tabs, up to the next multiple of tabWidth.
struct LineCase {
  const char* text;
  int fillTabs;
  int tabWidth;
  const char* written;
};

class TextLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(TextLines, AreWrittenSo) {
  const LineCase& c = GetParam();
  EXPECT_EQ(FormatReportLine(c.text, c.fillTabs, c.tabWidth), c.written);
}

// A tab fills up to the next stop: "abc" at width 8 gets 5 spaces and "d" lands in column 8. Text
// that ends exactly on a stop still moves on, so "abcd" at width 4 gets 4 spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLines,
    ::testing::Values(LineCase{"abc\td", 1, 8, "abc     d\r\n"}, LineCase{"\tx", 1, 8, "        x\r\n"},
                      LineCase{"a\tb\tc", 1, 4, "a   b   c\r\n"}, LineCase{"abcd\te", 1, 4, "abcd    e\r\n"},
                      // Width 0, or fill off: tabs stay tabs.
                      LineCase{"a\tb", 1, 0, "a\tb\r\n"}, LineCase{"a\tb", 0, 8, "a\tb\r\n"},
                      // Characters that are not printable take no column.
                      LineCase{"\x01\tx", 1, 4, "\x01    x\r\n"}, LineCase{"", 0, 8, "\r\n"},
                      // A value's own line break is the file's CR LF, and the
                      // tab columns start again after it.
                      LineCase{"one\r\ntwo", 0, 8, "one\r\ntwo\r\n"},
                      LineCase{"one\ntwo", 0, 8, "one\r\ntwo\r\n"},
                      LineCase{"one\rtwo", 0, 8, "one\r\ntwo\r\n"},
                      LineCase{"ab\n\tc", 1, 4, "ab\r\n    c\r\n"}));

TEST(ReportTextFile, TabWidthIsLimited) {
  // Anything below 0 becomes 0, which keeps tabs as tabs, and anything above 255 becomes 255. The
  // pairs stand on both sides of each limit.
  for (const auto& [given, limited] :
       std::vector<std::pair<long, int>>{{-1, 0}, {0, 0}, {8, 8}, {255, 255}, {256, 255}, {2147483647L, 255}})
    EXPECT_EQ(ClampTabWidth(given), limited) << given;
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps CR LF as two characters on platforms that translate line ends. A file that
  // cannot be opened gives an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A list with a page header and footer, a break on STATE with a group sum of
// AMOUNT and a grand sum.
std::unique_ptr<Report> ListReport() {
  using report_fixtures::AddElement;
  using report_fixtures::AddField;
  using report_fixtures::MakeFieldDef;
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  report->settings.SetName("List");
  ViewSpec spec;
  spec.SetSpecId("V");
  spec.SetTableId("T");
  report->GetDataView().SetFromSpec(spec);
  AddField(*report, kViewFieldDatabase, "STATE", MakeFieldDef("T", "STATE", kFieldCharacter, 2));
  AddField(*report, kViewFieldDatabase, "NAME", MakeFieldDef("T", "NAME", kFieldCharacter, 10));
  AddField(*report, kViewFieldDatabase, "AMOUNT", MakeFieldDef("T", "AMOUNT", kFieldLong, 10));
  // The break events exist only after the break list is set and synchronised, so this has to come
  // before the search for their ids below.
  report->GetDataView().SetBreakList(string("STATE"));
  report->GetDataView().SyncBreakEvents();
  // The ids are looked up by event type because the counters and the "Sub" element need them. With
  // STATE as the only break field, one header and one footer are expected.
  int header = -1, footer = -1;
  for (int i = 0; i < report->GetDataView().GetEventCount(); ++i) {
    const ReportViewEvent* event = report->GetDataView().GetEvent(i);
    if (event->type == kEventBreakHeader) header = event->id;
    if (event->type == kEventBreakFooter) footer = event->id;
  }
  // Both counters add up AMOUNT and differ only in the event that clears them: STSUM starts again
  // at each state's header, ALLSUM once at the report header. For 5 and 7 in CA and 11 in NY they
  // give 12, 11 and 23.
  for (const auto& [name, clearOn] :
       {std::pair<const char*, int>{"STSUM", header}, {"ALLSUM", kEventReportHeader}}) {
    ViewField& sum = AddField(*report, kViewFieldCounter, name, MakeFieldDef("", name, kFieldLong, 10));
    sum.sourceField = string("AMOUNT");
    sum.counterMode = 0;
    sum.event = clearOn;
  }
  // Region 0 takes the page header, 1 the body and 2 the page footer. Detail, group sum and total
  // share the body, and their events decide when each is printed.
  const int body = report->RegionAt(1)->def.Id();
  AddElement(*report, "Heading", report->RegionAt(0)->def.Id(), kEventPageHeader, {"Name\tAmount"});
  AddElement(*report, "Detail", body, kEventNextRecord, {"{NAME}\t{AMOUNT}"});
  AddElement(*report, "Sub", body, footer, {"{STATE}\t{STSUM}"});
  AddElement(*report, "Total", body, kEventReportFooter, {"all\t{ALLSUM}"});
  AddElement(*report, "Page", report->RegionAt(2)->def.Id(), kEventPageFooter, {"Page {.Page}"});
  return report;
}

// Names, types and lengths repeat the fields added in ListReport, and the rows of each TableSource
// below give their values in this order.
const std::vector<SourceColumn> kListColumns = {
    {"STATE", kFieldCharacter, 2}, {"NAME", kFieldCharacter, 10}, {"AMOUNT", kFieldLong, 10}};

class SendToFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the file name, so no two tests of this fixture write to the same
    // file.
    path = ::testing::TempDir() + "report_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    options.fileName = path;
  }
  // Removes path and not options.fileName, because one test points the latter at /dev/full. A file
  // that was never created is no error here.
  void TearDown() override { std::remove(path.c_str()); }

  std::string path;
  ReportFileOptions options;
};

TEST_F(SendToFile, WritesRecordsInBreakOrderWithTotalsAndNoPageLines) {
  auto report = ListReport();
  TableSource source(kListColumns, {{"CA", "Ann", "5"}, {"CA", "Bob", "7"}, {"NY", "Cy", "11"}});
  UseSource(*report, &source);
  RecordingOutput output(kOutputFile);
  // At width 6 the second column starts after six characters: "Ann" gets 3 spaces and "CA" gets 4.
  options.fillTabs = 1;
  options.tabWidth = 6;
  EXPECT_EQ(SendReportToFile(*report, nullptr, output, options, kEndCompleted), kEndCompleted);
  // The group line still shows the state that has just ended, CA with 12, before the first NY
  // record. The page header and footer of ListReport leave no line in the file.
  EXPECT_EQ(ReadFile(path), "Ann   5\r\nBob   7\r\nCA    12\r\nCy    11\r\nNY    11\r\nall   23\r\n");
  // The text goes to the file alone; the output passed along receives no lines.
  EXPECT_TRUE(output.lines.empty());
}

TEST_F(SendToFile, AFileThatCannotBeOpenedEndsSo) {
  auto report = ListReport();
  TableSource source(kListColumns, {{"CA", "Ann", "5"}});
  UseSource(*report, &source);
  RecordingOutput output(kOutputFile);
  // The directory does not exist, so opening fails. The empty trace below shows that the output
  // was not touched either.
  options.fileName = ::testing::TempDir() + "no_such_dir/x/out.txt";
  EXPECT_EQ(SendReportToFile(*report, nullptr, output, options, kEndCompleted), kEndCantOpenFile);
  EXPECT_TRUE(output.trace.empty());
}

TEST_F(SendToFile, AWriteErrorEndsWithDiskError) {
  // On Linux this device opens normally and refuses every write as if the disk were full. Opening
  // it first tells whether the system has it; otherwise the test is skipped.
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (!full) GTEST_SKIP() << "no /dev/full";
  std::fclose(full);
  auto report = ListReport();
  TableSource source(kListColumns, {{"CA", "Ann", "5"}, {"CA", "Bob", "7"}});
  UseSource(*report, &source);
  RecordingOutput output(kOutputFile);
  options.fileName = "/dev/full";
  // With so little text a buffered writer may learn of the failure only when it flushes or closes,
  // so those results count as much as each write's.
  EXPECT_EQ(SendReportToFile(*report, nullptr, output, options, kEndCompleted), kEndDiskError);
}

TEST_F(SendToFile, ARunThatDidNotRunEndsWithItsReason) {
  auto report = ListReport();
  TableSource source(kListColumns, {{"CA", "Ann", "5"}});
  // The source fails on opening, before any record is read.
  source.openStatus = 2;
  UseSource(*report, &source);
  RecordingOutput output(kOutputFile);
  EXPECT_EQ(SendReportToFile(*report, nullptr, output, options, kEndCompleted), kEndDatabaseError);
  // This source fails after its first record, so the run breaks off in the middle. Both failures
  // end with the same reason.
  TableSource broken(kListColumns, {{"CA", "Ann", "5"}, {"CA", "Bob", "7"}}, 2, 1);
  UseSource(*report, &broken);
  EXPECT_EQ(SendReportToFile(*report, nullptr, output, options, kEndCompleted), kEndDatabaseError);
  // What was written before the error stays, but no totals as if whole.
  EXPECT_EQ(ReadFile(path), "Ann\t5\r\n");
}

// A stopped run hands on the reason given as the second argument. In the last three cases the
// run's own result decides, although kEndCompleted was passed in.
TEST(ReportTextFile, EndReasons) {
  EXPECT_EQ(EndReasonOfRun(kRunCompleted, kEndCompleted), kEndCompleted);
  EXPECT_EQ(EndReasonOfRun(kRunStopped, kEndByUser), kEndByUser);
  EXPECT_EQ(EndReasonOfRun(kRunNotPrepared, kEndCompleted), kEndByUser);
  EXPECT_EQ(EndReasonOfRun(kRunDiagnostics, kEndCompleted), kEndCantInitialize);
  EXPECT_EQ(EndReasonOfRun(kRunWriteError, kEndCompleted), kEndDiskError);
}

}  // namespace
