// Record manager against raw SQLite: the same records, schema and
// durability (rollback journal, synchronous FULL), the raw side using
// prepared statements directly. 100,000 records of 100 bytes with two keys:
// a unique 4-byte integer and a 20-byte string with duplicates.
//
// Run: btrieve_bench [--benchmark_...]; files go to $TAVRIN_BENCH_DIR, else
// /dev/shm, else /tmp. The last table printed gives ours / raw per
// operation and the two-process figures against the single-process ones.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kRecords = 100000;
constexpr uint16_t kRecordLength = 100;
std::string gSelf;

std::string BenchDir() {
  const char* dir = getenv("TAVRIN_BENCH_DIR");
  if (dir && *dir) return dir;
  struct stat st;
  if (stat("/dev/shm", &st) == 0 && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return "/tmp";
}

std::string PathFor(const char* name) {
  return BenchDir() + "/tavrin-bench-" + std::to_string(getpid()) + "-" + name;
}

void RemoveFile(const std::string& path) {
  unlink(path.c_str());
  unlink((path + "-journal").c_str());
}

// Record i: length word, id at offset 2, name at 6 (one of 1000), filler.
std::string Record(uint32_t id) {
  std::string r(kRecordLength, 'x');
  r[0] = static_cast<char>(kRecordLength);
  r[1] = 0;
  std::memcpy(&r[2], &id, 4);
  char name[21];
  std::snprintf(name, sizeof name, "name%016u", (id * 7919u) % 1000u);
  std::memcpy(&r[6], name, 20);
  return r;
}

std::vector<uint32_t> Ids() {
  std::vector<uint32_t> ids(kRecords);
  // 7919 is prime to 1000003, a prime above kRecords: the ids are distinct.
  for (int i = 0; i < kRecords; ++i)
    ids[i] = static_cast<uint32_t>(uint64_t{7919} * static_cast<uint64_t>(i) % 1000003u);
  return ids;
}

// --- ours -----------------------------------------------------------------

struct Ours {
  uint8_t block[128] = {};
  std::vector<char> key = std::vector<char>(256, 0);
  std::vector<char> data = std::vector<char>(kRecordLength);

  static std::vector<uint8_t> CreateBuffer() {
    std::vector<uint8_t> b(16 + 32, 0);
    auto put = [&](size_t at, uint16_t v) {
      b[at] = static_cast<uint8_t>(v);
      b[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    put(0, kRecordLength);
    put(2, 4096);
    put(4, 2);
    put(16, 3);
    put(18, 4);
    put(20, 0x100);
    b[26] = 1;
    put(32, 7);
    put(34, 20);
    put(36, 0x100 | 0x01 | 0x02);
    b[42] = 0;
    return b;
  }
  int16_t Open(const std::string& path, bool create) {
    std::memcpy(key.data(), path.c_str(), path.size() + 1);
    if (create) {
      std::vector<uint8_t> cb = CreateBuffer();
      uint16_t len = static_cast<uint16_t>(cb.size());
      if (int16_t s = BtrCall(btr::kOpCreate, block, cb.data(), &len, key.data(), 0)) return s;
    }
    uint16_t len = 0;
    return BtrCall(btr::kOpOpen, block, nullptr, &len, key.data(), 0);
  }
  void Close() {
    uint16_t len = 0;
    BtrCall(btr::kOpClose, block, nullptr, &len, nullptr, 0);
  }
  int16_t Insert(const std::string& r) {
    std::memcpy(data.data(), r.data(), r.size());
    uint16_t len = kRecordLength;
    return BtrCall(btr::kOpInsert, block, data.data(), &len, key.data(), 0);
  }
  int16_t Get(uint16_t op, int8_t keyNum) {
    uint16_t len = kRecordLength;
    return BtrCall(op, block, data.data(), &len, key.data(), keyNum);
  }
  int16_t GetEqual(uint32_t id) {
    std::memcpy(key.data(), &id, 4);
    return Get(btr::kOpGetEqual, 0);
  }
};

// --- raw SQLite -------------------------------------------------------------

std::string EncodeId(uint32_t id) {
  std::string k(4, '\0');
  const uint32_t flipped = id ^ 0x80000000u;
  for (int i = 0; i < 4; ++i) k[i] = static_cast<char>(flipped >> (24 - 8 * i));
  return k;
}

struct Raw {
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  sqlite3_stmt* equal = nullptr;
  sqlite3_stmt* byKey = nullptr;
  sqlite3_stmt* byPos = nullptr;
  int64_t nextPos = 1;
  std::vector<char> data = std::vector<char>(kRecordLength);

  void Open(const std::string& path, bool create) {
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (create) {
      sqlite3_exec(
          db,
          "CREATE TABLE header(id INTEGER PRIMARY KEY, magic TEXT NOT NULL, spec BLOB NOT NULL, "
          "next_pos INTEGER NOT NULL);"
          "CREATE TABLE records(pos INTEGER PRIMARY KEY, data BLOB NOT NULL, k0 BLOB, k1 BLOB, s1 INTEGER);"
          "CREATE UNIQUE INDEX key0 ON records(k0);"
          "CREATE INDEX key1 ON records(k1, s1);",
          nullptr, nullptr, nullptr);
    }
    sqlite3_prepare_v2(db, "INSERT INTO records(pos, data, k0, k1, s1) VALUES(?1, ?2, ?3, ?4, ?1)", -1,
                       &insert, nullptr);
    sqlite3_prepare_v2(db, "SELECT pos, data FROM records WHERE k0 = ?1", -1, &equal, nullptr);
    sqlite3_prepare_v2(db, "SELECT pos, data, k0 FROM records ORDER BY k0", -1, &byKey, nullptr);
    sqlite3_prepare_v2(db, "SELECT pos, data FROM records ORDER BY pos", -1, &byPos, nullptr);
  }
  void Close() {
    for (sqlite3_stmt* s : {insert, equal, byKey, byPos}) sqlite3_finalize(s);
    sqlite3_close(db);
  }
  void Insert(const std::string& r) {
    uint32_t id;
    std::memcpy(&id, &r[2], 4);
    const std::string k0 = EncodeId(id);
    sqlite3_bind_int64(insert, 1, nextPos++);
    sqlite3_bind_blob(insert, 2, r.data(), static_cast<int>(r.size()), SQLITE_STATIC);
    sqlite3_bind_blob(insert, 3, k0.data(), 4, SQLITE_STATIC);
    sqlite3_bind_blob(insert, 4, r.data() + 6, 20, SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  bool Take(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_ROW) return false;
    const int n = sqlite3_column_bytes(s, 1);
    std::memcpy(data.data(), sqlite3_column_blob(s, 1), n < kRecordLength ? n : kRecordLength);
    return true;
  }
  bool GetEqual(uint32_t id) {
    const std::string k0 = EncodeId(id);
    sqlite3_bind_blob(equal, 1, k0.data(), 4, SQLITE_STATIC);
    const bool found = Take(equal);
    sqlite3_reset(equal);
    return found;
  }
};

// --- benchmarks -------------------------------------------------------------

std::string gOursPath, gRawPath;

void BM_Insert_Ours(benchmark::State& state) {
  RemoveFile(gOursPath);
  Ours t;
  if (t.Open(gOursPath, true) != 0) state.SkipWithError("create failed");
  const std::vector<uint32_t> ids = Ids();
  size_t i = 0;
  for (auto _ : state) {
    if (t.Insert(Record(ids[i++ % ids.size()])) != 0) state.SkipWithError("insert failed");
  }
  state.SetItemsProcessed(state.iterations());
  t.Close();
}

void BM_Insert_Raw(benchmark::State& state) {
  RemoveFile(gRawPath);
  Raw r;
  r.Open(gRawPath, true);
  const std::vector<uint32_t> ids = Ids();
  size_t i = 0;
  for (auto _ : state) r.Insert(Record(ids[i++ % ids.size()]));
  state.SetItemsProcessed(state.iterations());
  r.Close();
}

// The read benchmarks run on the files the insert benchmarks left; when
// those were filtered out, the files are filled here in one transaction.
void EnsureFiles() {
  struct stat st;
  if (stat(gOursPath.c_str(), &st) == 0 && stat(gRawPath.c_str(), &st) == 0) return;
  RemoveFile(gOursPath);
  RemoveFile(gRawPath);
  Ours t;
  t.Open(gOursPath, true);
  uint16_t len = 0;
  BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &len, nullptr, 0);
  for (uint32_t id : Ids()) t.Insert(Record(id));
  BtrCall(btr::kOpEndTransaction, nullptr, nullptr, &len, nullptr, 0);
  t.Close();
  Raw r;
  r.Open(gRawPath, true);
  sqlite3_exec(r.db, "BEGIN", nullptr, nullptr, nullptr);
  for (uint32_t id : Ids()) r.Insert(Record(id));
  sqlite3_exec(r.db, "COMMIT", nullptr, nullptr, nullptr);
  r.Close();
}

void BM_GetEqual_Ours(benchmark::State& state) {
  EnsureFiles();
  Ours t;
  t.Open(gOursPath, false);
  const std::vector<uint32_t> ids = Ids();
  std::mt19937 random(42);
  for (auto _ : state) {
    if (t.GetEqual(ids[random() % ids.size()]) != 0) state.SkipWithError("get equal failed");
  }
  state.SetItemsProcessed(state.iterations());
  t.Close();
}

void BM_GetEqual_Raw(benchmark::State& state) {
  EnsureFiles();
  Raw r;
  r.Open(gRawPath, false);
  const std::vector<uint32_t> ids = Ids();
  std::mt19937 random(42);
  for (auto _ : state) {
    if (!r.GetEqual(ids[random() % ids.size()])) state.SkipWithError("get equal failed");
  }
  state.SetItemsProcessed(state.iterations());
  r.Close();
}

// One iteration is one pass over the whole file, records counted as items.
void Walk(benchmark::State& state, uint16_t first, uint16_t next) {
  EnsureFiles();
  Ours t;
  t.Open(gOursPath, false);
  int64_t records = 0;
  for (auto _ : state) {
    int16_t s = t.Get(first, 0);
    for (; s == 0; s = t.Get(next, 0)) ++records;
    if (s != btr::kStatusEndOfFile) state.SkipWithError("walk failed");
  }
  state.SetItemsProcessed(records);
  t.Close();
}

void WalkRaw(benchmark::State& state, bool byKey) {
  EnsureFiles();
  Raw r;
  r.Open(gRawPath, false);
  sqlite3_stmt* s = byKey ? r.byKey : r.byPos;
  int64_t records = 0;
  for (auto _ : state) {
    while (r.Take(s)) ++records;
    sqlite3_reset(s);
  }
  state.SetItemsProcessed(records);
  r.Close();
}

void BM_GetNext_Ours(benchmark::State& state) { Walk(state, btr::kOpGetFirst, btr::kOpGetNext); }
void BM_GetNext_Raw(benchmark::State& state) { WalkRaw(state, true); }
void BM_StepNext_Ours(benchmark::State& state) { Walk(state, btr::kOpStepFirst, btr::kOpStepNext); }
void BM_StepNext_Raw(benchmark::State& state) { WalkRaw(state, false); }

// Two processes: another process inserts into the same file all along.
pid_t StartInserter() {
  EnsureFiles();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(gSelf.c_str(), gSelf.c_str(), "--inserter", gOursPath.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  usleep(200000);
  return pid;
}

void StopInserter(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

void BM_GetEqual_OursWhileOtherInserts(benchmark::State& state) {
  const pid_t pid = StartInserter();
  BM_GetEqual_Ours(state);
  StopInserter(pid);
}

void BM_GetNext_OursWhileOtherInserts(benchmark::State& state) {
  const pid_t pid = StartInserter();
  BM_GetNext_Ours(state);
  StopInserter(pid);
}

int RunInserter(const std::string& path) {
  Ours t;
  if (t.Open(path, false) != 0) return 1;
  for (uint32_t id = 2000000;; ++id) t.Insert(Record(id));
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0)
        times_[run.benchmark_name()] = 1e9 / items->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    std::printf("\n%-12s %14s %14s %8s\n", "operation", "ours ns/op", "raw ns/op", "ratio");
    for (const char* op : {"Insert", "GetEqual", "GetNext", "StepNext"}) {
      const double ours = Time(std::string("BM_") + op + "_Ours");
      const double raw = Time(std::string("BM_") + op + "_Raw");
      if (ours > 0 && raw > 0) std::printf("%-12s %14.0f %14.0f %8.2f\n", op, ours, raw, ours / raw);
    }
    std::printf("\n%-12s %14s %14s %8s\n", "two process", "while insert", "alone", "ratio");
    for (const char* op : {"GetEqual", "GetNext"}) {
      const double busy = Time(std::string("BM_") + op + "_OursWhileOtherInserts");
      const double alone = Time(std::string("BM_") + op + "_Ours");
      if (busy > 0 && alone > 0) std::printf("%-12s %14.0f %14.0f %8.2f\n", op, busy, alone, busy / alone);
    }
  }

 private:
  double Time(const std::string& prefix) const {
    for (const auto& entry : times_) {
      if (entry.first.rfind(prefix, 0) == 0 &&
          entry.first.find("While", prefix.size()) == std::string::npos) {
        return entry.second;
      }
    }
    return 0;
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  gSelf = argv[0];
  if (argc == 3 && std::strcmp(argv[1], "--inserter") == 0) return RunInserter(argv[2]);
  gOursPath = PathFor("ours.dat");
  gRawPath = PathFor("raw.db");
  benchmark::RegisterBenchmark("BM_Insert_Ours", BM_Insert_Ours)
      ->Iterations(kRecords)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_Insert_Raw", BM_Insert_Raw)
      ->Iterations(kRecords)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_GetEqual_Ours", BM_GetEqual_Ours)->Iterations(kRecords)->UseRealTime();
  benchmark::RegisterBenchmark("BM_GetEqual_Raw", BM_GetEqual_Raw)->Iterations(kRecords)->UseRealTime();
  for (auto* b : {benchmark::RegisterBenchmark("BM_GetNext_Ours", BM_GetNext_Ours),
                  benchmark::RegisterBenchmark("BM_GetNext_Raw", BM_GetNext_Raw),
                  benchmark::RegisterBenchmark("BM_StepNext_Ours", BM_StepNext_Ours),
                  benchmark::RegisterBenchmark("BM_StepNext_Raw", BM_StepNext_Raw)}) {
    b->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_GetEqual_OursWhileOtherInserts", BM_GetEqual_OursWhileOtherInserts)
      ->Iterations(kRecords)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_GetNext_OursWhileOtherInserts", BM_GetNext_OursWhileOtherInserts)
      ->MinTime(2.0)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  RemoveFile(gOursPath);
  RemoveFile(gRawPath);
  return 0;
}
