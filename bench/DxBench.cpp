// Importing and exporting text files against the table code doing the same
// work directly, on the sample database's customer layout. In one run,
// taking turns, each side several rounds:
//   import   DxImportRun with the view as its target, stepped as the import
//            process steps it (line read and split, field checks, the key
//            looked up, the record inserted, a step's records one
//            transaction);
//   direct   the same values set on a table's fields and inserted, in
//            transactions of 1,000 records;
//   export   DxExportRun over the view to a comma-separated file;
//   scan     Get Next over a table, each field's text joined into a line
//            and written.
// Import and direct take turns, then export and scan, the side that goes
// first changing every round. Each side is timed by the processor time of
// the thread and by the clock. Prints the medians, the medians of the
// rounds' processor-time ratios (import against direct has the goal of at
// most 1.5), the ratios of the wall-clock medians, the load average, and
// the peak memory after a small import and after each full round, which
// must not grow with the file. DX_BENCH_RECORDS sets the
// records per round (default 100,000); files go to /dev/shm unless
// TAVRIN_BENCH_DIR names another place.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "db/fields/Field.h"
#include "forms/exchange/DxViewRun.h"
#include "bench/BenchTiming.h"
#include "platform/btrieve/BtrCall.h"
#include "samples/SampleDatabase.h"

namespace {

const char* const kFields[] = {"CUSTNO", "NAME",  "CONTACT", "ADDRESS", "CITY", "STATE",
                               "ZIP",    "PHONE", "TERMS",   "CREDIT",  "SINCE"};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];
constexpr int kRounds = 3;
constexpr long kDirectTransaction = 1000;
constexpr double kImportGoal = 1.5;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "dx_bench: %s failed\n", what);
  std::exit(1);
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::vector<std::string> Values(long custno) {
  static const char* const kStates[] = {"MA", "NY", "CA", "TX", "IL"};
  static const char* const kTerms[] = {"NET30", "NET10", "COD", "PREPAY"};
  const std::string n = std::to_string(custno);
  return {n,
          "Company " + n,
          "Contact " + n,
          std::to_string(custno % 997) + " Main Street",
          "City " + std::to_string(custno % 50),
          kStates[custno % 5],
          std::to_string(10000 + custno % 89999),
          "(555) 555-" + std::to_string(1000 + custno % 8999),
          kTerms[custno % 4],
          std::to_string(custno % 5000) + ".50",
          "3/12/2020"};
}

std::string Line(const std::vector<std::string>& values) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) line += (i ? ",\"" : "\"") + values[i] + "\"";
  return line + "\r\n";
}

void WriteFile(const std::string& path, long first, long count) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  Check(out != nullptr, "writing the input");
  for (long i = 0; i < count; ++i) {
    const std::string line = Line(Values(first + i));
    std::fwrite(line.data(), 1, line.size(), out);
  }
  std::fclose(out);
}

class QuietForm : public DxFormSide {
 public:
  bool CanAdd() override { return true; }
  bool CanEdit() override { return true; }
  void Warn(int, int, int) override { ++trouble; }
  void ShowError(int, int) override { ++trouble; }
  void HandToForm(bool) override { ++trouble; }
  long trouble = 0;
};

DxTemplate Template() {
  DxTemplate tmpl;
  tmpl.recordFormat = 2;
  for (const char* name : kFields) {
    if (!tmpl.fieldNames.empty()) tmpl.fieldNames += ',';
    tmpl.fieldNames += name;
    tmpl.widths.push_back(30);
  }
  return tmpl;
}

std::vector<DxLayoutField> Layout(const DxTemplate& tmpl) {
  std::vector<DxLayoutField> layout;
  std::string error;
  Check(DxBuildLayout(tmpl, layout, error), "the layout");
  return layout;
}

