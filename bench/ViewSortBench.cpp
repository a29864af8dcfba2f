// View sorting against an in-memory sort: 100,000 records of a table file,
// sorted on a Character field that has no index. Both sides read the same
// records through the same source, in the same run:
//   sorter   ViewSorter from Start, stepped as the idle loop steps it, to the
//            first source record read in sort order;
//   memory   the same keys read into a vector, std::sort (ignoring case,
//            then by position, as the sort file orders them), the result
//            written in that order into an SQLite file of the sort file's
//            shape (a row per key: its record and its encoded key, under an
//            index) in one transaction through a prepared statement, on a
//            connection without a mutex or syncs, as the accelerated sort
//            file has, and the first source record read.
// Both sides run several rounds, taking turns; prints the medians and the ratio (the goal is at most 2.5),
// and the longest step, which bounds how long the program is deaf to the user while it sorts (the goal is
// about 50 ms at most). The ratio is the median of each round's ratio of processor time: on a machine that
// other work loads, the wall-clock time of a side is mostly how long it waited for a processor. Wall-clock
// figures are printed beside it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "base/AnsiCase.h"
#include "services/process/ProcessList.h"
#include "db/dictionary/DictRecords.h"
#include "db/fields/Field.h"
#include "db/fields/MakeField.h"
#include "db/sorting/SortSource.h"
#include "db/sorting/ViewSorter.h"
#include "bench/BenchTiming.h"
#include "platform/btrieve/BtrCall.h"
#include "base/Coding.h"

namespace {

constexpr int kRecords = 100000;
// Record: length word, ID long, NAME C20, CITY C20.
constexpr int kIdOffset = 2;
constexpr int kNameOffset = 6;
constexpr int kNameSize = 21;
constexpr int kCityOffset = 27;
constexpr int kRecordLength = 48;

void Check(int status, const char* what) {
  if (status == 0) return;
  std::fprintf(stderr, "%s: status %d\n", what, status);
  std::exit(1);
}

// The table file: index 0 on ID only, so NAME sorts through a sort file.
void MakeTable(const std::string& path) {
  std::vector<uint8_t> create(16 + 16, 0);
  EncodeFixed16(&create[0], kRecordLength);
  EncodeFixed16(&create[2], 4096);
  EncodeFixed16(&create[4], 1);
  EncodeFixed16(&create[16], kIdOffset + 1);
  EncodeFixed16(&create[18], 4);
  EncodeFixed16(&create[20], btr::kKeyExtendedType);
  create[26] = btr::kTypeInteger;
  std::vector<uint8_t> positionBlock(btr::kPositionBlockSize), key(256, 0);
  std::memcpy(key.data(), path.c_str(), path.size());
  uint16_t length = static_cast<uint16_t>(create.size());
  Check(BtrCall(btr::kOpCreate, positionBlock.data(), create.data(), &length, key.data(), 0), "create");
  length = 0;
  Check(BtrCall(btr::kOpOpen, positionBlock.data(), nullptr, &length, key.data(), btr::kModeAccelerated),
        "open");
  std::mt19937 random(12345);
  const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  uint8_t record[kRecordLength];
  for (int i = 0; i < kRecords; ++i) {
    if (i % 5000 == 0) BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &length, nullptr, 0);
    std::memset(record, 0, sizeof record);
    EncodeFixed16(record, kRecordLength);
    EncodeFixed32(record + kIdOffset, static_cast<uint32_t>(i + 1));
    int nameLength = 6 + static_cast<int>(random() % 12);
    for (int c = 0; c < nameLength; ++c) record[kNameOffset + c] = letters[random() % 52];
    std::memcpy(record + kCityOffset, "Springfield", 11);
    length = kRecordLength;
    Check(BtrCall(btr::kOpInsert, positionBlock.data(), record, &length, key.data(), 0), "insert");
    if (i % 5000 == 4999)
      Check(BtrCall(btr::kOpEndTransaction, nullptr, nullptr, &length, nullptr, 0), "commit");
  }
  length = 0;
  BtrCall(btr::kOpClose, positionBlock.data(), nullptr, &length, key.data(), 0);
}

FieldDef Def(const char* id, int type, int size, int storage, int offset) {
  FieldDef def;
  def.SetTableId("PEOPLE");
  def.SetId(id);
  def.SetType(type);
  def.SetSize(size);
  def.SetStorageSize(storage);
  def.SetOffset(offset);
  return def;
}

