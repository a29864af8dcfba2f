// Damaged and foreign table files answer 30 or 2, never a crash, and
// nothing is written to them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/platform/btrieve/BtrTestSupport.h"

using namespace btr;
using namespace btrtest;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// SetUp builds one sound table file and keeps its bytes in image. The tests write damaged copies
// from image to other paths, so the file at good stays whole.
class Corruption : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0,
              Create(good, CreateBuffer(40, kFileVariable)
                               .Key({{3, 4, kTypeInteger}}, 0)
                               .Key({{7, 10, kTypeString, kKeyAltSequence}}, kKeyDuplicates | kKeyModifiable)
                               .WithUpper()
                               .Bytes()));
    Table t;
    ASSERT_EQ(0, t.Open(good));
    for (uint32_t i = 0; i < 300; ++i) {
      // The fixed part is 2 + 4 + 10 + 24 = 40 bytes, as the create buffer says, with the number
      // at position 3 and the name at position 7. Record 67 carries "name16" and 17 bytes of
      // variable tail, 57 bytes in all. Seventeen names over 300 records give key 1 long runs of
      // duplicates.
      ASSERT_EQ(0, t.Insert(Le16(40) + Le32(i) + Pad("name" + std::to_string(i % 17), 10) +
                            std::string(24, 'd') + std::string(i % 50, 'v')));
    }
    // The handle is closed before the bytes are read, so image is taken from a file this test no
    // longer has open.
    ASSERT_EQ(0, t.Close());
    image = ReadAll(good);
  }

  // Opens path and reads everything in every order; every status must be
  // one a damaged file may give.
  void ExpectSafe(const std::string& path, const std::string& what) {
    Table t;
    const int16_t open = t.Open(path);
    // A refusal at Open settles the case, since there is then nothing to read, but only these two
    // statuses count as a refusal.
    if (open != 0) {
      EXPECT_TRUE(open == kStatusNotTableFile || open == kStatusIoError) << what << ": " << open;
      return;
    }
    auto ok = [&](int16_t s) {
      return s == 0 || s == kStatusEndOfFile || s == kStatusIoError || s == kStatusDataBufferLength ||
             s == kStatusInvalidPositioning;
    };
    int16_t s = 0;
    for (int key = 0; key < 2; ++key) {
      int guard = 0;
      // The guard is well above the 300 records, so a sound walk ends by itself with end of file.
      // If damage makes the walk run in a circle, it stops at 1000 with status 0, which ok
      // accepts.
      for (s = t.Get(kOpGetFirst, key); s == 0 && guard < 1000; s = t.Get(kOpGetNext, key)) ++guard;
      EXPECT_TRUE(ok(s)) << what << ": key " << key << " status " << s;
    }
    int guard = 0;
    for (s = t.Step(kOpStepFirst); s == 0 && guard < 1000; s = t.Step(kOpStepNext)) ++guard;
    EXPECT_TRUE(ok(s)) << what << ": step status " << s;
    std::vector<uint8_t> stat;
    s = t.Stat(&stat);
    EXPECT_TRUE(ok(s)) << what << ": stat " << s;
  }

  TempDir dir;
  std::string good = dir.File("good.dat");
  std::string image;
};

TEST_F(Corruption, CutFilesAreRefusedOrReadSafely) {
  const std::string cut = dir.File("cut.dat");
  // SQLite's file header is 100 bytes long, so 99 cuts into it and 100 leaves it alone without the
  // rest of its page. The last size loses a single byte.
  for (size_t size : {size_t{0}, size_t{15}, size_t{99}, size_t{100}, size_t{1000}, size_t{4096},
                      size_t{4097}, image.size() / 2, image.size() - 1}) {
    WriteAll(cut, image.substr(0, size));
    ExpectSafe(cut, "cut at " + std::to_string(size));
  }
}

