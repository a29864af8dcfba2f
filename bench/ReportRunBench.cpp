// A report run to a text file against a plain scan. Both sides read the same
// table file of TAVRIN_BENCH_RECORDS records (100,000 by default) with Step
// Next, in the same run:
//   report   a report with a break on STATE, a sum of AMOUNT per state and a
//            grand sum, its detail line NAME, CITY and AMOUNT, sent to a file
//            through the send-to-file writer;
//   scan     Step Next over the file, the same three fields formatted as text
//            and written as tab-separated lines to a file.
// The sides take turns for several rounds (five by default); prints the
// medians and their ratio (the goal is at most 3). Memory: once a scan has
// filled the record manager's cache, the peak resident size after a run over
// a tenth of the records and after the runs over all of them, which should
// not differ by more than noise.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/AnsiCase.h"
#include "base/Coding.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"
#include "db/views/ViewSpec.h"
#include "platform/btrieve/BtrCall.h"
#include "reports/model/Report.h"
#include "reports/run/ReportEvents.h"
#include "reports/output/ReportOutput.h"
#include "reports/output/ReportTextFile.h"
#include "reports/run/ReportTotals.h"
#include "reports/run/ReportView.h"
#include "samples/ElementLines.h"

namespace {

using Clock = std::chrono::steady_clock;

// Record: length word, STATE C2, NAME C20, CITY C20, AMOUNT long.
constexpr int kStateOffset = 2;
// Text sizes include a closing zero byte, so STATE takes 3 bytes for 2 characters. Each offset is
// the previous offset plus its size: 2 + 3 = 5, 5 + 21 = 26, 26 + 21 = 47, and 47 + 4 gives the
// record length 51. A change to one size moves everything after it.
constexpr int kStateSize = 3;
constexpr int kNameOffset = 5;
constexpr int kTextSize = 21;
constexpr int kCityOffset = 26;
constexpr int kAmountOffset = 47;
constexpr int kRecordLength = 51;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Check(int status, const char* what) {
  if (status == 0) return;
  std::fprintf(stderr, "%s: status %d\n", what, status);
  std::exit(1);
}

// Linux gives ru_maxrss in KiB as a high-water mark that does not fall when memory is freed, so
// readings only make sense in the order they are taken.
long PeakKilobytes() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The table file, its records in STATE order as a sorted view would give them.
void MakeTable(const std::string& path, int records) {
  // A Btrieve create buffer: 16 bytes describing the file, then 16 for its single key.
  std::vector<uint8_t> create(16 + 16, 0);
  EncodeFixed16(&create[0], kRecordLength);
  EncodeFixed16(&create[2], 4096);
  EncodeFixed16(&create[4], 1);
  // Key positions count from 1, hence the offset plus one.
  EncodeFixed16(&create[16], kStateOffset + 1);
  EncodeFixed16(&create[18], kStateSize);
  // The extended-type flag makes the record manager take the key's type from byte 10 of the key
  // description, which is create[26]. Duplicates must be allowed because many records share a
  // state.
  EncodeFixed16(&create[20], btr::kKeyExtendedType | btr::kKeyDuplicates);
  create[26] = btr::kTypeString;
  std::vector<uint8_t> positionBlock(btr::kPositionBlockSize), key(256, 0);
  // The key buffer carries the file name; the path must be shorter than 256 bytes so that a zero
  // still ends it.
  std::memcpy(key.data(), path.c_str(), path.size());
  uint16_t length = static_cast<uint16_t>(create.size());
  Check(BtrCall(btr::kOpCreate, positionBlock.data(), create.data(), &length, key.data(), 0), "create");
  length = 0;
  Check(BtrCall(btr::kOpOpen, positionBlock.data(), nullptr, &length, key.data(), btr::kModeAccelerated),
        "open");
  // The fixed seed gives the same names and amounts in every run with the same record count.
  std::mt19937 random(12345);
  const char letters[] = "abcdefghijklmnopqrstuvwxyz";
  uint8_t record[kRecordLength];
  for (int i = 0; i < records; ++i) {
    if (i % 5000 == 0) BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &length, nullptr, 0);
    std::memset(record, 0, sizeof record);
    EncodeFixed16(record, kRecordLength);
    // Runs from 0 to 49 and never decreases, which keeps equal states together for the break. With
    // 100000 records, record 2000 gets state 1, "AB"; record 52000 gets 26, "BA"; the last gets
    // 49, "BX".
    const int state = i * 50 / records;
    record[kStateOffset] = static_cast<uint8_t>('A' + state / 26);
    record[kStateOffset + 1] = static_cast<uint8_t>('A' + state % 26);
    for (int c = 0; c < 12; ++c) record[kNameOffset + c] = letters[random() % 26];
    std::memcpy(record + kCityOffset, "Springfield", 11);
    EncodeFixed32(record + kAmountOffset, static_cast<uint32_t>(random() % 100000));
    // Set again for every insert, since the transaction calls are handed the same variable.
    length = kRecordLength;
    Check(BtrCall(btr::kOpInsert, positionBlock.data(), record, &length, key.data(), 0), "insert");
    // The second condition commits a last, shorter batch: 12000 records commit after 4999, 9999
    // and 11999.
    if (i % 5000 == 4999 || i == records - 1)
      Check(BtrCall(btr::kOpEndTransaction, nullptr, nullptr, &length, nullptr, 0), "commit");
  }
  length = 0;
  BtrCall(btr::kOpClose, positionBlock.data(), nullptr, &length, key.data(), 0);
}

