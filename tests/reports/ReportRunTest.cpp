// Runs of small reports over rows given in code, into an output that records
// what prints: the order of events and breaks, the counters of every type,
// the run fields' start values, the checks before a run and how a run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/fields/FieldList.h"
#include "db/fields/MakeField.h"
#include "db/views/ViewSpec.h"
#include "reports/model/Report.h"
#include "reports/run/ReportTotals.h"
#include "services/settings/IniFile.h"
#include "tests/reports/RecordingOutput.h"
#include "tests/reports/ReportFixtures.h"

namespace {

using report_fixtures::AddElement;
using report_fixtures::AddField;
using report_fixtures::MakeFieldDef;
using Rows = std::vector<std::vector<const char*>>;
using Strings = std::vector<std::string>;

// The values in every row follow this order. Amounts are given as text too, even though the column
// is numeric.
const std::vector<SourceColumn> kColumns = {{"STATE", kFieldCharacter, 2},
                                            {"CITY", kFieldCharacter, 10},
                                            {"NAME", kFieldCharacter, 10},
                                            {"AMOUNT", kFieldNumeric, 12}};

// Finds the id of the first event with this type. The field name matters only for types from
// kEventBreakHeader on, where each break field has events of its own. Without a match the result
// is kEventNone.
int EventId(const Report& report, int type, const char* breakField = "") {
  const ReportDataView& view = report.GetDataView();
  for (int i = 0; i < view.GetEventCount(); ++i) {
    const ReportViewEvent* event = view.GetEvent(i);
    if (event->type == type && (type < kEventBreakHeader || event->breakField == string(breakField)))
      return event->id;
  }
  return kEventNone;
}

// A report over the four columns with the breaks given and an element for
// every event: "RH", "PH", "PF" and "RF" print their names, a detail line
// the NAME, each break header and footer its field's value.
std::unique_ptr<Report> EventReport(const char* breaks, const std::vector<const char*>& breakNames) {
  // `breaks` is the comma-separated list that the view breaks on, while `breakNames` says which of
  // those breaks get printing elements. With an empty `breakNames` the view still breaks but
  // prints nothing for it, which the counter tests use to add footers of their own.
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  report->settings.SetName("Small");
  ViewSpec spec;
  spec.SetSpecId("V");
  spec.SetTableId("T");
  report->GetDataView().SetFromSpec(spec);
  for (const SourceColumn& column : kColumns)
    AddField(*report, kViewFieldDatabase, column.name,
             MakeFieldDef("T", column.name, column.type, column.size));
  report->GetDataView().SetBreakList(string(breaks));
  // The break events must match the new break list before the EventId calls below look up their
  // ids.
  report->GetDataView().SyncBreakEvents();
  // Every element goes into the body, even those for page header and footer. These tests look at
  // the order of the events and not at positions.
  const int body = report->RegionAt(1)->def.Id();
  AddElement(*report, "RH", body, kEventReportHeader, {"RH"});
  AddElement(*report, "PH", body, kEventPageHeader, {"PH"});
  for (const char* name : breakNames) {
    const std::string line = std::string("{") + name + "}";
    // The element's name becomes the start of its recorded line: "BH STATE" holding "{STATE}" is
    // traced as "BH STATE: CA".
    AddElement(*report, (std::string("BH ") + name).c_str(), body, EventId(*report, kEventBreakHeader, name),
               {line.c_str()});
    AddElement(*report, (std::string("BF ") + name).c_str(), body, EventId(*report, kEventBreakFooter, name),
               {line.c_str()});
  }
  AddElement(*report, "Detail", body, kEventNextRecord, {"{NAME}"});
  AddElement(*report, "PF", body, kEventPageFooter, {"PF"});
  AddElement(*report, "RF", body, kEventReportFooter, {"RF"});
  return report;
}

// `endStatus` is the status the source gives when it stops delivering rows, and `failAt` is the
// index, from zero, of the row where it stops early, or -1 for none. With `failAt` 2, records a
// and b print and the third is never delivered.
struct EventCase {
  const char* title;
  const char* breaks;
  std::vector<const char*> breakNames;
  Rows rows;
  int endStatus;
  int failAt;
  Strings trace;
  int result;
};

class EventOrder : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventOrder, PrintsInBreakOrder) {
  const EventCase& c = GetParam();
  auto report = EventReport(c.breaks, c.breakNames);
  TableSource source(kColumns, c.rows, c.endStatus, c.failAt);
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  // The whole trace is compared, so an extra, missing or misplaced event fails the case as well as
  // a wrong text.
  EXPECT_EQ(output.trace, c.trace);
  EXPECT_EQ(report->RunResult(), c.result);
}