// A view over the one table as a view reads its primary table: on index 0,
// each record with its position, the fields bound into the record buffer.
class TableSource : public SortSource {
 public:
  explicit TableSource(const std::string& path)
      : positionBlock_(btr::kPositionBlockSize), key_(256, 0), record_(kRecordLength, 0) {
    std::memcpy(key_.data(), path.c_str(), path.size());
    uint16_t length = 0;
    Check(BtrCall(btr::kOpOpen, positionBlock_.data(), nullptr, &length, key_.data(), 0), "open");
    defs_ = {Def("ID", kFieldLong, 4, 4, kIdOffset), Def("NAME", kFieldCharacter, 20, kNameSize, kNameOffset),
             Def("CITY", kFieldCharacter, 20, kNameSize, kCityOffset)};
    for (const FieldDef& def : defs_) fields_.push_back(MakeBoundField(record_.data(), def, 0, 0));
  }
  ~TableSource() override {
    uint16_t length = 0;
    BtrCall(btr::kOpClose, positionBlock_.data(), nullptr, &length, key_.data(), 0);
  }

  int IsOpen() const override { return 1; }
  int GetFieldCount() override { return static_cast<int>(defs_.size()); }
  const char* GetFieldName(int index) const override {
    static const char* const names[] = {"ID", "NAME", "CITY"};
    return index >= 0 && index < 3 ? names[index] : nullptr;
  }
  const FieldDef* GetFieldDefs() const override { return defs_.data(); }
  Field* GetField(int index) const override { return fields_[static_cast<size_t>(index)].get(); }
  int Get(int op, int32_t* position) override {
    uint16_t length = kRecordLength;
    int status =
        BtrCall(static_cast<uint16_t>(op), positionBlock_.data(), record_.data(), &length, key_.data(), 0);
    if (status == 0 && position) *position = Position();
    return status;
  }
  int GetRecordCount(int32_t* count) override {
    *count = kRecords;
    return 0;
  }
  void EndSort(int) override {}

  int GetDirect(int32_t position) {
    EncodeFixed32(record_.data(), static_cast<uint32_t>(position));
    uint16_t length = kRecordLength;
    return BtrCall(btr::kOpGetDirect, positionBlock_.data(), record_.data(), &length, key_.data(), 0);
  }
  std::string Name() const { return reinterpret_cast<const char*>(&record_[kNameOffset]); }
  // As a view in sort order has its table do: Get Direct reads the records
  // the sort file names next in batches.
  void Follow(const void* sortBlock, int offset) {
    Check(BtrFollowPositions(positionBlock_.data(), sortBlock, static_cast<uint16_t>(offset)), "follow");
  }

 private:
  int32_t Position() {
    uint8_t bytes[4];
    uint16_t length = 4;
    BtrCall(btr::kOpGetPosition, positionBlock_.data(), bytes, &length, key_.data(), 0);
    return static_cast<int32_t>(DecodeFixed32(bytes));
  }

  std::vector<uint8_t> positionBlock_;
  std::vector<uint8_t> key_;
  std::vector<uint8_t> record_;
  std::vector<FieldDef> defs_;
  std::vector<std::unique_ptr<Field>> fields_;
};

struct MemoryKey {
  char name[kNameSize];
  int32_t position;
};

constexpr double kGoal = 2.5;
constexpr double kReportGoal = 1.5;

void Exec(sqlite3* db, const char* sql) {
  Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1, sql);
}

// The sorted keys into a new SQLite file at path, in their order.
void WriteSorted(const std::vector<MemoryKey>& keys, const std::string& path) {
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  Check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK
            ? 0
            : 1,
        "result file");
  Exec(db, "PRAGMA journal_mode=DELETE");
  Exec(db, "PRAGMA synchronous=OFF");
  Exec(db, "CREATE TABLE records(pos INTEGER PRIMARY KEY, data BLOB NOT NULL, k0 BLOB)");
  Exec(db, "CREATE INDEX key0 ON records(k0)");
  sqlite3_stmt* insert = nullptr;
  Check(sqlite3_prepare_v2(db, "INSERT INTO records(pos, data, k0) VALUES(?1, ?2, ?3)", -1, &insert,
                           nullptr) == SQLITE_OK
            ? 0
            : 1,
        "result insert");
  Exec(db, "BEGIN");
  char encoded[kNameSize + 4];
  int64_t pos = 1;
  for (const MemoryKey& key : keys) {
    for (int i = 0; i < kNameSize; ++i) encoded[i] = ToUpperAnsi(key.name[i]);
    EncodeFixed32(reinterpret_cast<uint8_t*>(encoded + kNameSize), static_cast<uint32_t>(key.position));
    sqlite3_bind_int64(insert, 1, pos++);
    sqlite3_bind_blob(insert, 2, &key, sizeof key, SQLITE_STATIC);
    sqlite3_bind_blob(insert, 3, encoded, sizeof encoded, SQLITE_STATIC);
    Check(sqlite3_step(insert) == SQLITE_DONE ? 0 : 1, "result row");
    sqlite3_reset(insert);
  }
  Exec(db, "COMMIT");
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