Times Import(Database& db, DatabaseView& view, const std::string& path, long expected) {
  const DxTemplate tmpl = Template();
  DxFieldMap map;
  DxBuildFieldMap(Layout(tmpl), view, {}, true, map);
  Check(map.fields.size() == kFieldCount, "the field map");
  ImportSettings settings;
  settings.inFile = path;
  settings.editOption = ImportSettings::kNoEditing;
  settings.suspenseOption = ImportSettings::kNoSuspense;
  QuietForm form;
  DxViewTarget target(view, *db.GetDictionary(), map, form);
  const Stopwatch watch;
  DxImportRun run(tmpl, Layout(tmpl), map.fields, map.checked, settings, target, target);
  Check(run.Open(), "opening the input");
  DxImportRun::Outcome outcome;
  while ((outcome = run.StepBatch()) != DxImportRun::kCompleted)
    Check(outcome != DxImportRun::kIoError, "import");
  run.Finish(true);
  const Times timed = watch.Read();
  Check(run.Inserted() == expected && form.trouble == 0, "every line inserted");
  return timed;
}

Times Direct(BtrieveTable& table, long first, long count) {
  std::vector<Field*> fields;
  for (const char* name : kFields) fields.push_back(table.FindField(name));
  const Stopwatch watch;
  Check(BenchTransaction(btr::kOpBeginTransaction) == 0, "begin");
  for (long i = 0; i < count; ++i) {
    const std::vector<std::string> values = Values(first + i);
    table.ClearRecord();
    for (int f = 0; f < kFieldCount; ++f) fields[f]->SetText(values[f].c_str());
    Check(table.Insert(nullptr) == 0, "direct insert");
    if ((i + 1) % kDirectTransaction == 0) {
      Check(BenchTransaction(btr::kOpEndTransaction) == 0, "end");
      Check(BenchTransaction(btr::kOpBeginTransaction) == 0, "begin");
    }
  }
  Check(BenchTransaction(btr::kOpEndTransaction) == 0, "end");
  return watch.Read();
}

Times Export(DatabaseView& view, const std::string& path) {
  const DxTemplate tmpl = Template();
  DxFieldMap map;
  DxBuildFieldMap(Layout(tmpl), view, {}, false, map);
  const Stopwatch watch;
  DxExportRun run(tmpl, Layout(tmpl), map.fields);
  Check(run.Open(path, true), "opening the output");
  DxViewSource source(view);
  Check(run.Begin(source) == 0, "the first record");
  DxExportRun::Outcome outcome;
  while ((outcome = run.Step(source)) == DxExportRun::kWritten) {
  }
  Check(outcome == DxExportRun::kDone, "export");
  return watch.Read();
}

Times Scan(BtrieveTable& table, const std::string& path) {
  std::vector<Field*> fields;
  for (const char* name : kFields) fields.push_back(table.FindField(name));
  const Stopwatch watch;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  char text[1001];
  for (int status = table.Get(btr::kOpGetFirst, nullptr); status == 0;
       status = table.Get(btr::kOpGetNext, nullptr)) {
    std::string line;
    for (int f = 0; f < kFieldCount; ++f) {
      fields[f]->GetText(text, sizeof text);
      line += (f ? ",\"" : "\"") + std::string(text) + "\"";
    }
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), out);
  }
  std::fclose(out);
  return watch.Read();
}

// The processor-time figures of two sides over the rounds.
struct Pair {
  std::vector<double> a, b, aWall, bWall, ratios;
  void Add(const Times& x, const Times& y) {
    a.push_back(x.cpu);
    b.push_back(y.cpu);
    aWall.push_back(x.wall);
    bWall.push_back(y.wall);
    ratios.push_back(x.cpu / y.cpu);
  }
};

}  // namespace

