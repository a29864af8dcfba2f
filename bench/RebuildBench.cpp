// Rebuilding a table of 100,000 records against copying the same records
// with record-manager operations directly, in the same run:
//   rebuild  TableRebuild from Start through its steps to Cleanup, the swap
//            of the files included;
//   direct   the same file created from the same definition, every record
//            read in physical order (Step First, Step Next) and inserted
//            (accelerated mode) in transactions of 1,000 records, the file
//            closed.
// The two take turns over several rounds, the side that goes first changing
// every round. Each side is timed by the processor time of the thread (on a
// machine that other work loads, the clock mostly tells how long a side
// waited for a processor) and by the clock; prints each side's medians, the
// median of the rounds' processor-time ratios (the goal is at most 1.5),
// the ratio of the wall-clock medians, the longest step and the load
// average before and after.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/BuiltinData.h"
#include "db/tables/CreateBuffer.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/dictionary/SystemTables.h"
#include "dbtools/tables/TableRebuild.h"
#include "bench/BenchTiming.h"
#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kRecords = 100000;
constexpr const char* kTable = "CUSTOMER";

constexpr int kCopyTransaction = 1000;
constexpr double kGoal = 1.5;

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s failed\n", what);
  std::exit(1);
}

FieldDef Field(const char* id, int type, int size, int offset) {
  FieldDef field;
  field.SetTableId(kTable);
  field.SetId(id);
  field.SetDescription(id);
  field.SetType(type);
  field.SetSize(size);
  field.SetStorageSize(DataDictionary::GetStorageSize(kTableTypeBtrieve, type, size));
  field.SetOffset(offset);
  field.SetFlags(kFieldComparable);
  return field;
}

// CUSTOMER: CUSTNO Long (unique index), NAME Character 30 (index with
// duplicates), CITY Character 20.
void MakeDatabase(const std::string& directory) {
  DataDictionary maker(directory, nullptr);
  maker.Clear();
  TableDef table;
  table.SetId(kTable);
  table.SetDescription("Customers");
  table.SetType(kTableTypeBtrieve);
  table.SetUserTable(1);
  table.SetRecordLength(2 + 4 + 31 + 21);
  table.SetPageSize(4096);
  table.SetFileName("CUSTOMER.DAT");
  maker.Tables()->Append(table);
  maker.Fields()->Append(Field("CUSTNO", kFieldLong, 4, 2));
  maker.Fields()->Append(Field("NAME", kFieldCharacter, 30, 6));
  maker.Fields()->Append(Field("CITY", kFieldCharacter, 20, 37));
  const char* segments[] = {"CUSTNO", "NAME"};
  for (int i = 0; i < 2; ++i) {
    IndexDef index;
    index.SetTableId(kTable);
    index.SetName(i == 0 ? "by Number" : "by Name");
    index.SetFlags(i == 0 ? 0 : kIndexDuplicates);
    index.SetSegmentCount(1);
    index.SetSegment(0, segments[i]);
    maker.Indexes()->Append(index);
  }
  Check(SystemTables::Add(maker, "BENCH", "Rebuild benchmark", directory.c_str()) == 0, "dictionary");
  DataDictionary dictionary(directory, nullptr);
  Check(dictionary.Open((directory + "/BENCH.DDF").c_str(), kDdRead) == 0, "open");
  std::unique_ptr<BtrieveTable> file = dictionary.OpenTable(kTable);
  Check(file && file->Open(btr::kModeAccelerated) == 0, "open table");
  for (int i = 0; i < kRecords; ++i) {
    file->ClearRecord();
    file->FindField("CUSTNO")->SetLong(i);
    file->FindField("NAME")->SetText(("Customer " + std::to_string((i * 7919) % kRecords)).c_str());
    file->FindField("CITY")->SetText(("City " + std::to_string(i % 97)).c_str());
    int32_t position = 0;
    Check(file->Insert(&position) == 0, "insert");
  }
  Check(file->Close() == 0, "close");
}

// Returns the longest step in milliseconds.
double Rebuild(DataDictionary& dictionary) {
  TableRebuild rebuild(&dictionary, kTable, nullptr, kRebuildAsk, nullptr);
  Check(rebuild.Start() == 1, "rebuild start");
  double longest = 0;
  int reason = TableRebuild::kGoOn;
  while (reason == TableRebuild::kGoOn) {
    const BenchClock::time_point begin = BenchClock::now();
    reason = rebuild.Step();
    longest = std::max(longest, Millis(BenchClock::now() - begin));
  }
  Check(rebuild.Cleanup(reason) == 0, "rebuild");
  Check(rebuild.Value(TableRebuild::kWritten) == kRecords, "rebuild count");
  return longest;
}