// From a to b nothing changes, from b to c only CITY, and from c to d both STATE and CITY. That
// covers no break, an inner break and an outer break that takes the inner one with it.
const Rows kFourRows = {
    {"CA", "LA", "a", "1"}, {"CA", "LA", "b", "2"}, {"CA", "SF", "c", "3"}, {"NY", "NYC", "d", "4"}};

// Footers print from the inner level outwards and headers from the outer level inwards. A footer
// still shows the values of the group it closes: "BF CITY: LA" prints although the SF record that
// caused the break has been read. The titles become test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, EventOrder,
    ::testing::Values(
        EventCase{"TwoLevels",
                  "STATE,CITY",
                  {"STATE", "CITY"},
                  kFourRows,
                  9,
                  -1,
                  {"start Small",  "RH: RH",       "PH: PH",       "BH STATE: CA", "BH CITY: LA",
                   "Detail: a",    "Detail: b",    "BF CITY: LA",  "BH CITY: SF",  "Detail: c",
                   "BF CITY: SF",  "BF STATE: CA", "BH STATE: NY", "BH CITY: NYC", "Detail: d",
                   "BF CITY: NYC", "BF STATE: NY", "RF: RF",       "PF: PF",       "end"},
                  kRunCompleted},
        // The last candidate rejected by the filter ends the run as the end
        // of the file does.
        EventCase{"EndsOnRejected",
                  "STATE",
                  {"STATE"},
                  {{"CA", "LA", "a", "1"}, {"NY", "LA", "b", "2"}},
                  64,
                  -1,
                  {"start Small", "RH: RH", "PH: PH", "BH STATE: CA", "Detail: a", "BF STATE: CA",
                   "BH STATE: NY", "Detail: b", "BF STATE: NY", "RF: RF", "PF: PF", "end"},
                  kRunCompleted},
        // An inner change alone breaks only the inner level.
        EventCase{
            "InnerOnly",
            "STATE,CITY",
            {"STATE", "CITY"},
            {{"CA", "LA", "a", "1"}, {"CA", "SF", "b", "2"}},
            9,
            -1,
            {"start Small", "RH: RH", "PH: PH", "BH STATE: CA", "BH CITY: LA", "Detail: a", "BF CITY: LA",
             "BH CITY: SF", "Detail: b", "BF CITY: SF", "BF STATE: CA", "RF: RF", "PF: PF", "end"},
            kRunCompleted},
        // A break name that is no field of the view never breaks.
        EventCase{"UnknownBreak",
                  "NOPE",
                  {"NOPE"},
                  {{"CA", "LA", "a", "1"}, {"NY", "SF", "b", "2"}},
                  9,
                  -1,
                  {"start Small", "RH: RH", "PH: PH", "Detail: a", "Detail: b", "RF: RF", "PF: PF", "end"},
                  kRunCompleted},
        // No record: the header is drawn but the job is dropped.
        EventCase{
            "NoRecord", "STATE", {"STATE"}, {}, 9, -1, {"start Small", "RH: RH", "abandon"}, kRunCompleted},
        // A database error cuts the run: no footers, no totals as if whole.
        EventCase{"ReadError",
                  "STATE",
                  {"STATE"},
                  kFourRows,
                  2,
                  2,
                  {"start Small", "RH: RH", "PH: PH", "BH STATE: CA", "Detail: a", "Detail: b", "abandon"},
                  kRunReadError}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.title); });

TEST(ReportRun, AReadErrorIsReportedWithItsStatus) {
  auto report = EventReport("STATE", {"STATE"});
  // The read of the second row fails with status 2. RunResult tells how the run ended, and
  // RunStatus keeps the database status behind it.
  TableSource source(kColumns, kFourRows, 2, 1);
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  EXPECT_EQ(report->RunResult(), kRunReadError);
  EXPECT_EQ(report->RunStatus(), 2);
}

