// Record manager against raw SQLite in the same run: the same records,
// schema, page cache (16 MiB) and durability (rollback journal, synchronous
// FULL), the raw side using prepared statements directly. 100,000 records
// of 100 bytes with two keys: a unique 4-byte integer and a 20-byte string
// with duplicates.
//
// Each operation runs in chunks, the two sides taking turns and the side
// that goes first changing every round, so that a machine whose load comes
// and goes weighs on both alike. A chunk is timed by the processor time of
// the thread (user and system) and by the clock: on a machine that other
// work loads, the clock mostly tells how long a side waited for a
// processor. Prints each side's median ns per record of processor time, the
// median of the rounds' ratios ours / raw against the goals, the ratio of
// the wall-clock medians beside it, and the load average before and after.
//
// Run: btrieve_bench [rounds]; files go to $TAVRIN_BENCH_DIR, else /dev/shm,
// else /tmp. btrieve_bench --memory instead measures the peak memory of one
// transaction of 1,000,000 inserts, ours and raw SQLite's.
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kRecords = 100000;
constexpr uint16_t kRecordLength = 100;
constexpr double kGoal = 1.2;
// An update or a delete pays raw SQLite's page writes; what is left is ours.
constexpr double kWriteGoal = 1.05;
constexpr const char* kCachePragma = "PRAGMA cache_size=-16384";  // as TableFile.h's kCacheSizeKiB

using Clock = std::chrono::steady_clock;