int main() {
  const char* env = std::getenv("DX_BENCH_RECORDS");
  const long records = env ? std::max(1000L, std::atol(env)) : 100000;
  // In memory by default, as the record-manager benchmark does, so that
  // syncs cost nothing and the figures show the code's own cost.
  const char* base = std::getenv("TAVRIN_BENCH_DIR");
  std::string pattern = std::string(base ? base : "/dev/shm") + "/dx_bench.XXXXXX";
  Check(mkdtemp(pattern.data()) != nullptr, "the work folder");
  const std::string dir = pattern;
  BtrInit("");
  Check(MakeSampleDatabase(dir + "/SAMPLE", dir) == 0, "the sample database");
  double ratioImport = 0, ratioExport = 0;
  {
    Database db((dir + "/SAMPLE/SAMPLE.DDF").c_str(), dir, nullptr);
    Check(db.IsOpen(), "opening the database");
    std::string fieldList;
    for (const char* name : kFields) fieldList += std::string(fieldList.empty() ? "" : ",") + name;
    DatabaseView view(&db, string("CUSTOMER"), string(fieldList.c_str()), 0);
    Check(view.OpenView(0, 0) == 0, "opening the view");
    BtrieveTable table(&db, "CUSTOMER");
    Check(table.Open(0) == 0, "opening the table");

    // A small import first: the peak after it against the peak after the
    // full-size ones shows whether memory grows with the file.
    WriteFile(dir + "/small.dx", 5000000, 1000);
    Import(db, view, dir + "/small.dx", 1000);
    const long smallPeak = PeakKiB();

    std::printf("load average before: %s\n", LoadAverage().c_str());
    Pair import, exchange;
    // The peak after each round: flat once the record manager's cache is
    // full, whatever the rounds add to the table.
    std::vector<long> roundPeaks;
    for (int round = 0; round < kRounds; ++round) {
      const long importFirst = 10000000L * (2 * round + 1);
      const long directFirst = 10000000L * (2 * round + 2);
      WriteFile(dir + "/in.dx", importFirst, records);
      Times imported, direct, exported, scanned;
      if (round % 2 == 0) {
        imported = Import(db, view, dir + "/in.dx", records);
        direct = Direct(table, directFirst, records);
        exported = Export(view, dir + "/out.dx");
        scanned = Scan(table, dir + "/scan.dx");
      } else {
        direct = Direct(table, directFirst, records);
        imported = Import(db, view, dir + "/in.dx", records);
        scanned = Scan(table, dir + "/scan.dx");
        exported = Export(view, dir + "/out.dx");
      }
      import.Add(imported, direct);
      exchange.Add(exported, scanned);
      roundPeaks.push_back(PeakKiB());
    }
    const long fullPeak = PeakKiB();
    ratioImport = Median(import.ratios);
    ratioExport = Median(exchange.ratios);
    std::printf("records per round: %ld (%d rounds each, taking turns); processor ms (clock ms)\n", records,
                kRounds);
    std::printf(
        "import   %9.1f (%9.1f)   direct inserts %9.1f (%9.1f)   ratio %.2f, by the clock %.2f (goal at most "
        "%.1f)%s\n",
        Median(import.a), Median(import.aWall), Median(import.b), Median(import.bWall), ratioImport,
        Median(import.aWall) / Median(import.bWall), kImportGoal,
        ratioImport <= kImportGoal ? "" : "  OVER THE GOAL");
    std::printf(
        "export   %9.1f (%9.1f)   direct scan    %9.1f (%9.1f)   ratio %.2f, by the clock %.2f (the table "
        "grows each round)\n",
        Median(exchange.a), Median(exchange.aWall), Median(exchange.b), Median(exchange.bWall), ratioExport,
        Median(exchange.aWall) / Median(exchange.bWall));
    std::printf("load average after: %s\n", LoadAverage().c_str());
    std::printf("peak memory: %ld KiB after 1,000 lines, %ld KiB after the full rounds\n", smallPeak,
                fullPeak);
    std::printf("peak memory after each round:");
    for (long peak : roundPeaks) std::printf(" %ld KiB", peak);
    std::printf("\n");
  }
  BtrStop();
  std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