TEST(ReportRun, StoppedFromTheOutputLeavesNoDocumentAndNoFooter) {
  Rows rows;
  // There must be more rows than the ten after which the output stops the run, so that the stop
  // comes in the middle of a group.
  for (int i = 0; i < 25; ++i) rows.push_back({"CA", "LA", "x", "1"});
  auto report = EventReport("STATE", {"STATE"});
  TableSource source(kColumns, rows);
  UseSource(*report, &source);
  RecordingOutput output(kOutputWindow, 10);
  report->Run(nullptr, &output, nullptr);
  EXPECT_EQ(report->RunResult(), kRunStopped);
  EXPECT_EQ(output.trace.back(), "abandon");
  int details = 0;
  for (const std::string& line : output.trace) {
    // The comparison adds 1 for each detail line and 0 for other lines.
    details += line == "Detail: x";
    EXPECT_NE(line, "RF: RF");
    EXPECT_NE(line, "BF STATE: CA");
  }
  // The tenth record is shown, then the pump stops the run before it prints.
  EXPECT_EQ(details, 9);
}

TEST(ReportRun, ACursorThatCannotOpenEndsWithItsReason) {
  auto report = EventReport("STATE", {"STATE"});
  TableSource source(kColumns, kFourRows);
  // This status is given when the cursor opens, before any row is read.
  source.openStatus = 12;
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  EXPECT_EQ(report->RunResult(), kRunNoCursor);
  // Not even "start" is recorded, unlike a run that opens and finds no record, which starts and is
  // then abandoned.
  EXPECT_TRUE(output.trace.empty());
}

TEST(ReportRun, WithoutDatabaseOrSourceNothingRuns) {
  // The report has no database, and UseSource is not called. The result is kRunNoOutput even
  // though an output is passed.
  auto report = EventReport("STATE", {"STATE"});
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  EXPECT_EQ(report->RunResult(), kRunNoOutput);
  EXPECT_TRUE(output.trace.empty());
}

// Counters ------------------------------------------------------------------

std::string Trim(const std::string& text) {
  // Only spaces are removed. For " 4.5  " the last other character is at 3 and the first at 1, so
  // three characters are kept. An empty or blank text finds none and gives an empty string.
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos
             ? std::string()
             : text.substr(text.find_first_not_of(' '), end + 1 - text.find_first_not_of(' '));
}

// The text a field of that definition prints for the value (null: NaN).
std::string Printed(const FieldDef& def, double value) {
  // The expected text comes from a field of the same definition, so width and decimals match those
  // of the counter and the tests compare only the values.
  std::unique_ptr<Field> field = MakeField(def, "X", 1);
  if (std::isnan(value))
    field->SetNull();
  else if (def.Type() == kFieldLong)
    field->SetLong(static_cast<int32_t>(value));
  else
    field->SetDouble(value);
  return Trim(field->TextOf());
}

// The test's own total of the values (null texts are nulls) for a type.
double Expected(int type, const std::vector<const char*>& values) {
  // NaN stands for no value yet. The first value present replaces it, and when all are null it
  // stays, which Printed turns into a null field.
  double sum = 0, extreme = NAN;
  int all = 0, present = 0;
  for (const char* text : values) {
    // A null still counts here, which is the difference between the two counts and between the two
    // averages.
    ++all;
    if (!text) continue;
    const double v = std::stod(text);
    ++present;
    sum += v;
    // Every type but the maximum keeps the smallest value; only the two extreme types return it.
    if (std::isnan(extreme) || (type == kTotalMaximum ? v > extreme : v < extreme)) extreme = v;
  }
  // For 10, null, 20, 5.5, null and -3 the sum is 32.5, with 4 values present among 6 records. The
  // averages are 32.5 / 4 = 8.125 and 32.5 / 6, about 5.417; the extremes are 20 and -3. An
  // average over nothing is 0 and not null.
  switch (type) {
    case kTotalSum:
      return sum;
    case kTotalCountValues:
      return present;
    case kTotalCountAll:
      return all;
    case kTotalAverageValues:
      return present ? sum / present : 0;
    case kTotalAverageAll:
      return all ? sum / all : 0;
    default:
      return extreme;
  }
}

// The values go to the AMOUNT column in this order, and a null pointer gives a null amount.
struct CounterCase {
  int type;
  std::vector<const char*> values;
};

class Counters : public ::testing::TestWithParam<CounterCase> {};