// In memory: every key read, sorted, written, the first record read. Fills
// *keys.
Times MemorySort(TableSource& source, std::vector<MemoryKey>* keys, std::string* first,
                 const std::string& resultPath) {
  const Stopwatch watch;
  keys->clear();
  keys->reserve(kRecords);
  Field* name = source.GetField(1);
  int32_t position = 0;
  for (int status = source.Get(btr::kOpGetFirst, &position); status == 0;
       status = source.Get(btr::kOpGetNext, &position)) {
    MemoryKey key;
    name->GetBytes(key.name, kNameSize);
    key.position = position;
    keys->push_back(key);
  }
  std::sort(keys->begin(), keys->end(), [](const MemoryKey& a, const MemoryKey& b) {
    for (int i = 0; i < kNameSize; ++i) {
      char x = ToUpperAnsi(a.name[i]), y = ToUpperAnsi(b.name[i]);
      if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
      if (x == 0) break;
    }
    return a.position < b.position;
  });
  WriteSorted(*keys, resultPath);
  Check(source.GetDirect(keys->front().position), "memory first record");
  *first = source.Name();
  return watch.Read();
}

// Every record read in the sort file's order as a sorted view reads it: the
// sort record (and its position, when asked for), then the source record by
// its position.
Times SortedRead(TableSource& source, ViewSorter& sorter, bool withPosition) {
  const Stopwatch watch;
  int32_t sortPosition = 0, sourcePosition = 0;
  int32_t* wanted = withPosition ? &sortPosition : nullptr;
  int records = 0;
  for (int status = sorter.Get(btr::kOpGetFirst, wanted, &sourcePosition); status == 0;
       status = sorter.Get(btr::kOpGetNext, wanted, &sourcePosition)) {
    Check(source.GetDirect(sourcePosition), "sorted read");
    ++records;
  }
  Check(records == kRecords ? 0 : 1, "sorted read count");
  return watch.Read();
}

// A scan of the source in its index order, as a report over the unsorted
// table reads it.
Times Scan(TableSource& source) {
  const Stopwatch watch;
  int records = 0;
  for (int status = source.Get(btr::kOpGetFirst, nullptr); status == 0;
       status = source.Get(btr::kOpGetNext, nullptr))
    ++records;
  Check(records == kRecords ? 0 : 1, "scan count");
  return watch.Read();
}

// The records read by position in the in-memory sort's order, without a
// sort file: what the sorted read costs beyond its Get Directs.
Times DirectRead(TableSource& source, const std::vector<MemoryKey>& keys) {
  const Stopwatch watch;
  for (const MemoryKey& key : keys) Check(source.GetDirect(key.position), "direct read");
  return watch.Read();
}

struct SorterRun {
  Times time;
  double longestStep = 0;
  int steps = 0;
  bool same = false;
  std::string first;
  Times read;
  Times readNoPosition;
};