std::string BenchDir() {
  const char* dir = getenv("TAVRIN_BENCH_DIR");
  if (dir && *dir) return dir;
  if (access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return "/tmp";
}

std::string PathFor(const char* name) {
  return BenchDir() + "/tavrin-bench-" + std::to_string(getpid()) + "-" + name;
}

void RemoveFile(const std::string& path) {
  unlink(path.c_str());
  unlink((path + "-journal").c_str());
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

void Fail(const char* what, int status) {
  std::fprintf(stderr, "%s: status %d\n", what, status);
  std::exit(1);
}

// Record of id: length word, id at offset 2, name at 6 (one of 1000), filler.
// A renamed record has a name of another thousand.
std::string Record(uint32_t id, char filler = 'x', bool renamed = false) {
  std::string r(kRecordLength, filler);
  r[0] = static_cast<char>(kRecordLength);
  r[1] = 0;
  std::memcpy(&r[2], &id, 4);
  char name[21];
  std::snprintf(name, sizeof name, "name%016u", (id * 7919u) % 1000u + (renamed ? 1000u : 0u));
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
  void Open(const std::string& path, bool create) {
    std::memcpy(key.data(), path.c_str(), path.size() + 1);
    if (create) {
      std::vector<uint8_t> cb = CreateBuffer();
      uint16_t len = static_cast<uint16_t>(cb.size());
      if (int16_t s = BtrCall(btr::kOpCreate, block, cb.data(), &len, key.data(), 0)) Fail("create", s);
    }
    uint16_t len = 0;
    if (int16_t s = BtrCall(btr::kOpOpen, block, nullptr, &len, key.data(), 0)) Fail("open", s);
  }
  void Close() {
    uint16_t len = 0;
    BtrCall(btr::kOpClose, block, nullptr, &len, nullptr, 0);
  }
  int16_t Write(uint16_t op, const std::string& r) {
    std::memcpy(data.data(), r.data(), r.size());
    uint16_t len = kRecordLength;
    return BtrCall(op, block, data.data(), &len, key.data(), 0);
  }
  int16_t Get(uint16_t op, int8_t keyNum) {
    uint16_t len = kRecordLength;
    return BtrCall(op, block, data.data(), &len, key.data(), keyNum);
  }
  int16_t GetEqual(uint32_t id) {
    std::memcpy(key.data(), &id, 4);
    return Get(btr::kOpGetEqual, 0);
  }
  int16_t Delete() {
    uint16_t len = 0;
    return BtrCall(btr::kOpDelete, block, nullptr, &len, key.data(), 0);
  }
  int16_t Position(uint32_t* pos) {
    uint16_t len = 4;
    return BtrCall(btr::kOpGetPosition, block, pos, &len, key.data(), 0);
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
  sqlite3_stmt* update = nullptr;
  sqlite3_stmt* updateKey = nullptr;
  sqlite3_stmt* nextSeq = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  int64_t nextPos = 1;
  std::vector<char> data = std::vector<char>(kRecordLength);

  void Open(const std::string& path, bool create) {
    // One thread, as ours: no mutex on every call.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, kCachePragma, nullptr, nullptr, nullptr);
    if (create) {
      sqlite3_exec(
          db,
          "CREATE TABLE header(id INTEGER PRIMARY KEY, magic TEXT NOT NULL, spec BLOB NOT NULL, "
          "next_pos INTEGER NOT NULL);"
          "CREATE TABLE records(pos INTEGER PRIMARY KEY, data BLOB NOT NULL, k0 BLOB, k1 BLOB, s1 INTEGER);"
          "CREATE UNIQUE INDEX key0 ON records(k0);"
          "CREATE INDEX key1 ON records(k1, s1);"
          "INSERT INTO header VALUES(1, 'raw', x'', 0);",
          nullptr, nullptr, nullptr);
    }
    Prepare("INSERT INTO records(pos, data, k0, k1, s1) VALUES(?1, ?2, ?3, ?4, ?1)", &insert);
    Prepare("SELECT pos, data FROM records WHERE k0 = ?1", &equal);
    Prepare("SELECT pos, data, k0 FROM records ORDER BY k0", &byKey);
    Prepare("SELECT pos, data FROM records ORDER BY pos", &byPos);
    // Only what changes: the record, and for a key change that key and its
    // order behind its new duplicates, counted in the header as ours does.
    Prepare("UPDATE records SET data = ?2 WHERE pos = ?1", &update);
    Prepare("UPDATE records SET data = ?2, k1 = ?3, s1 = ?4 WHERE pos = ?1", &updateKey);
    Prepare("UPDATE header SET next_pos = ?1 WHERE id = 1", &nextSeq);
    Prepare("DELETE FROM records WHERE pos = ?1", &remove);
    Prepare("BEGIN IMMEDIATE", &begin);
    Prepare("COMMIT", &commit);
  }
  void Prepare(const char* sql, sqlite3_stmt** st) {
    if (sqlite3_prepare_v2(db, sql, -1, st, nullptr) != SQLITE_OK) Fail(sqlite3_errmsg(db), 0);
  }
  void Close() {
    for (sqlite3_stmt* s : {insert, equal, byKey, byPos, update, updateKey, nextSeq, remove, begin, commit})
      sqlite3_finalize(s);
    sqlite3_close(db);
  }
  static void Run(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) Fail("raw write", 0);
    sqlite3_reset(s);
  }
  void BindRecord(sqlite3_stmt* s, int64_t pos, const std::string& r, std::string* k0) {
    uint32_t id;
    std::memcpy(&id, &r[2], 4);
    *k0 = EncodeId(id);
    sqlite3_bind_int64(s, 1, pos);
    sqlite3_bind_blob(s, 2, r.data(), static_cast<int>(r.size()), SQLITE_STATIC);
    sqlite3_bind_blob(s, 3, k0->data(), 4, SQLITE_STATIC);
    sqlite3_bind_blob(s, 4, r.data() + 6, 20, SQLITE_STATIC);
  }
  void Insert(const std::string& r) {
    std::string k0;
    BindRecord(insert, nextPos++, r, &k0);
    Run(insert);
  }
  bool Take(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_ROW) return false;
    const int n = sqlite3_column_bytes(s, 1);
    std::memcpy(data.data(), sqlite3_column_blob(s, 1), n < kRecordLength ? n : kRecordLength);
    return true;
  }
  // The position of the record found, 0 when none.
  int64_t GetEqual(uint32_t id) {
    const std::string k0 = EncodeId(id);
    sqlite3_bind_blob(equal, 1, k0.data(), 4, SQLITE_STATIC);
    const int64_t pos = Take(equal) ? sqlite3_column_int64(equal, 0) : 0;
    sqlite3_reset(equal);
    return pos;
  }
  void Update(int64_t pos, const std::string& r) {
    sqlite3_bind_int64(update, 1, pos);
    sqlite3_bind_blob(update, 2, r.data(), static_cast<int>(r.size()), SQLITE_STATIC);
    Run(update);
  }
  // The changed name goes behind its new duplicates: its order is the next
  // number of the file's count, which the same transaction moves on.
  void UpdateName(int64_t pos, const std::string& r) {
    Run(begin);
    const int64_t seq = nextPos++;
    sqlite3_bind_int64(nextSeq, 1, nextPos);
    Run(nextSeq);
    sqlite3_bind_int64(updateKey, 1, pos);
    sqlite3_bind_blob(updateKey, 2, r.data(), static_cast<int>(r.size()), SQLITE_STATIC);
    sqlite3_bind_blob(updateKey, 3, r.data() + 6, 20, SQLITE_STATIC);
    sqlite3_bind_int64(updateKey, 4, seq);
    Run(updateKey);
    Run(commit);
  }
  void Delete(int64_t pos) {
    sqlite3_bind_int64(remove, 1, pos);
    Run(remove);
  }
};

// --- the alternated runs ------------------------------------------------------

// ns per record, one per chunk: by the processor and by the clock.
struct Figures {
  std::vector<double> ours, raw;
  std::vector<double> oursWall, rawWall;
};

struct Chunk {
  double cpu = 0;
  double wall = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double CpuNanos() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// Times one chunk: chunk() answers the records it handled.
Chunk TimeChunk(const std::function<int64_t()>& chunk) {
  const Clock::time_point start = Clock::now();
  const double cpuStart = CpuNanos();
  const int64_t records = chunk();
  const double cpu = CpuNanos() - cpuStart;
  const double wall = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  if (records <= 0) return {};
  return {cpu / static_cast<double>(records), wall / static_cast<double>(records)};
}

// ours(round) and raw(round) each run one chunk of the operation.
Figures Alternate(int rounds, const std::function<int64_t(int)>& ours,
                  const std::function<int64_t(int)>& raw) {
  Figures f;
  for (int round = 0; round < rounds; ++round) {
    Chunk o, r;
    if (round % 2 == 0) {
      o = TimeChunk([&] { return ours(round); });
      r = TimeChunk([&] { return raw(round); });
    } else {
      r = TimeChunk([&] { return raw(round); });
      o = TimeChunk([&] { return ours(round); });
    }
    f.ours.push_back(o.cpu);
    f.raw.push_back(r.cpu);
    f.oursWall.push_back(o.wall);
    f.rawWall.push_back(r.wall);
  }
  return f;
}

struct Row {
  const char* name;
  const char* peer;
  Figures f;
  double goal = kGoal;
};

void Print(const std::vector<Row>& rows) {
  std::printf("\n%-28s %12s %12s %8s %8s %8s  %s\n", "operation", "ours ns", "peer ns", "ratio", "wall",
              "goal", "peer");
  bool within = true;
  for (const Row& row : rows) {
    std::vector<double> ratios;
    for (size_t i = 0; i < row.f.ours.size(); ++i) ratios.push_back(row.f.ours[i] / row.f.raw[i]);
    const double ratio = Median(ratios);
    const double wall = Median(row.f.oursWall) / Median(row.f.rawWall);
    const bool ok = ratio <= row.goal;
    within = within && ok;
    std::printf("%-28s %12.0f %12.0f %8.2f %8.2f %8.2f  %s%s\n", row.name, Median(row.f.ours),
                Median(row.f.raw), ratio, wall, row.goal, row.peer, ok ? "" : "  OVER THE GOAL");
    if (getenv("TAVRIN_BENCH_CHUNKS")) {
      for (size_t i = 0; i < row.f.ours.size(); ++i)
        std::printf("    %.0f/%.0f (%.0f/%.0f)", row.f.ours[i], row.f.raw[i], row.f.oursWall[i],
                    row.f.rawWall[i]);
      std::printf("\n");
    }
  }
  std::printf("\nall within goals: %s\n", within ? "yes" : "NO");
}

// Another process inserts into the file all along.
pid_t StartInserter(const std::string& self, const std::string& path) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl(self.c_str(), self.c_str(), "--inserter", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  usleep(100000);
  return pid;
}

void StopInserter(pid_t pid) {
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

int RunInserter(const std::string& path) {
  Ours t;
  t.Open(path, false);
  for (uint32_t id = 2000000;; ++id) t.Write(btr::kOpInsert, Record(id));
}

// One transaction of kBigTransaction inserts; the parent reads the peak
// memory of the process that ran it.
constexpr int kBigTransaction = 1000000;
constexpr double kMemoryGoalMiB = 64;

int RunBigTransaction(const std::string& side, const std::string& path) {
  if (side == "ours") {
    Ours t;
    t.Open(path, true);
    uint16_t len = 0;
    if (int16_t s = BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &len, nullptr, 0)) Fail("begin", s);
    for (uint32_t id = 0; id < kBigTransaction; ++id) {
      if (int16_t s = t.Write(btr::kOpInsert, Record(id))) Fail("insert", s);
    }
    if (int16_t s = BtrCall(btr::kOpEndTransaction, nullptr, nullptr, &len, nullptr, 0)) Fail("end", s);
    t.Close();
  } else {
    Raw r;
    r.Open(path, true);
    sqlite3_exec(r.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (uint32_t id = 0; id < kBigTransaction; ++id) r.Insert(Record(id));
    if (sqlite3_exec(r.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) Fail("raw commit", 0);
    r.Close();
  }
  return 0;
}

// Peak resident memory in MiB of a run of side, and its time in seconds.
void MeasureBigTransaction(const std::string& self, const std::string& side, const std::string& path,
                           double* mib, double* seconds) {
  RemoveFile(path);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(self.c_str(), self.c_str(), "--transaction", side.c_str(), path.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  *seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("big transaction", WEXITSTATUS(status));
  *mib = static_cast<double>(usage.ru_maxrss) / 1024;  // KiB
  RemoveFile(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--inserter") == 0) return RunInserter(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--transaction") == 0) return RunBigTransaction(argv[2], argv[3]);
  if (argc == 2 && std::strcmp(argv[1], "--memory") == 0) {
    double ours = 0, raw = 0, oursSeconds = 0, rawSeconds = 0;
    MeasureBigTransaction(argv[0], "ours", PathFor("big.dat"), &ours, &oursSeconds);
    MeasureBigTransaction(argv[0], "raw", PathFor("big.db"), &raw, &rawSeconds);
    std::printf(
        "one transaction of %d inserts, peak memory: ours %.0f MiB (%.1f s), raw SQLite %.0f MiB (%.1f s)\n",
        kBigTransaction, ours, oursSeconds, raw, rawSeconds);
    std::printf("goal: ours at most %.0f MiB: %s\n", kMemoryGoalMiB, ours <= kMemoryGoalMiB ? "yes" : "NO");
    return ours <= kMemoryGoalMiB ? 0 : 1;
  }
  const int rounds = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 16) : 10;
  // Updates, updates with a key change and deletes each take their own
  // records, in three times as many chunks as the rounds, of at most 1,000:
  // a chunk's ratio moves by several per cent with the load, and their
  // median, weighed against a goal of 1.05, needs the more of them.
  const int writeChunks = 3 * rounds;
  const int writesPerChunk = std::min(1000, kRecords / (3 * writeChunks));
  const std::string oursPath = PathFor("ours.dat"), rawPath = PathFor("raw.db");
  RemoveFile(oursPath);
  RemoveFile(rawPath);
  std::printf("load average before: %s (%ld processors)\n", LoadAverage().c_str(),
              sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("%d rounds, files in %s\n", rounds, BenchDir().c_str());

  Ours t;
  t.Open(oursPath, true);
  Raw r;
  r.Open(rawPath, true);
  const std::vector<uint32_t> ids = Ids();
  std::vector<Row> rows;

  // Insert: the file grows to kRecords over the rounds, one durable
  // transaction per record.
  const int perRound = kRecords / rounds;
  auto inserts = [&](auto insert) {
    return [&, insert](int round) {
      const int end = round == rounds - 1 ? kRecords : (round + 1) * perRound;
      for (int i = round * perRound; i < end; ++i) insert(Record(ids[static_cast<size_t>(i)]));
      return static_cast<int64_t>(end - round * perRound);
    };
  };
  rows.push_back({"Insert", "raw SQLite",
                  Alternate(rounds, inserts([&](const std::string& rec) {
                              if (int16_t s = t.Write(btr::kOpInsert, rec)) Fail("insert", s);
                            }),
                            inserts([&](const std::string& rec) { r.Insert(rec); }))});

  constexpr int kLookups = 20000;
  rows.push_back({"Get Equal", "raw SQLite",
                  Alternate(
                      rounds,
                      [&](int round) {
                        std::mt19937 random(static_cast<unsigned>(round));
                        for (int i = 0; i < kLookups; ++i) {
                          if (int16_t s = t.GetEqual(ids[random() % ids.size()])) Fail("get equal", s);
                        }
                        return int64_t{kLookups};
                      },
                      [&](int round) {
                        std::mt19937 random(static_cast<unsigned>(round));
                        for (int i = 0; i < kLookups; ++i) {
                          if (r.GetEqual(ids[random() % ids.size()]) == 0) Fail("raw get equal", 0);
                        }
                        return int64_t{kLookups};
                      })});

  // One chunk is a whole pass over the file.
  auto pass = [&](uint16_t first, uint16_t next, bool position) {
    return [&, first, next, position](int) {
      int64_t records = 0;
      uint32_t pos = 0;
      int16_t s = t.Get(first, 0);
      for (; s == 0; s = t.Get(next, 0)) {
        ++records;
        if (position && t.Position(&pos) != 0) Fail("get position", 0);
      }
      if (s != btr::kStatusEndOfFile) Fail("pass", s);
      return records;
    };
  };
  auto rawPass = [&](bool byKey) {
    return [&, byKey](int) {
      sqlite3_stmt* s = byKey ? r.byKey : r.byPos;
      int64_t records = 0;
      while (r.Take(s)) ++records;
      sqlite3_reset(s);
      return records;
    };
  };
  rows.push_back({"Get Next", "raw SQLite",
                  Alternate(rounds, pass(btr::kOpGetFirst, btr::kOpGetNext, false), rawPass(true))});
  rows.push_back({"Get Next after Get Position", "Get Next alone",
                  Alternate(rounds, pass(btr::kOpGetFirst, btr::kOpGetNext, true),
                            pass(btr::kOpGetFirst, btr::kOpGetNext, false))});
  rows.push_back({"Step Next", "raw SQLite",
                  Alternate(rounds, pass(btr::kOpStepFirst, btr::kOpStepNext, false), rawPass(false))});

  // Update and Delete find their record by key first, on both sides; an
  // update changes the record but no key.
  std::vector<uint32_t> shuffled = ids;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  // Every chunk takes its own records, so each is changed once.
  auto updates = [&](int firstRound, bool renamed) {
    return Alternate(
        writeChunks,
        [&, firstRound, renamed](int round) {
          for (int i = 0; i < writesPerChunk; ++i) {
            const uint32_t id = shuffled[static_cast<size_t>((firstRound + round) * writesPerChunk + i)];
            if (int16_t s = t.GetEqual(id)) Fail("update: get equal", s);
            if (int16_t s = t.Write(btr::kOpUpdate, Record(id, 'u', renamed))) Fail("update", s);
          }
          return int64_t{writesPerChunk};
        },
        [&, firstRound, renamed](int round) {
          for (int i = 0; i < writesPerChunk; ++i) {
            const uint32_t id = shuffled[static_cast<size_t>((firstRound + round) * writesPerChunk + i)];
            const int64_t pos = r.GetEqual(id);
            if (pos == 0) Fail("raw update: get equal", 0);
            if (renamed) {
              r.UpdateName(pos, Record(id, 'u', true));
            } else {
              r.Update(pos, Record(id, 'u'));
            }
          }
          return int64_t{writesPerChunk};
        });
  };
  rows.push_back({"Update", "raw SQLite", updates(0, false), kWriteGoal});
  rows.push_back({"Update with a key change", "raw SQLite", updates(writeChunks, true), kWriteGoal});
  rows.push_back(
      {"Delete", "raw SQLite",
       Alternate(
           writeChunks,
           [&](int round) {
             for (int i = 0; i < writesPerChunk; ++i) {
               if (int16_t s = t.GetEqual(
                       shuffled[static_cast<size_t>((2 * writeChunks + round) * writesPerChunk + i)])) {
                 Fail("delete: get equal", s);
               }
               if (int16_t s = t.Delete()) Fail("delete", s);
             }
             return int64_t{writesPerChunk};
           },
           [&](int round) {
             for (int i = 0; i < writesPerChunk; ++i) {
               const int64_t pos =
                   r.GetEqual(shuffled[static_cast<size_t>((2 * writeChunks + round) * writesPerChunk + i)]);
               if (pos == 0) Fail("raw delete: get equal", 0);
               r.Delete(pos);
             }
             return int64_t{writesPerChunk};
           }),
       kWriteGoal});
  Print(rows);

  // Two processes: a pass while another process inserts without pause,
  // against a pass alone (ours on both sides; no goal).
  const std::string self = argv[0];
  // The clock's figure includes the waits for the other's commits; the
  // processor's, the batches read again after them.
  std::vector<double> beside, alone, besideCpu, aloneCpu;
  for (int round = 0; round < std::min(rounds, 5); ++round) {
    Chunk c = TimeChunk([&] { return pass(btr::kOpGetFirst, btr::kOpGetNext, false)(round); });
    alone.push_back(c.wall);
    aloneCpu.push_back(c.cpu);
    const pid_t pid = StartInserter(self, oursPath);
    c = TimeChunk([&] { return pass(btr::kOpGetFirst, btr::kOpGetNext, false)(round); });
    beside.push_back(c.wall);
    besideCpu.push_back(c.cpu);
    StopInserter(pid);
  }
  std::printf(
      "\nGet Next while another process inserts (no goal): wall-clock %.0f ns, alone %.0f ns, ratio %.1f; "
      "processor %.0f ns, alone %.0f ns, ratio %.1f\n",
      Median(beside), Median(alone), Median(beside) / Median(alone), Median(besideCpu), Median(aloneCpu),
      Median(besideCpu) / Median(aloneCpu));

  t.Close();
  r.Close();
  RemoveFile(oursPath);
  RemoveFile(rawPath);
  std::printf("load average after: %s\n", LoadAverage().c_str());
  return 0;
}