// Each counter is cleared by a Break Header on STATE and printed in the
// footer of that break and, as a second counter cleared by Report Header,
// in the Report Footer: group totals and the grand total.
TEST_P(Counters, GroupAndGrandTotals) {
  const CounterCase& c = GetParam();
  // The view breaks on STATE, but no break elements are made; the test adds its own footer below.
  auto report = EventReport("STATE", {});
  const FieldDef def = MakeFieldDef("", "TOTAL", kFieldNumeric, 12);
  ViewField& group = AddField(*report, kViewFieldCounter, "GROUP", def);
  group.sourceField = string("AMOUNT");
  group.counterMode = c.type;
  // Being cleared by the header and not the footer, the counter still holds the group's total when
  // the break footer prints it.
  group.event = EventId(*report, kEventBreakHeader, "STATE");
  ViewField& grand = AddField(*report, kViewFieldCounter, "GRAND", def);
  grand.sourceField = string("AMOUNT");
  grand.counterMode = c.type;
  // The report header comes once per run, so this counter adds up both states.
  grand.event = kEventReportHeader;
  const int body = report->RegionAt(1)->def.Id();
  AddElement(*report, "Group", body, EventId(*report, kEventBreakFooter, "STATE"), {"{STATE} {GROUP}"});
  AddElement(*report, "Grand", body, kEventReportFooter, {"{GRAND}"});
  // Two states: the values alternate between them, CA first.
  Rows rows;
  std::vector<const char*> ca, ny;
  for (size_t i = 0; i < c.values.size(); ++i) {
    // The first half of the values goes to CA, with the middle one if their number is odd: of six,
    // indexes 0 to 2 are CA and 3 to 5 are NY. Each state is thus one unbroken group and prints
    // its footer once.
    const bool first = i < (c.values.size() + 1) / 2;
    rows.push_back({first ? "CA" : "NY", "X", "n", c.values[i]});
    (first ? ca : ny).push_back(c.values[i]);
  }
  TableSource source(kColumns, rows);
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  ASSERT_EQ(report->RunResult(), kRunCompleted);
  FieldDef resultDef = def;
  // The two counting types give whole numbers, so their expected text is made by a long field even
  // though the counter's definition is numeric.
  if (c.type == kTotalCountValues || c.type == kTotalCountAll) resultDef.SetType(kFieldLong);
  Strings totals;
  // rfind with position 0 matches only at the start of the line. The order is kept, so the group
  // totals must come before the grand total.
  for (const std::string& line : output.lines)
    if (line.rfind("Group: ", 0) == 0 || line.rfind("Grand: ", 0) == 0) totals.push_back(line);
  Strings expected = {"Group: CA " + Printed(resultDef, Expected(c.type, ca)),
                      "Group: NY " + Printed(resultDef, Expected(c.type, ny)),
                      "Grand: " + Printed(resultDef, Expected(c.type, c.values))};
  EXPECT_EQ(totals, expected);
}

// Both halves hold a null, so each group tells the two counts and the two averages apart: CA gets
// 10, null and 20, NY gets 5.5, null and -3.
const std::vector<const char*> kWithNull = {"10", nullptr, "20", "5.5", nullptr, "-3"};

// In the last minimum case NY holds 2 and a null. Its minimum must be 2, which a counter starting
// from zero would miss.
INSTANTIATE_TEST_SUITE_P(
    EveryType, Counters,
    ::testing::Values(CounterCase{kTotalSum, kWithNull}, CounterCase{kTotalCountValues, kWithNull},
                      CounterCase{kTotalCountAll, kWithNull}, CounterCase{kTotalAverageValues, kWithNull},
                      CounterCase{kTotalAverageAll, kWithNull}, CounterCase{kTotalMaximum, kWithNull},
                      CounterCase{kTotalMinimum, kWithNull},
                      // The NY group holds only nulls: its maximum is null.
                      CounterCase{kTotalMaximum, {"4", "7", nullptr, nullptr}},
                      CounterCase{kTotalMinimum, {"-1", "-8", "2", nullptr}}));

