// What an update writes into the file, counted by the pages SQLite writes
// there: an index whose key did not change is left alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "tests/platform/btrieve/BtrTestSupport.h"
#include "tests/platform/btrieve/FaultVfs.h"

using namespace btr;
using namespace btrtest;

namespace {

// A people table: length word, id (int2 at 3, unique), name (8 bytes at 5,
// duplicates, modifiable), a 2-byte note outside every key; 14 bytes.
class IndexWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, Create(path, CreateBuffer(14)
                                  .Key({{3, 2, kTypeInteger}}, 0)
                                  .Key({{5, 8, kTypeString}}, kKeyDuplicates | kKeyModifiable)
                                  .Bytes()));
    // Read before the record manager opens the file: closing another
    // descriptor of it would drop the record manager's locks.
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    pageSize = Number(db, "PRAGMA page_size");
    idPage = Number(db, "SELECT rootpage FROM sqlite_master WHERE name = 'key0'");
    namePage = Number(db, "SELECT rootpage FROM sqlite_master WHERE name = 'key1'");
    sqlite3_close(db);
    ASSERT_GT(idPage, 0);
    ASSERT_GT(namePage, 0);
    ASSERT_EQ(0, t.Open(path));
    // Few enough records that each index stays in its root page.
    for (int16_t id = 1; id <= 20; ++id) ASSERT_EQ(0, t.Insert(Rec(id, "name" + std::to_string(id % 5), 0)));
  }
  static int64_t Number(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    int64_t n = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      n = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return n;
  }
  static std::string Rec(int16_t id, const std::string& name, uint16_t note) {
    return Le16(14) + Le16(static_cast<uint16_t>(id)) + Pad(name, 8) + Le16(note);
  }
  bool Written(int64_t page) const { return vfs.writtenOffsets().count((page - 1) * pageSize) != 0; }

  FaultVfs vfs;  // before the file is opened, so that its connection writes through it
  TempDir dir;
  std::string path = dir.File("people.dat");
  Table t;
  int64_t pageSize = 0, idPage = 0, namePage = 0;
};

TEST_F(IndexWrites, AnUpdateRewritesOnlyTheIndexesOfTheKeysItChanges) {
  // Every update used to set every key column, and SQLite rewrote each
  // index entry even when its key was the same: pages of both indexes were
  // written by an update that changed neither key.
  struct Case {
    const char* what;
    bool scan;  // the record reached by Step Next through the read-ahead, else by Get Equal
    bool rename;
  };
  const Case cases[] = {
      {"note changed, found by Get Equal", false, false},
      {"note changed, found in a scan", true, false},
      {"name changed, found by Get Equal", false, true},
      {"name changed, found in a scan", true, true},
  };
  int16_t id = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = (c.rename ? "new" : "name") + std::to_string(c.rename ? id : id % 5);
    if (c.scan) {
      ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(1)));
      for (int i = 1; i < id; ++i) ASSERT_EQ(0, t.Step(kOpStepNext));
    } else {
      ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(static_cast<uint16_t>(id))));
    }
    ASSERT_EQ(id, static_cast<int16_t>(static_cast<uint8_t>(t.record()[2])));
    vfs.RecordWrites("people.dat");
    ASSERT_EQ(0, t.Update(Rec(id, name, 7)));
    EXPECT_FALSE(Written(idPage));
    EXPECT_EQ(c.rename, Written(namePage));
    EXPECT_FALSE(vfs.writtenOffsets().empty());
    vfs.RecordWrites("");
    ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(static_cast<uint16_t>(id))));
    EXPECT_EQ(Rec(id, name, 7), t.record());
    if (c.rename) {
      EXPECT_EQ(0, t.Get(kOpGetEqual, 1, Pad(name, 8)));
    }
    ++id;
  }
}

TEST_F(IndexWrites, AnUpdateAfterAnotherBlocksChangeComparesWithTheStoredRecord) {
  // The record as a block read it stands in for the stored one only while
  // nothing changed it: here another block renames it in between, and the
  // first block's update, which carries the old name, must put that name
  // back into the index.
  Table other;
  ASSERT_EQ(0, other.Open(path));
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(4)));
  ASSERT_EQ(0, other.Get(kOpGetEqual, 0, Le16(4)));
  ASSERT_EQ(0, other.Update(Rec(4, "other", 0)));
  ASSERT_EQ(0, t.Update(Rec(4, "name4", 9)));
  EXPECT_EQ(kStatusKeyNotFound, t.Get(kOpGetEqual, 1, Pad("other", 8)));
  // Back behind the other records named so.
  std::vector<int> named;
  for (int16_t s = t.Get(kOpGetEqual, 1, Pad("name4", 8)); s == 0 && t.record().substr(4, 5) == "name4";
       s = t.Get(kOpGetNext, 1)) {
    named.push_back(static_cast<uint8_t>(t.record()[2]));
  }
  EXPECT_EQ((std::vector<int>{9, 14, 19, 4}), named);
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(4)));
  EXPECT_EQ(Rec(4, "name4", 9), t.record());
}

TEST_F(IndexWrites, UpdateAndDeleteOfARecordAnotherBlockDeletedAnswer8) {
  Table other;
  ASSERT_EQ(0, other.Open(path));
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(5)));
  ASSERT_EQ(0, other.Get(kOpGetEqual, 0, Le16(5)));
  ASSERT_EQ(0, other.Delete());
  EXPECT_EQ(kStatusInvalidPositioning, t.Update(Rec(5, "name0", 1)));
  EXPECT_EQ(kStatusInvalidPositioning, t.Delete());
  EXPECT_EQ(19u, t.Count());
}

}  // namespace