// size is the field's declared size, storage the bytes it takes in the record; the two differ for
// text because of the closing zero.
FieldDef Def(const char* id, int type, int size, int storage, int offset) {
  FieldDef def;
  def.SetTableId("SALES");
  def.SetId(id);
  def.SetDescription(id);
  def.SetType(type);
  def.SetSize(size);
  def.SetStorageSize(storage);
  def.SetOffset(offset);
  def.SetFlags(type <= kFieldText ? kFieldComparable : 0);
  return def;
}

// The order matters: Scan fetches NAME, CITY and AMOUNT by their indexes 1 to 3.
const FieldDef kDefs[] = {Def("STATE", kFieldCharacter, 2, kStateSize, kStateOffset),
                          Def("NAME", kFieldCharacter, 20, kTextSize, kNameOffset),
                          Def("CITY", kFieldCharacter, 20, kTextSize, kCityOffset),
                          Def("AMOUNT", kFieldLong, 10, 4, kAmountOffset)};

// Step Next over the file, its fields bound into the record buffer; at most
// `limit` records.
class StepSource : public ReportRecordSource {
 public:
  StepSource(const std::string& path, int limit)
      : path_(path),
        limit_(limit),
        positionBlock_(btr::kPositionBlockSize),
        key_(256, 0),
        record_(kRecordLength) {
    // The fields point into record_, so each Read changes their values without any copying, and
    // record_ must not be resized afterwards.
    for (const FieldDef& def : kDefs) fields_.push_back(MakeBoundField(record_.data(), def, 0, 0));
  }
  int Open() override {
    std::memcpy(key_.data(), path_.c_str(), path_.size());
    uint16_t length = 0;
    return BtrCall(btr::kOpOpen, positionBlock_.data(), nullptr, &length, key_.data(), 0);
  }
  // Returns a record manager status. Reading first restarts the count, so one source can be read
  // through again.
  int Read(int op) override {
    if (op == kReportReadFirst) read_ = 0;
    // Status 9 is Btrieve's end of file, so a caller sees the limit as the end of the table. With
    // a limit of 10000, the next read after 10000 good ones returns 9 without a call.
    if (read_ >= limit_) return 9;
    uint16_t length = kRecordLength;
    const uint16_t code = op == kReportReadFirst ? btr::kOpStepFirst : btr::kOpStepNext;
    const int status = BtrCall(code, positionBlock_.data(), record_.data(), &length, key_.data(), 0);
    if (status == 0) ++read_;
    return status;
  }
  // Ignores case and returns null for an unknown name; the source keeps ownership of the field.
  Field* FindField(const std::string& name) const override {
    for (const auto& field : fields_)
      if (AnsiEqualNoCase(field->GetName(), name)) return field.get();
    return nullptr;
  }
  void Close() override {
    uint16_t length = 0;
    BtrCall(btr::kOpClose, positionBlock_.data(), nullptr, &length, key_.data(), 0);
  }
  // The index is not checked and must be 0 to 3, in kDefs order.
  Field* GetField(int index) const { return fields_[static_cast<size_t>(index)].get(); }

 private:
  std::string path_;
  int limit_;
  int read_ = 0;
  std::vector<uint8_t> positionBlock_;
  std::vector<uint8_t> key_;
  // Declared before fields_ so that it is destroyed after the fields bound into it.
  std::vector<uint8_t> record_;
  std::vector<std::unique_ptr<Field>> fields_;
};