TEST(TotalsList, AveragesAndCountsOverANull) {
  // 10, null, 20: counting nulls averages 10, ignoring them 15; counts 3 and 2.
  const std::vector<std::pair<int, double>> cases = {
      {kTotalAverageAll, 10}, {kTotalAverageValues, 15}, {kTotalCountAll, 3}, {kTotalCountValues, 2}};
  for (const auto& [type, expected] : cases) {
    std::unique_ptr<Field> counted = MakeField(MakeFieldDef("T", "V", kFieldNumeric, 12), "V", 1);
    ViewField view(string("C"), MakeFieldDef("", "C", kFieldNumeric, 12), kViewFieldCounter);
    view.counterMode = type;
    TotalsList totals;
    // The caller owns the result field, and the list keeps it up to date. The counted field is
    // read again at each record, so it must outlive the calls to OnRecord.
    std::unique_ptr<Field> result = totals.CreateAccumulator(view, counted.get());
    ASSERT_NE(result, nullptr);
    // The cast is needed because a bare nullptr has a type of its own, and the list could not
    // deduce one element type.
    for (const char* value : {"10", static_cast<const char*>(nullptr), "20"}) {
      if (value)
        counted->SetText(value);
      else
        counted->SetNull();
      // Counting takes two steps: this call only marks the record as pending, and the next one
      // adds the field's value and uses up the mark. That is why the third call finds nothing to
      // add; without the mark the count of all would be 6 and not 3.
      totals.OnRecord(kEventNextRecord, kTotalsMarkPending | kTotalsOnlyMark);
      totals.OnRecord(kEventNextRecord, 0);
      // A second take of the same record counts nothing.
      totals.OnRecord(kEventNextRecord, 0);
    }
    double got = 0;
    ASSERT_EQ(result->GetDouble(got), kFieldOk) << type;
    EXPECT_DOUBLE_EQ(got, expected) << type;
  }
}

TEST(TotalsList, UnknownTypeOrMissingFieldMakesNoCounter) {
  std::unique_ptr<Field> counted = MakeField(MakeFieldDef("T", "V", kFieldNumeric, 12), "V", 1);
  ViewField view(string("C"), MakeFieldDef("", "C", kFieldNumeric, 12), kViewFieldCounter);
  TotalsList totals;
  // The number 1 is not among the counter types.
  view.counterMode = 1;
  EXPECT_EQ(totals.CreateAccumulator(view, counted.get()), nullptr);
  view.counterMode = kTotalSum;
  EXPECT_EQ(totals.CreateAccumulator(view, nullptr), nullptr);
  // This field has a kind other than counter, so it is refused although a field to count is given.
  ViewField value(string("C"), MakeFieldDef("", "C", kFieldNumeric, 12), kViewFieldValue);
  EXPECT_EQ(totals.CreateAccumulator(value, counted.get()), nullptr);
  // A refused field leaves nothing behind in the list.
  EXPECT_EQ(totals.Count(), 0);
}

TEST(ReportRun, ACounterClearedByAFooterPrintsZeroInIt) {
  auto report = EventReport("STATE", {});
  ViewField& count = AddField(*report, kViewFieldCounter, "N", MakeFieldDef("", "N", kFieldNumeric, 12));
  count.sourceField = string("NAME");
  count.counterMode = kTotalCountAll;
  // The counter is cleared by the same event that prints it.
  count.event = EventId(*report, kEventBreakFooter, "STATE");
  AddElement(*report, "Count", report->RegionAt(1)->def.Id(), count.event, {"{N}"});
  TableSource source(kColumns, kFourRows);
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  Strings counts;
  for (const std::string& line : output.lines)
    if (line.rfind("Count: ", 0) == 0) counts.push_back(line);
  // Clearing comes before printing, so both footers, for CA and for NY, show 0 and not the 3 and 1
  // records of their groups.
  EXPECT_EQ(counts, (Strings{"Count: 0", "Count: 0"}));
}

TEST(ReportRun, ADetailLineCountsItsOwnRecord) {
  auto report = EventReport("", {});
  ViewField& count = AddField(*report, kViewFieldCounter, "N", MakeFieldDef("", "N", kFieldNumeric, 12));
  count.sourceField = string("NAME");
  count.counterMode = kTotalCountAll;
  // The report header comes before the first record, so the count grows through the whole run
  // without a restart.
  count.event = kEventReportHeader;
  AddElement(*report, "Running", report->RegionAt(1)->def.Id(), kEventNextRecord, {"{NAME} {N}"});
  TableSource source(kColumns, kFourRows);
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  Strings running;
  for (const std::string& line : output.lines)
    if (line.rfind("Running: ", 0) == 0) running.push_back(line);
  // A record is added to the counters before its own detail line prints, so the first line shows 1
  // and not 0.
  EXPECT_EQ(running, (Strings{"Running: a 1", "Running: b 2", "Running: c 3", "Running: d 4"}));
}

