// A transaction over two files whose commit was cut at a chosen moment: the
// files as the crash left them are put back, and the next reads must roll
// the transaction back whole, answer no error, and leave no side file.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <set>
#include <string>

#include "tests/platform/btrieve/BtrTestSupport.h"
#include "tests/platform/btrieve/CrashImage.h"
#include "tests/platform/btrieve/FaultVfs.h"

using namespace btr;
using namespace btrtest;

namespace {

std::string Rec(int id) { return Le16(static_cast<uint16_t>(id)) + Le32(static_cast<uint32_t>(id * 10)); }

int16_t Txn(uint16_t op) {
  uint16_t length = 0;
  return BtrCall(op, nullptr, nullptr, &length, nullptr, 0);
}

bool HasSuperJournal(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (name.find("-mj") != std::string::npos) return true;
  }
  return false;
}

class Recovery : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& path : {a, b}) {
      ASSERT_EQ(0, Create(path, CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
      Table t;
      ASSERT_EQ(0, t.Open(path));
      for (int id = 1; id <= 5; ++id) ASSERT_EQ(0, t.Insert(Rec(id)));
    }
  }

  // Runs a transaction that adds record 9 to both files, with the files
  // taken into image at the first sync of a file whose name ends in suffix.
  void CommitTaking(const std::string& suffix, Table& ta, Table& tb) {
    vfs.OnSync(suffix, [&](const std::string&) { image.Take(dir.Path()); });
    ASSERT_EQ(0, Txn(kOpBeginTransaction));
    ASSERT_EQ(0, ta.Insert(Rec(9)));
    ASSERT_EQ(0, tb.Insert(Rec(9)));
    ASSERT_EQ(0, Txn(kOpEndTransaction));
    ASSERT_TRUE(HasSuperJournal(image.Names())) << "the commit was not cut where the test meant";
  }

  // Both files hold records 1 to 5 and nothing of the transaction.
  void ExpectRolledBack(Table& ta, Table& tb) {
    for (Table* t : {&ta, &tb}) {
      EXPECT_EQ(5u, t->Count());
      EXPECT_EQ(kStatusKeyNotFound, t->Get(kOpGetEqual, 0, Le16(9)));
    }
  }

  TempDir dir;
  std::string a = dir.File("a.dat");
  std::string b = dir.File("b.dat");
  // Declared before the tables of each test, so that they go last.
  FaultVfs vfs;
  CrashImage image;
};

// The super-journal is written and synced before any journal names it; a
// commit cut there left it behind for good.
TEST_F(Recovery, ACommitCutBeforeItsJournalsNamedTheSuperJournalLeavesNoSideFile) {
  {
    Table ta, tb;
    ASSERT_EQ(0, ta.Open(a));
    ASSERT_EQ(0, tb.Open(b));
    CommitTaking("-mj", ta, tb);
  }
  image.Restore(dir.Path());
  Table ta, tb;
  ASSERT_EQ(0, ta.Open(a));
  ASSERT_EQ(0, tb.Open(b));
  ExpectRolledBack(ta, tb);
  EXPECT_EQ((std::set<std::string>{"a.dat", "b.dat"}), FilesIn(dir.Path()));
}

// Cut after both files were written: each journal names the super-journal,
// and the copy that rolls back the last one removes it. When another copy
// has just removed it, SQLite answers an I/O error, which reached the
// caller as 2, from a read of a file it had open or from Open itself.
TEST_F(Recovery, AReadMeetingAnotherCopysRecoveryRetriesInsteadOfFailing) {
  Table ta, tb;
  ASSERT_EQ(0, ta.Open(a));
  ASSERT_EQ(0, tb.Open(b));
  CommitTaking("b.dat", ta, tb);
  image.Restore(dir.Path());
  vfs.OnDelete("-mj", [](const std::string& name) { unlink(name.c_str()); });
  ASSERT_EQ(0, ta.Get(kOpGetFirst, 0));
  ASSERT_EQ(0, tb.Get(kOpGetFirst, 0));
  ExpectRolledBack(ta, tb);
  EXPECT_EQ((std::set<std::string>{"a.dat", "b.dat"}), FilesIn(dir.Path()));
}

TEST_F(Recovery, AnOpenMeetingAnotherCopysRecoveryRetriesInsteadOfFailing) {
  {
    Table ta, tb;
    ASSERT_EQ(0, ta.Open(a));
    ASSERT_EQ(0, tb.Open(b));
    CommitTaking("b.dat", ta, tb);
  }
  image.Restore(dir.Path());
  vfs.OnDelete("-mj", [](const std::string& name) { unlink(name.c_str()); });
  Table ta, tb;
  ASSERT_EQ(0, ta.Open(a));
  ASSERT_EQ(0, tb.Open(b));
  ExpectRolledBack(ta, tb);
  EXPECT_EQ((std::set<std::string>{"a.dat", "b.dat"}), FilesIn(dir.Path()));
}

// The cleanup at open gives up at once while another copy holds the file;
// the dead super-journal must not stay behind for good: closing the file
// tries again.
TEST_F(Recovery, ACleanupThatMetAnotherCopysLockIsDoneWhenTheFileCloses) {
  {
    Table ta, tb;
    ASSERT_EQ(0, ta.Open(a));
    ASSERT_EQ(0, tb.Open(b));
    CommitTaking("-mj", ta, tb);
  }
  image.Restore(dir.Path());
  sqlite3* other = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(a.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr));
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
  {
    Table ta;
    ASSERT_EQ(0, ta.Open(a));
    const std::set<std::string> during = FilesIn(dir.Path());
    EXPECT_TRUE(HasSuperJournal({during.begin(), during.end()}))
        << "the other copy's lock did not stop the cleanup";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
  const std::set<std::string> after = FilesIn(dir.Path());
  EXPECT_FALSE(HasSuperJournal({after.begin(), after.end()}));
  EXPECT_EQ(0u, after.count("a.dat-journal"));
  Table ta, tb;
  ASSERT_EQ(0, ta.Open(a));
  ASSERT_EQ(0, tb.Open(b));
  ExpectRolledBack(ta, tb);
  EXPECT_EQ((std::set<std::string>{"a.dat", "b.dat"}), FilesIn(dir.Path()));
}

}  // namespace