// Reaches MakeStepSource as an untyped pointer, so it must stay alive for as long as the report
// may create its source.
struct SourceContext {
  std::string path;
  int limit;
};

std::unique_ptr<ReportRecordSource> MakeStepSource(Report&, void* context) {
  auto* c = static_cast<SourceContext*>(context);
  return std::make_unique<StepSource>(c->path, c->limit);
}

// Puts the element in the region at index 1 and ties it to the event whose id is trigger. The
// report takes ownership; the returned pointer is for use only.
ReportElement* AddElement(Report& report, const char* name, int trigger,
                          std::initializer_list<const char*> lines) {
  ElementDef def;
  def.SetId(report.NewId());
  def.SetName(name);
  def.SetRegionId(report.RegionAt(1)->def.Id());
  def.SetTrigger(trigger);
  auto element = std::make_unique<ReportElement>(&report, def);
  SetElementLines(*element, lines);
  // Taken before the move, which leaves element null.
  ReportElement* added = element.get();
  report.InsertElement(std::move(element), -1);
  return added;
}

// Moving the unique_ptr does not move the ViewField itself, so the caller can go on setting up the
// field through the returned reference.
ViewField& AddField(Report& report, int kind, const char* name, const FieldDef& def) {
  auto field = std::make_unique<ViewField>(string(name), def, kind);
  ViewField& added = *field;
  report.GetDataView().AddViewField(std::move(field));
  return added;
}

// Gives the id of the first event of that type, or kEventNone when the view has none.
int EventOfType(const Report& report, int type) {
  for (int i = 0; i < report.GetDataView().GetEventCount(); ++i)
    if (report.GetDataView().GetEvent(i)->type == type) return report.GetDataView().GetEvent(i)->id;
  return kEventNone;
}

std::unique_ptr<Report> SalesReport() {
  auto report = std::make_unique<Report>(kReportStandard, nullptr);
  report->settings.SetName("Sales by State");
  ViewSpec spec;
  spec.SetSpecId("SALESV");
  spec.SetTableId("SALES");
  report->GetDataView().SetFromSpec(spec);
  for (const FieldDef& def : kDefs) AddField(*report, kViewFieldDatabase, def.Id().c_str(), def);
  report->GetDataView().SetBreakList(string("STATE"));
  // Must follow SetBreakList and come before the two lookups below, which need the STATE break's
  // header and footer events to exist.
  report->GetDataView().SyncBreakEvents();
  const int header = EventOfType(*report, kEventBreakHeader);
  const int footer = EventOfType(*report, kEventBreakFooter);
  // Both counters add up AMOUNT and differ only in their event: STATESUM is tied to the break
  // header and so covers one state, TOTAL to the report header and so covers the whole run.
  for (const auto& [name, clearOn] :
       {std::pair<const char*, int>{"STATESUM", header}, {"TOTAL", kEventReportHeader}}) {
    ViewField& sum = AddField(*report, kViewFieldCounter, name, Def(name, kFieldNumeric, 12, 8, 0));
    sum.sourceField = string("AMOUNT");
    sum.counterMode = kTotalSum;
    sum.event = clearOn;
  }
  AddElement(*report, "State", header, {"State {STATE}"});
  // The same three fields, in the same order and with the same tabs, as the lines Scan writes;
  // this keeps the two sides comparable.
  AddElement(*report, "Detail", kEventNextRecord, {"{NAME}\t{CITY}\t{AMOUNT}"});
  AddElement(*report, "Subtotal", footer, {"Total {STATE}\t\t{STATESUM}"});
  AddElement(*report, "Grand", kEventReportFooter, {"Grand total\t\t{TOTAL}"});
  return report;
}

// The output of the send-to-file process without its window.
class FileOutput : public ReportOutput {
 public:
  int GetKind() const override { return kOutputFile; }
  // The same answer at every call, so this output never ends a job early.
  int Pump() override { return kJobPrinting; }
};

// Times one whole run, from setting the source until the send returns. The report is reused
// between runs, so the source is set each time to pick up this call's context and its limit.
double RunReport(Report& report, SourceContext& context, const std::string& outPath) {
  const Clock::time_point start = Clock::now();
  report.SetRecordSource(&MakeStepSource, &context);
  FileOutput output;
  ReportFileOptions options;
  options.fileName = outPath;
  const int reason = SendReportToFile(report, nullptr, output, options, 0);
  // Both must hold: the send ended with reason 0 and the report itself ran to completion.
  // Otherwise the time would be that of a partial run.
  if (reason != 0 || report.RunResult() != kRunCompleted) {
    std::fprintf(stderr, "report run: end reason %d, run result %d\n", reason, report.RunResult());
    std::exit(1);
  }
  return Millis(Clock::now() - start);
}