// Element filters ------------------------------------------------------------

struct FilterTerm {
  const char* field;
  int op;
  // Joins this rule to the one after it, so the last rule of a filter has 0.
  int connector;
  // Says how `value` is to be read: kRuleTextValue for a constant, kRuleFieldValue for a field's
  // name.
  int flags;
  const char* value;  // a constant as text, or the name of a run field
};

// A filter of those rules, each value a text in the blob.
FilterDef MakeFilter(std::initializer_list<FilterTerm> terms) {
  // All values share one blob, and each rule points into it. For "CA" and then "2" the offsets are
  // 0 and 3 and the lengths 3 and 2, as the closing zero byte is counted.
  FilterDef filter;
  filter.SetId("T");
  for (const FilterTerm& term : terms) {
    FilterRule rule;
    rule.SetFieldName(term.field);
    rule.op = static_cast<int16_t>(term.op);
    rule.connector = static_cast<int16_t>(term.connector);
    rule.flags = static_cast<uint16_t>(term.flags);
    // The offset is the blob's size before the value is added, so this must come before the
    // insert. Offsets are 16 bits wide, which limits the blob to 32767 bytes.
    rule.valueOffset = static_cast<int16_t>(filter.blob.size());
    rule.valueLength = static_cast<int16_t>(std::strlen(term.value) + 1);
    filter.blob.insert(filter.blob.end(), term.value, term.value + std::strlen(term.value) + 1);
    filter.rules.push_back(rule);
  }
  return filter;
}

struct ElementFilterCase {
  const char* title;
  FilterDef filter;
  Strings printed;  // the filtered element's lines
};

class ElementFilters : public ::testing::TestWithParam<ElementFilterCase> {};

// The filtered element prints only for the records that pass; the detail
// line beside it and a count over every record are not affected.
TEST_P(ElementFilters, PrintOnlyForPassingRecords) {
  const ElementFilterCase& c = GetParam();
  auto report = EventReport("", {});
  // LIMIT starts at 2 and is there for the case that compares AMOUNT with a field of the run.
  AddField(*report, kViewFieldValue, "LIMIT", MakeFieldDef("", "LIMIT", kFieldNumeric, 12)).expression =
      string("2");
  ViewField& count = AddField(*report, kViewFieldCounter, "N", MakeFieldDef("", "N", kFieldNumeric, 12));
  count.sourceField = string("NAME");
  count.counterMode = kTotalCountAll;
  count.event = kEventReportHeader;
  const int body = report->RegionAt(1)->def.Id();
  // The filter belongs to this element alone. The Detail element from EventReport prints on the
  // same event without one.
  AddElement(*report, "Only", body, kEventNextRecord, {"{NAME} {AMOUNT}"})->SetFilter(c.filter);
  AddElement(*report, "Count", body, kEventReportFooter, {"{N}"});
  TableSource source(kColumns, kFourRows);
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  Strings only;
  Strings details;
  for (const std::string& line : output.lines) {
    // The first six characters are the element's prefix "Only: ", so the cases list just name and
    // amount.
    if (line.rfind("Only: ", 0) == 0) only.push_back(line.substr(6));
    if (line.rfind("Detail: ", 0) == 0) details.push_back(line);
  }
  EXPECT_EQ(only, c.printed);
  EXPECT_EQ(details.size(), 4u);
  // The counter saw all four records, even those the filtered element left out.
  EXPECT_NE(std::find(output.lines.begin(), output.lines.end(), "Count: 4"), output.lines.end());
  EXPECT_EQ(report->RunResult(), kRunCompleted);
}

