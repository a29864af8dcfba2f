// Importing and exporting text files against the table code doing the same
// work directly, on the sample database's customer layout. In one run,
// taking turns, each side several rounds:
//   import   DxImportRun with the view as its target (line read and split,
//            field checks, the key looked up, the record inserted);
//   direct   the same values set on a table's fields and inserted;
//   export   DxExportRun over the view to a comma-separated file;
//   scan     Get Next over a table, each field's text joined into a line.
// Prints the medians, the ratios (import against direct has the goal of at
// most 2) and the peak memory after a small import and after each full
// round, which must not grow with the file. DX_BENCH_RECORDS sets the
// records per round (default 100,000); files go to /dev/shm unless
// TAVRIN_BENCH_DIR names another place.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
#include "platform/btrieve/BtrCall.h"
#include "samples/SampleDatabase.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kFields[] = {"CUSTNO", "NAME", "CONTACT", "ADDRESS", "CITY", "STATE",
                               "ZIP",    "PHONE", "TERMS",  "CREDIT",  "SINCE"};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];
constexpr int kRounds = 3;

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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

double Import(Database& db, DatabaseView& view, const std::string& path, long expected) {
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
  const auto start = Clock::now();
  DxImportRun run(tmpl, Layout(tmpl), map.fields, map.checked, settings, target, target);
  Check(run.Open(), "opening the input");
  DxImportRun::Outcome outcome;
  while ((outcome = run.Step()) != DxImportRun::kCompleted) Check(outcome != DxImportRun::kIoError, "import");
  run.Finish(true);
  const double ms = Millis(Clock::now() - start);
  Check(run.Inserted() == expected && form.trouble == 0, "every line inserted");
  return ms;
}

double Direct(BtrieveTable& table, long first, long count) {
  std::vector<Field*> fields;
  for (const char* name : kFields) fields.push_back(table.FindField(name));
  const auto start = Clock::now();
  for (long i = 0; i < count; ++i) {
    const std::vector<std::string> values = Values(first + i);
    table.ClearRecord();
    for (int f = 0; f < kFieldCount; ++f) fields[f]->SetText(values[f].c_str());
    Check(table.Insert(nullptr) == 0, "direct insert");
  }
  return Millis(Clock::now() - start);
}

double Export(DatabaseView& view, const std::string& path) {
  const DxTemplate tmpl = Template();
  DxFieldMap map;
  DxBuildFieldMap(Layout(tmpl), view, {}, false, map);
  const auto start = Clock::now();
  DxExportRun run(tmpl, Layout(tmpl), map.fields);
  Check(run.Open(path, true), "opening the output");
  DxViewSource source(view);
  Check(run.Begin(source) == 0, "the first record");
  DxExportRun::Outcome outcome;
  while ((outcome = run.Step(source)) == DxExportRun::kWritten) {
  }
  Check(outcome == DxExportRun::kDone, "export");
  return Millis(Clock::now() - start);
}

double Scan(BtrieveTable& table, const std::string& path) {
  std::vector<Field*> fields;
  for (const char* name : kFields) fields.push_back(table.FindField(name));
  const auto start = Clock::now();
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
  return Millis(Clock::now() - start);
}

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

    std::vector<double> imports, directs, exports, scans;
    // The peak after each round: flat once the record manager's cache is
    // full, whatever the rounds add to the table.
    std::vector<long> roundPeaks;
    for (int round = 0; round < kRounds; ++round) {
      const long importFirst = 10000000L * (2 * round + 1);
      const long directFirst = 10000000L * (2 * round + 2);
      WriteFile(dir + "/in.dx", importFirst, records);
      if (round % 2 == 0) {
        imports.push_back(Import(db, view, dir + "/in.dx", records));
        directs.push_back(Direct(table, directFirst, records));
      } else {
        directs.push_back(Direct(table, directFirst, records));
        imports.push_back(Import(db, view, dir + "/in.dx", records));
      }
      exports.push_back(Export(view, dir + "/out.dx"));
      scans.push_back(Scan(table, dir + "/scan.dx"));
      roundPeaks.push_back(PeakKiB());
    }
    const long fullPeak = PeakKiB();
    ratioImport = Median(imports) / Median(directs);
    ratioExport = Median(exports) / Median(scans);
    std::printf("records per round: %ld (%d rounds each, taking turns)\n", records, kRounds);
    std::printf("import   %9.1f ms   direct inserts %9.1f ms   ratio %.2f (goal at most 2)\n", Median(imports),
                Median(directs), ratioImport);
    std::printf("export   %9.1f ms   direct scan    %9.1f ms   ratio %.2f (the table grows each round)\n",
                Median(exports), Median(scans), ratioExport);
    std::printf("peak memory: %ld KiB after 1,000 lines, %ld KiB after the full rounds\n", smallPeak, fullPeak);
    std::printf("peak memory after each round:");
    for (long peak : roundPeaks) std::printf(" %ld KiB", peak);
    std::printf("\n");
  }
  BtrStop();
  std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