// Times the same kind of work as RunReport: opening the table, reading, formatting, writing and
// closing. It shares StepSource with the report, so reading costs both sides the same.
double Scan(const std::string& path, int limit, const std::string& outPath) {
  const Clock::time_point start = Clock::now();
  StepSource source(path, limit);
  Check(source.Open(), "scan open");
  std::FILE* out = std::fopen(outPath.c_str(), "wb");
  // Check exits on -1, so out is not null below.
  if (!out) Check(-1, "scan output");
  char text[3][32];
  std::string line;
  for (int status = source.Read(kReportReadFirst); status == 0; status = source.Read(kReportReadNext)) {
    // Index i + 1 skips STATE, which the report's detail line leaves out too.
    for (int i = 0; i < 3; ++i) source.GetField(i + 1)->GetText(text[i], sizeof text[i]);
    line.assign(text[0]).append("\t").append(text[1]).append("\t").append(text[2]).append("\r\n");
    std::fwrite(line.data(), 1, line.size(), out);
  }
  // Closing flushes what is still buffered, so it belongs inside the timed part.
  std::fclose(out);
  source.Close();
  return Millis(Clock::now() - start);
}

// Sorts its own copy, leaving the caller's rounds in order. Needs at least one value; five values
// give the third, four give the upper middle one.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// An unset variable, text that is no number, zero and negative values all give the fallback.
int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  const int value = text ? std::atoi(text) : 0;
  return value > 0 ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const int records = EnvInt("TAVRIN_BENCH_RECORDS", 100000);
  const int rounds = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 5;
  const char* dirEnv = std::getenv("TAVRIN_BENCH_DIR");
  const std::string dir = dirEnv ? dirEnv : "/dev/shm";
  const std::string table = dir + "/reportrun_bench.btr";
  const std::string reportOut = dir + "/reportrun_bench_report.txt";
  const std::string scanOut = dir + "/reportrun_bench_scan.txt";
  // Check exits without reaching the removals at the end, so a stopped run can leave its table
  // behind.
  std::remove(table.c_str());
  Check(BtrInit(""), "init");
  MakeTable(table, records);

  std::unique_ptr<Report> report = SalesReport();
  // The record manager's page cache fills while the file is read the first
  // time: a scan first, so that what grows afterwards is the run's own.
  Scan(table, records, scanOut);
  // At least one record, since fewer than ten would otherwise divide down to a limit of 0.
  SourceContext tenth{table, std::max(1, records / 10)};
  RunReport(*report, tenth, reportOut);
  // Must be read before the full runs: the peak cannot fall, so afterwards it would already
  // include them.
  const long afterTenth = PeakKilobytes();

  SourceContext all{table, records};
  std::vector<double> reportMs, scanMs;
  for (int round = 0; round < rounds; ++round) {
    // The side that goes first changes every round, so neither one always gains from what the
    // other left in the caches.
    if (round % 2 == 0) {
      reportMs.push_back(RunReport(*report, all, reportOut));
      scanMs.push_back(Scan(table, records, scanOut));
    } else {
      scanMs.push_back(Scan(table, records, scanOut));
      reportMs.push_back(RunReport(*report, all, reportOut));
    }
  }
  // Growth over the earlier reading shows whether a run's memory depends on the number of records.
  const long afterAll = PeakKilobytes();
  const double ours = Median(reportMs);
  const double peer = Median(scanMs);
  std::printf("%d records, medians of %d rounds\n", records, rounds);
  std::printf("report run to a text file: %.1f ms\n", ours);
  std::printf("Step Next scan formatting the same fields: %.1f ms\n", peer);
  std::printf("ratio report / scan: %.2f (goal at most 3)\n", ours / peer);
  std::printf("peak resident: %ld KiB after %d records, %ld KiB after %d (growth %ld KiB)\n", afterTenth,
              tenth.limit, afterAll, records, afterAll - afterTenth);
  std::remove(table.c_str());
  std::remove(reportOut.c_str());
  std::remove(scanOut.c_str());
  // Pairs with BtrInit and comes after the last use of the record manager.
  BtrStop();
  return 0;
}