// The OR case takes d by its state and c by its city. In the AND case a, b and c are from CA, but
// a has only 1, so b and c remain. When the only rule is left out, the filter holds nothing back
// and all four records print.
INSTANTIATE_TEST_SUITE_P(
    Runs, ElementFilters,
    ::testing::Values(
        ElementFilterCase{
            "Constant", MakeFilter({{"AMOUNT", kFilterGt, 0, kRuleTextValue, "2"}}), {"c 3", "d 4"}},
        ElementFilterCase{"AgainstARunField",
                          MakeFilter({{"AMOUNT", kFilterLe, 0, kRuleFieldValue, "LIMIT"}}),
                          {"a 1", "b 2"}},
        ElementFilterCase{"OrOfTwoRules",
                          MakeFilter({{"STATE", kFilterEq, kConnectOr, kRuleTextValue, "NY"},
                                      {"CITY", kFilterEq, 0, kRuleTextValue, "SF"}}),
                          {"c 3", "d 4"}},
        ElementFilterCase{"AndOfTwoRules",
                          MakeFilter({{"STATE", kFilterEq, kConnectAnd, kRuleTextValue, "CA"},
                                      {"AMOUNT", kFilterGe, 0, kRuleTextValue, "2"}}),
                          {"b 2", "c 3"}},
        ElementFilterCase{"NoRecordPasses", MakeFilter({{"STATE", kFilterEq, 0, kRuleTextValue, "TX"}}), {}},
        // A rule on a field the run does not have takes no part.
        ElementFilterCase{"UnknownFieldIsLeftOut",
                          MakeFilter({{"NOSUCH", kFilterEq, 0, kRuleTextValue, "x"}}),
                          {"a 1", "b 2", "c 3", "d 4"}}),
    [](const ::testing::TestParamInfo<ElementFilterCase>& info) { return std::string(info.param.title); });

// Run fields and their start values ----------------------------------------

class MapIni : public IniFile {
 public:
  // Section and key are joined with a bar to look up the map. A missing entry reads as an empty
  // string, so a caller cannot tell it from an empty value.
  std::string Read(const std::string& section, const std::string& key) const override {
    auto it = values.find(section + "|" + key);
    return it == values.end() ? std::string() : it->second;
  }
  // Writing and removing are refused, so the values stay as the test set them.
  bool Write(const std::string&, const std::string&, const char*) override { return false; }
  bool RemoveSection(const std::string&) override { return false; }
  std::map<std::string, std::string> values;
};

TEST(ReportRun, ProfileDefaults) {
  MapIni ini;
  ini.values["Report|Title"] = "Quarterly";
  ini.values["Report|Long"] = std::string(100, 'x');
  // This entry exists so that a path passed on as a section name would be noticed: the field would
  // then read "elsewhere" and not be null.
  ini.values["C:\\other.ini|Title"] = "elsewhere";
  struct Case {
    const char* text;
    const char* start;     // the value before, or null
    const char* expected;  // null: the field is null
  };
  // A well-formed text that finds nothing makes the field null. One that lacks the section or the
  // key leaves the old value, as an empty text does. Any other text is itself the value.
  const Case cases[] = {
      {"Profile(Report,Title)", nullptr, "Quarterly"},
      {"Profile(Report,Missing)", "old", nullptr},
      {"Profile(Report)", "old", "old"},
      {"Profile(,Title)", "old", "old"},
      {"plain", nullptr, "plain"},
      {"", "old", "old"},
      // A part naming a path reads nothing from another file.
      {"Profile(C:\\other.ini,Title)", "old", nullptr},
      {"Profile(Report,..\\Title)", "old", nullptr},
  };
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  // The report keeps a pointer to `ini`, which is declared before it and so outlives it.
  report->SetProfileFile(&ini);
  for (const Case& c : cases) {
    std::unique_ptr<Field> field = MakeField(MakeFieldDef("", "F", kFieldCharacter, 40), "F", 1);
    if (c.start)
      field->SetText(c.start);
    else
      field->SetNull();
    report->ReadProfileDefault(*field, c.text);
    if (c.expected)
      EXPECT_EQ(Trim(field->TextOf()), c.expected) << c.text;
    else
      EXPECT_TRUE(field->IsNull()) << c.text;
  }
  // The field is 100 wide, so the cut to 79 characters comes from reading the profile and not from
  // the field's size.
  std::unique_ptr<Field> field = MakeField(MakeFieldDef("", "F", kFieldCharacter, 100), "F", 1);
  report->ReadProfileDefault(*field, "Profile(Report,Long)");
  EXPECT_EQ(Trim(field->TextOf()), std::string(79, 'x'));
}