// Run in a child process: opens path, reads ahead with op, has the file cut
// to size behind its back, and goes on with op until it answers a status;
// exits 0 when that status is one a damaged file may give.
[[noreturn]] void ReadOnAfterCut(const std::string& path, off_t size, uint16_t op) {
  Table t;
  if (t.Open(path) != 0) _exit(3);
  const bool step = op == kOpStepNext;
  int16_t s = step ? t.Step(kOpStepFirst) : t.Get(kOpGetFirst, 0);
  if (s == 0) s = step ? t.Step(op) : t.Get(op, 0);
  if (s != 0 || truncate(path.c_str(), size) != 0) _exit(4);
  // One call may still succeed after the cut, so the loop goes on until a status comes. End of
  // file is not accepted: a walk that ends quietly, or still answers 0 after 1000 calls, exits
  // with 1.
  for (int i = 0; i < 1000 && s == 0; ++i) s = step ? t.Step(op) : t.Get(op, 0);
  std::fprintf(stderr, "status %d\n", s);
  _exit(s == kStatusIoError || s == kStatusNotTableFile ? 0 : 1);
}

// Another program cut an open file: its header was read through a mapping,
// and the next Get Next or Step Next died of SIGBUS.
TEST_F(Corruption, AFileCutWhileOpenAnswersAStatusAndTheProcessLives) {
  const std::string cut = dir.File("cut.dat");
  for (off_t size : {0, 20, 99, 1000}) {
    for (uint16_t op : {kOpGetNext, kOpStepNext}) {
      // The child truncates the file itself, so each case needs a full copy again.
      WriteAll(cut, image);
      // The reads run in a child because a signal there fails only this expectation, not the whole
      // test program. The pattern matches the line the child prints to stderr.
      EXPECT_EXIT(ReadOnAfterCut(cut, size, op), ::testing::ExitedWithCode(0), "status")
          << "cut at " << size << ", operation " << op;
    }
  }
}

TEST_F(Corruption, FlippedBytesAreRefusedOrReadSafely) {
  const std::string bad = dir.File("flip.dat");
  // A fixed seed gives the same offsets and values on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  std::vector<size_t> offsets = {0, 5, 16, 18, 19, 21, 24, 28, 40, 52, 60, 68, 70, 100, 101, 105, 200};
  for (int i = 0; i < 60; ++i) offsets.push_back(random() % image.size());
  for (size_t at : offsets) {
    std::string damaged = image;
    // The mask is between 1 and 255, never 0, so the byte really changes.
    damaged[at] = static_cast<char>(damaged[at] ^ (1 + random() % 255));
    WriteAll(bad, damaged);
    ExpectSafe(bad, "byte " + std::to_string(at));
    // Bytes 18 and 19 of an SQLite header are the write and read versions, where 2 means WAL. A
    // damaged file must not lead Open to create a log beside it.
    EXPECT_FALSE(Exists(bad + "-wal"));
  }
}

class ForeignSchema : public Corruption {
 protected:
  int16_t OpenAfter(const char* sql) {
    const std::string path = dir.File("foreign.dat");
    WriteAll(path, image);
    sqlite3* db = nullptr;
    // These checks are EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    EXPECT_EQ(SQLITE_OK, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)) << sql;
    sqlite3_close(db);
    Table t;
    return t.Open(path);
  }
};

TEST_F(ForeignSchema, AnySchemaButOursIsNoTableFile) {
  const char* changes[] = {
      "CREATE TRIGGER t AFTER INSERT ON records BEGIN DELETE FROM records; END",
      "CREATE INDEX extra ON records(data)",
      "CREATE TABLE other(x)",
      "UPDATE header SET magic = 'something else'",
      "UPDATE header SET spec = x'0000'",
      "DELETE FROM header",
      "DROP INDEX key1",
      "PRAGMA application_id = 7",
      "PRAGMA journal_mode = WAL",
  };
  for (const char* sql : changes) EXPECT_EQ(kStatusNotTableFile, OpenAfter(sql)) << sql;
  // WAL mode is stored in the file and was the last change made, so this looks at that copy.
  // SQLite removes the log when its last connection closes, so one found here would come from
  // Open.
  EXPECT_FALSE(Exists(dir.File("foreign.dat-wal")));
  // A plain SQLite database is no table file either.
  const std::string plain = dir.File("plain.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(plain.c_str(), &db));
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "CREATE TABLE records(pos INTEGER PRIMARY KEY, data BLOB)", nullptr,
                                    nullptr, nullptr));
  sqlite3_close(db);
  Table t;
  EXPECT_EQ(kStatusNotTableFile, t.Open(plain));
}

}  // namespace