void DirectCopy(DataDictionary& dictionary, const std::string& source, const std::string& target) {
  std::vector<uint8_t> create;
  Check(BuildCreateBuffer(dictionary, kTable, kUpperCollation, create) == 0, "create buffer");
  std::vector<char> from(source.begin(), source.end()), to(target.begin(), target.end());
  from.resize(256, '\0');
  to.resize(256, '\0');
  uint8_t in[btr::kPositionBlockSize] = {}, out[btr::kPositionBlockSize] = {};
  uint16_t length = static_cast<uint16_t>(create.size());
  Check(BtrCall(btr::kOpCreate, out, create.data(), &length, to.data(), 0) == 0, "create");
  length = 0;
  Check(BtrCall(btr::kOpOpen, in, nullptr, &length, from.data(), btr::kModeReadOnly) == 0, "open source");
  length = 0;
  Check(BtrCall(btr::kOpOpen, out, nullptr, &length, to.data(), btr::kModeAccelerated) == 0, "open target");
  std::vector<uint8_t> record(4096);
  char key[256] = {};
  int copied = 0;
  Check(BenchTransaction(btr::kOpBeginTransaction) == 0, "begin");
  for (uint16_t op = btr::kOpStepFirst;; op = btr::kOpStepNext) {
    length = static_cast<uint16_t>(record.size());
    const int status = BtrCall(op, in, record.data(), &length, key, 0);
    if (status == btr::kStatusEndOfFile) break;
    Check(status == 0, "step");
    Check(BtrCall(btr::kOpInsert, out, record.data(), &length, key, 0) == 0, "insert copy");
    if (++copied % kCopyTransaction == 0) {
      Check(BenchTransaction(btr::kOpEndTransaction) == 0, "end");
      Check(BenchTransaction(btr::kOpBeginTransaction) == 0, "begin");
    }
  }
  Check(BenchTransaction(btr::kOpEndTransaction) == 0, "end");
  length = 0;
  BtrCall(btr::kOpClose, in, nullptr, &length, nullptr, 0);
  length = 0;
  Check(BtrCall(btr::kOpClose, out, nullptr, &length, nullptr, 0) == 0, "close copy");
  Check(copied == kRecords, "copy count");
  unlink(target.c_str());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const char* base = std::getenv("TAVRIN_BENCH_DIR");
  const std::string directory =
      std::string(base ? base : "/dev/shm") + "/tavrin-rebuild-bench-" + std::to_string(getpid());
  mkdir(directory.c_str(), 0700);
  MakeDatabase(directory);
  DataDictionary dictionary(directory, nullptr);
  Check(dictionary.Open((directory + "/BENCH.DDF").c_str(), kDdRead) == 0, "open");
  TableDef table;
  dictionary.FindTable(kTable, table);
  const std::string source = dictionary.FilePath(table);
  const std::string target = directory + "/COPY.DAT";
  std::printf("load average before: %s\n", LoadAverage().c_str());
  std::vector<double> ours, direct, oursWall, directWall, ratios;
  double longest = 0;
  for (int round = 0; round < rounds; ++round) {
    double cpu[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
      const bool rebuildSide = (side == 0) == (round % 2 == 0);
      const Stopwatch watch;
      if (rebuildSide)
        longest = std::max(longest, Rebuild(dictionary));
      else
        DirectCopy(dictionary, source, target);
      const Times times = watch.Read();
      cpu[rebuildSide ? 0 : 1] = times.cpu;
      (rebuildSide ? oursWall : directWall).push_back(times.wall);
    }
    ours.push_back(cpu[0]);
    direct.push_back(cpu[1]);
    ratios.push_back(cpu[0] / cpu[1]);
  }
  const double ratio = Median(ratios);
  std::printf("rebuild of %d records: %.1f ms of processor time, %.1f ms by the clock (medians of %d)\n",
              kRecords, Median(ours), Median(oursWall), rounds);
  std::printf("direct copy in transactions of %d: %.1f ms of processor time, %.1f ms by the clock\n",
              kCopyTransaction, Median(direct), Median(directWall));
  std::printf("ratio rebuild / direct copy: %.2f by the processor, %.2f by the clock (goal at most %.1f)%s\n",
              ratio, Median(oursWall) / Median(directWall), kGoal, ratio <= kGoal ? "" : "  OVER THE GOAL");
  std::printf("longest step: %.2f ms\n", longest);
  std::printf("load average after: %s\n", LoadAverage().c_str());
  dictionary.Close(1);
  std::system(("rm -rf '" + directory + "'").c_str());
  return 0;
}