TEST(ReportRun, ComputedAndValueFieldsPrintTheirDefaults) {
  MapIni ini;
  ini.values["Report|Title"] = "Customers";
  auto report = EventReport("", {});
  report->SetProfileFile(&ini);
  // A computed field takes its start value from the profile entry, while the value field below has
  // its constant written out.
  AddField(*report, kViewFieldComputed, "TITLE", MakeFieldDef("", "TITLE", kFieldCharacter, 40)).expression =
      string("Profile(Report,Title)");
  AddField(*report, kViewFieldValue, "LIMIT", MakeFieldDef("", "LIMIT", kFieldCharacter, 10)).expression =
      string("500");
  AddElement(*report, "Head", report->RegionAt(1)->def.Id(), kEventReportHeader, {"{TITLE} over {LIMIT}"});
  TableSource source(kColumns, kFourRows);
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  // The check keeps the next line from reading past the end of the lines.
  ASSERT_GE(output.lines.size(), 2u);
  // EventReport added RH for the same event first, so its line is number 0 and this one follows.
  EXPECT_EQ(output.lines[1], "Head: Customers over 500");
}

TEST(ReportRun, BuiltInFieldsPrintThePageAndTheTime) {
  auto report = EventReport("", {});
  // Names with a leading dot are built in, so no field is added to the view for them.
  AddElement(*report, "Foot", report->RegionAt(1)->def.Id(), kEventReportFooter, {"{.Page} {.Time}"});
  TableSource source(kColumns, kFourRows);
  UseSource(*report, &source);
  RecordingOutput output;
  report->Run(nullptr, &output, nullptr);
  std::string foot;
  for (const std::string& line : output.lines)
    if (line.rfind("Foot: ", 0) == 0) foot = line;
  // "1 h:mm" with an hour of one or two digits and no leading zero.
  ASSERT_GE(foot.size(), 10u);
  EXPECT_EQ(foot.substr(0, 8), "Foot: 1 ");
  const std::string time = foot.substr(8);
  const size_t colon = time.find(':');
  ASSERT_NE(colon, std::string::npos);
  // "9:05" has its colon at 1 and "10:05" at 2, while "09:05" fails.
  EXPECT_TRUE(colon == 1 || (colon == 2 && time[0] != '0')) << time;
  // Exactly two digits follow the colon, with no seconds and nothing after them: "9:05" has the
  // colon at 1 and a length of 4.
  EXPECT_EQ(time.size(), colon + 3) << time;
}

// Checks before the run -------------------------------------------------------

class FixedChecker : public ReportChecker {
 public:
  // Finds nothing itself: it notes the threshold it was called with, counts the call and returns
  // the level the test has set.
  int Diagnose(Report&, owl::Window*, int threshold) override {
    seenThreshold = threshold;
    ++calls;
    return level;
  }
  int level = 0;
  // Starts at a value that no test expects, so a checker that was never called cannot pass for one
  // that was.
  int seenThreshold = -5;
  int calls = 0;
};

TEST(ReportRun, FatalFindingsOrNothingToExaminePreventTheRun) {
  struct Case {
    int level;
    bool runs;
  };
  // The cases lie on both sides of the limit: 3 still runs and 4 does not. A negative level
  // prevents the run too.
  for (const Case c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{-2, false}}) {
    FixedChecker checker;
    checker.level = c.level;
    // The checker is set for the whole program and not for one report, while this one lives only
    // for one turn of the loop. It must be taken out again before it is destroyed, or later runs
    // would call it.
    SetReportChecker(&checker);
    auto report = EventReport("", {});
    TableSource source(kColumns, kFourRows);
    UseSource(*report, &source);
    RecordingOutput output;
    report->Run(nullptr, &output, nullptr);
    SetReportChecker(nullptr);
    EXPECT_EQ(checker.calls, 1);
    // Without the program's settings the default threshold applies.
    EXPECT_EQ(checker.seenThreshold, 3);
    // A prevented run leaves the trace empty, without even the "start" line.
    EXPECT_EQ(!output.trace.empty(), c.runs) << c.level;
    EXPECT_EQ(report->RunResult(), c.runs ? kRunCompleted : kRunDiagnostics) << c.level;
  }
}

TEST(ReportRun, ARunTwiceGivesTheSameOutput) {
  auto report = EventReport("STATE,CITY", {"STATE", "CITY"});
  TableSource source(kColumns, kFourRows);
  // The source is set once for both runs, so the second run has to read it again from its first
  // row.
  UseSource(*report, &source);
  RecordingOutput first, second;
  report->Run(nullptr, &first, nullptr);
  report->Run(nullptr, &second, nullptr);
  // Equal traces show that no break values or position in the rows carry over from the first run.
  EXPECT_EQ(first.trace, second.trace);
  // The run's fields are gone once it ends; the next run builds them again from the view.
  EXPECT_EQ(report->RunFields().Count(), 0);
}

}  // namespace