// The sorter, stepped as the idle loop steps it, to its first record; then
// checks its order against the memory sort's.
SorterRun ViewSort(TableSource& source, const std::vector<MemoryKey>& keys) {
  SorterRun run;
  const Stopwatch watch;
  ProcessList list;
  ViewSorter sorter(&source, "NAME", &list, 0);
  Check(sorter.Start(), "sorter start");
  while (list.Count() > 0) {
    BenchClock::time_point stepStart = BenchClock::now();
    list.NotifyAll();
    run.longestStep = std::max(run.longestStep, Millis(BenchClock::now() - stepStart));
    ++run.steps;
  }
  if (!sorter.IsValid()) {
    std::fprintf(stderr, "the sort failed: status %d\n", sorter.Status());
    std::exit(1);
  }
  int32_t first = 0;
  Check(sorter.Get(btr::kOpGetFirst, nullptr, &first), "sort file first record");
  Check(source.GetDirect(first), "sorter first record");
  run.first = source.Name();
  run.time = watch.Read();
  run.same = keys.empty() || first == keys.front().position;
  int32_t next = 0;
  for (size_t i = 1; run.same && i < 1000 && i < keys.size(); ++i)
    run.same = sorter.Get(btr::kOpGetNext, nullptr, &next) == 0 && next == keys[i].position;
  source.Follow(sorter.PositionBlock(), sorter.Layout().KeyLength());
  run.read = SortedRead(source, sorter, true);
  run.readNoPosition = SortedRead(source, sorter, false);
  source.Follow(nullptr, 0);
  sorter.Close();
  return run;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const char* base = std::getenv("TAVRIN_BENCH_DIR");
  std::string dir = base && *base ? base : "/dev/shm";
  std::string table = dir + "/viewsort_bench.btr";
  const std::string resultPath = dir + "/viewsort_bench_result.db";
  setenv("TMPDIR", dir.c_str(), 1);
  std::remove(table.c_str());
  std::printf("making %d records in %s ...\n", kRecords, table.c_str());
  MakeTable(table);
  std::printf("load average before: %s\n", LoadAverage().c_str());
  TableSource source(table);

  // The two sides take turns, the one that goes first changing every round.
  std::vector<double> memoryWall, sorterWall, memoryCpu, sorterCpu, ratios;
  std::vector<double> readCpu, readNoPositionCpu, directCpu, scanCpu, reportRatios;
  std::vector<MemoryKey> keys;
  std::string memoryFirst;
  SorterRun worst;
  bool same = true;
  for (int round = 0; round < rounds; ++round) {
    SorterRun run;
    Times memory;
    if (round % 2 == 0) {
      memory = MemorySort(source, &keys, &memoryFirst, resultPath);
      run = ViewSort(source, keys);
    } else {
      std::vector<MemoryKey> previous = keys;
      run = ViewSort(source, previous);
      memory = MemorySort(source, &keys, &memoryFirst, resultPath);
    }
    memoryWall.push_back(memory.wall);
    memoryCpu.push_back(memory.cpu);
    sorterWall.push_back(run.time.wall);
    sorterCpu.push_back(run.time.cpu);
    ratios.push_back(run.time.cpu / memory.cpu);
    const Times scan = Scan(source);
    directCpu.push_back(DirectRead(source, keys).cpu);
    readCpu.push_back(run.read.cpu);
    readNoPositionCpu.push_back(run.readNoPosition.cpu);
    scanCpu.push_back(scan.cpu);
    reportRatios.push_back((run.time.cpu + run.read.cpu) / (memory.cpu + scan.cpu));
    same = same && run.same;
    if (run.longestStep > worst.longestStep) worst = run;
  }
  std::remove(table.c_str());
  std::remove(resultPath.c_str());

  const double ratio = Median(ratios);
  std::printf("records            %d, %d rounds, medians (processor / wall-clock)\n", kRecords, rounds);
  std::printf("in memory          %.1f / %.1f ms (first \"%s\")\n", Median(memoryCpu), Median(memoryWall),
              memoryFirst.c_str());
  std::printf("view sorter        %.1f / %.1f ms (first \"%s\")\n", Median(sorterCpu), Median(sorterWall),
              worst.first.c_str());
  std::printf("ratio              %.2f (goal: at most %.1f%s); wall-clock medians %.2f\n", ratio, kGoal,
              ratio <= kGoal ? "" : ", OVER THE GOAL", Median(sorterWall) / Median(memoryWall));
  const double reportRatio = Median(reportRatios);
  std::printf("sorted read        %.1f ms processor; scan in index order %.1f ms\n", Median(readCpu),
              Median(scanCpu));
  std::printf("sorted read without the sort positions %.1f ms processor\n", Median(readNoPositionCpu));
  std::printf("Get Direct alone in the sorted order %.1f ms processor\n", Median(directCpu));
  std::printf("sort + sorted read %.2f times the in-memory sort + scan (goal: at most %.1f%s)\n", reportRatio,
              kReportGoal, reportRatio <= kReportGoal ? "" : ", OVER THE GOAL");
  std::printf("steps              %d, longest %.1f ms (goal: about 50 ms at most)\n", worst.steps,
              worst.longestStep);
  std::printf("same order         %s\n", same ? "yes" : "NO");
  std::printf("load average after: %s\n", LoadAverage().c_str());
  return same ? 0 : 1;
}
