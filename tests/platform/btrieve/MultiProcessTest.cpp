// Two running copies on the same table files: this test process and a
// btrieve_worker process, each with its own record manager.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/platform/btrieve/BtrTestSupport.h"
#include "tests/platform/btrieve/WorkerProcess.h"

using namespace btr;
using namespace btrtest;

namespace {

std::string Rec(int id, int value) {
  return Le16(static_cast<uint16_t>(id)) + Le32(static_cast<uint32_t>(value));
}

class TwoProcesses : public ::testing::Test {
 protected:
  // A file of records 1..count, opened here.
  std::string MakeFile(const std::string& name, int count, Table* t) {
    const std::string path = dir.File(name);
    EXPECT_EQ(0, Create(path, CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
    EXPECT_EQ(0, t->Open(path));
    for (int id = 1; id <= count; ++id) EXPECT_EQ(0, t->Insert(Rec(id, id * 10)));
    return path;
  }
  uint32_t PositionOf(Table& t, int id) {
    uint32_t pos = 0;
    EXPECT_EQ(0, t.Get(kOpGetEqual, 0, Le16(static_cast<uint16_t>(id))));
    EXPECT_EQ(0, t.GetPosition(&pos));
    return pos;
  }
  static int16_t Txn(uint16_t op) {
    uint16_t length = 0;
    return BtrCall(op, nullptr, nullptr, &length, nullptr, 0);
  }
  static std::string Cmd(const std::string& verb, int slot, const std::string& rest = "") {
    return verb + " " + std::to_string(slot) + (rest.empty() ? "" : " " + rest);
  }
  static long Millis(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
            .count());
  }

  TempDir dir;
};

TEST_F(TwoProcesses, ARecordLockIsSeenAs84AndReleasedByUnlockCloseAndDeath) {
  Table t;
  const std::string path = MakeFile("lock.dat", 3, &t);
  const uint32_t pos = PositionOf(t, 2);
  const std::string p = std::to_string(pos);
  {
    WorkerProcess other(BTR_WORKER);
    ASSERT_EQ("0", other.Send(Cmd("open", 1, path + " 0")));

    // Get Direct + 400, as forms lock: the other copy may read, not lock,
    // update or delete.
    ASSERT_EQ(0, t.GetDirect(pos, 0, kBiasMultipleNoWait));
    EXPECT_EQ("0 2 20", other.Send(Cmd("direct", 1, "23 " + p)));
    EXPECT_EQ("84", other.Send(Cmd("direct", 1, "423 " + p)));
    EXPECT_EQ("84", other.Send(Cmd("get", 1, "205 2")));
    EXPECT_EQ("0 2 20", other.Send(Cmd("get", 1, "5 2")));
    EXPECT_EQ("84", other.Send(Cmd("update", 1, "2 99")));
    EXPECT_EQ("84", other.Send(Cmd("delete", 1)));
    // A wait bias waits a bounded time, then answers 84.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ("84", other.Send(Cmd("get", 1, "105 2")));
    EXPECT_GE(Millis(start), kLockWaitMillis - 100);
    EXPECT_LT(Millis(start), kLockWaitMillis + 3000);
    // Other records stay free.
    EXPECT_EQ("0 3 30", other.Send(Cmd("get", 1, "405 3")));

    ASSERT_EQ(0, t.Unlock(pos));
    EXPECT_EQ("0 2 20", other.Send(Cmd("direct", 1, "423 " + p)));
    EXPECT_EQ(kStatusRecordInUse, t.GetDirect(pos, 0, kBiasSingleNoWait));
    EXPECT_EQ(kStatusRecordInUse, t.Update(Rec(2, 21)));
    // A wait bias in this copy is served as soon as the other unlocks.
    EXPECT_EQ("0", other.Send(Cmd("unlock", 1, "-1 " + p)));
    EXPECT_EQ(0, t.GetDirect(pos, 0, kBiasSingleWait));
    ASSERT_EQ(0, t.Unlock(0));

    EXPECT_EQ("0 2 20", other.Send(Cmd("direct", 1, "123 " + p)));
    EXPECT_EQ(kStatusRecordInUse, t.GetDirect(pos, 0, kBiasMultipleNoWait));
    EXPECT_EQ("0", other.Send(Cmd("close", 1)));
    ASSERT_EQ(0, t.GetDirect(pos, 0, kBiasMultipleNoWait)) << "Close released the lock";
    ASSERT_EQ(0, t.Unlock(pos));

    ASSERT_EQ("0", other.Send(Cmd("open", 1, path + " 0")));
    EXPECT_EQ("0 2 20", other.Send(Cmd("direct", 1, "423 " + p)));
    EXPECT_EQ(kStatusRecordInUse, t.GetDirect(pos, 0, kBiasMultipleNoWait));
    other.Kill();
  }
  EXPECT_EQ(0, t.GetDirect(pos, 0, kBiasMultipleNoWait)) << "the lock died with its process";
  EXPECT_EQ(0, t.Update(Rec(2, 22)));
}

TEST_F(TwoProcesses, AWriteIsStoppedOnlyByItsRecordsLockOrTheFilesTransaction) {
  // A write looks at every lock from the transaction's byte to its record's
  // at once: the other copy's locks on records below and above must not
  // stop it, and a lock on its record answers 84 before a transaction 85.
  Table t;
  const std::string path = MakeFile("between.dat", 6, &t);
  WorkerProcess other(BTR_WORKER);
  ASSERT_EQ("0", other.Send(Cmd("open", 1, path + " 0")));
  ASSERT_EQ("0 2 20", other.Send(Cmd("get", 1, "405 2")));
  ASSERT_EQ("0 5 50", other.Send(Cmd("get", 1, "405 5")));
  struct Case {
    int id;
    bool remove;
    int16_t status;
  };
  const Case alone[] = {{1, false, 0},
                        {3, false, 0},
                        {4, true, 0},
                        {6, false, 0},
                        {2, false, kStatusRecordInUse},
                        {5, true, kStatusRecordInUse}};
  for (const Case& c : alone) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(static_cast<uint16_t>(c.id))));
    EXPECT_EQ(c.status, c.remove ? t.Delete() : t.Update(Rec(c.id, c.id * 10 + 1)));
  }
  // Its transaction writes the file, its record locks held.
  ASSERT_EQ("0", other.Send("begin"));
  ASSERT_EQ("0 6 61", other.Send(Cmd("get", 1, "5 6")));
  ASSERT_EQ("0", other.Send(Cmd("update", 1, "6 62")));
  const Case inTransaction[] = {{1, false, kStatusFileInUse},
                                {3, true, kStatusFileInUse},
                                {2, false, kStatusRecordInUse},
                                {5, false, kStatusRecordInUse}};
  for (const Case& c : inTransaction) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(static_cast<uint16_t>(c.id))));
    EXPECT_EQ(c.status, c.remove ? t.Delete() : t.Update(Rec(c.id, 99)));
  }
  ASSERT_EQ("0", other.Send("abort"));
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(3)));
  EXPECT_EQ(0, t.Delete());
}

TEST_F(TwoProcesses, PositionsStayNewAcrossAnotherCopysInsertsAndDeletes) {
  // Each copy remembers the file's highest position and mark from its last
  // write to its next, as long as no other commit came between.
  Table t;
  const std::string path = MakeFile("positions.dat", 3, &t);
  WorkerProcess other(BTR_WORKER);
  ASSERT_EQ("0", other.Send(Cmd("open", 1, path + " 0")));
  uint32_t highest = PositionOf(t, 3);
  auto theirs = [&](int id) {
    const std::string answer = other.Send(Cmd("insert", 1, std::to_string(id) + " " + std::to_string(id)));
    EXPECT_EQ(0, StatusOf(answer));
    return static_cast<uint32_t>(std::stoul(answer.substr(answer.find(' ') + 1)));
  };
  auto ours = [&](int id) {
    EXPECT_EQ(0, t.Insert(Rec(id, id)));
    uint32_t pos = 0;
    EXPECT_EQ(0, t.GetPosition(&pos));
    return pos;
  };
  // The other copy inserts above ours and deletes it again; ours then
  // deletes what was its highest record and inserts.
  const uint32_t gone = theirs(10);
  EXPECT_GT(gone, highest);
  ASSERT_EQ("0 10 10", other.Send(Cmd("get", 1, "5 10")));
  ASSERT_EQ("0", other.Send(Cmd("delete", 1)));
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(3)));
  ASSERT_EQ(0, t.Delete());
  highest = ours(11);
  EXPECT_GT(highest, gone);
  // Inserts taking turns, each above the other's.
  for (int id = 12; id < 18; id += 2) {
    const uint32_t next = theirs(id);
    EXPECT_GT(next, highest);
    highest = ours(id + 1);
    EXPECT_GT(highest, next);
  }
  EXPECT_EQ("0 9", other.Send(Cmd("count", 1)));
}

TEST_F(TwoProcesses, ExclusiveOpenAnswers85BothWays) {
  Table t;
  const std::string path = MakeFile("excl.dat", 1, &t);
  WorkerProcess other(BTR_WORKER);
  EXPECT_EQ("85", other.Send(Cmd("open", 1, path + " -4")));
  ASSERT_EQ(0, t.Close());
  ASSERT_EQ("0", other.Send(Cmd("open", 1, path + " -4")));
  EXPECT_EQ(kStatusFileInUse, t.Open(path));
  EXPECT_EQ(kStatusFileInUse, t.Open(path, kModeReadOnly));
  ASSERT_EQ("0", other.Send(Cmd("close", 1)));
  EXPECT_EQ(0, t.Open(path));
}

class ThreeFiles : public TwoProcesses {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) paths[i] = MakeFile("f" + std::to_string(i) + ".dat", 5, &files[i]);
  }
  // Deletes records 1 to 3 of each file inside the transaction.
  void DeleteSome() {
    for (Table& f : files) {
      for (int id = 1; id <= 3; ++id) {
        ASSERT_EQ(0, f.Get(kOpGetEqual, 0, Le16(static_cast<uint16_t>(id))));
        ASSERT_EQ(0, f.Delete());
      }
    }
  }
  void OpenAll(WorkerProcess& other) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ("0", other.Send(Cmd("open", i, paths[i] + " 0")));
  }
  std::string Counts(WorkerProcess& other) {
    std::string s;
    for (int i = 0; i < 3; ++i) s += other.Send(Cmd("count", i)).substr(2);
    return s;
  }

  std::string paths[3];
  Table files[3];
};

TEST_F(ThreeFiles, AnotherProcessSeesATransactionAllOrNothing) {
  WorkerProcess other(BTR_WORKER);
  OpenAll(other);
  for (uint16_t finish : {kOpAbortTransaction, kOpEndTransaction}) {
    ASSERT_EQ(0, Txn(kOpBeginTransaction));
    DeleteSome();
    // Meanwhile the other copy reads the old records of every file ...
    EXPECT_EQ("555", Counts(other));
    for (int i = 0; i < 3; ++i) EXPECT_EQ("0 1 10", other.Send(Cmd("get", i, "5 1")));
    // ... and its writes to what the transaction changed answer at once.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ("85 0", other.Send(Cmd("insert", 0, "9 90")));
    EXPECT_EQ("0 4 40", other.Send(Cmd("get", 1, "5 4")));
    EXPECT_EQ("85", other.Send(Cmd("update", 1, "4 41")));
    EXPECT_EQ("85", other.Send(Cmd("delete", 1)));
    EXPECT_LT(Millis(start), 1000);
    ASSERT_EQ(0, Txn(finish));
    if (finish == kOpAbortTransaction) {
      EXPECT_EQ("555", Counts(other));
      for (int i = 0; i < 3; ++i) EXPECT_EQ("0 1 10", other.Send(Cmd("get", i, "5 1")));
    } else {
      EXPECT_EQ("222", Counts(other));
      for (int i = 0; i < 3; ++i) EXPECT_EQ("4", other.Send(Cmd("get", i, "5 1")));
    }
  }
  // With the transaction over, the other copy writes again.
  EXPECT_EQ(0, StatusOf(other.Send(Cmd("insert", 0, "9 90"))));
}

TEST_F(ThreeFiles, AKilledProcessLeavesNoHalfTransactionAndNoLock) {
  {
    WorkerProcess other(BTR_WORKER);
    OpenAll(other);
    ASSERT_EQ("0", other.Send("begin"));
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ("0 1 10", other.Send(Cmd("get", i, "5 1")));
      ASSERT_EQ("0", other.Send(Cmd("delete", i)));
    }
    ASSERT_EQ("0 2 20", other.Send(Cmd("get", 0, "405 2")));
    EXPECT_EQ(kStatusFileInUse, files[0].Insert(Rec(8, 80)));
    other.Kill();
  }
  for (Table& f : files) {
    EXPECT_EQ(5u, f.Count());
    EXPECT_EQ(0, f.Get(kOpGetEqual, 0, Le16(1)));
    EXPECT_EQ(0, f.Insert(Rec(8, 80))) << "nothing of the dead transaction holds the file";
  }
  EXPECT_EQ(0, files[0].GetDirect(PositionOf(files[0], 2), 0, kBiasMultipleNoWait))
      << "its lock died with it";
}

TEST_F(TwoProcesses, ReadAheadSeesAnotherProcesssCommits) {
  Table t;
  const std::string path = MakeFile("ahead.dat", 30, &t);
  WorkerProcess other(BTR_WORKER);
  ASSERT_EQ("0", other.Send(Cmd("open", 1, path + " 0")));
  ASSERT_EQ(0, t.Get(kOpGetFirst, 0));
  ASSERT_EQ(0, t.Get(kOpGetNext, 0));  // reads a batch ahead
  ASSERT_EQ("0 3 30", other.Send(Cmd("get", 1, "5 3")));
  ASSERT_EQ("0", other.Send(Cmd("delete", 1)));
  ASSERT_EQ("0 4 40", other.Send(Cmd("get", 1, "5 4")));
  ASSERT_EQ("0", other.Send(Cmd("update", 1, "4 44")));
  ASSERT_EQ(0, t.Get(kOpGetNext, 0));
  EXPECT_EQ(Rec(4, 44), t.record());
}

// Get Directs that follow a list's positions read them in batches: another
// copy's delete, update and lock in the middle of a batch must be seen as
// by reads one at a time.
TEST_F(TwoProcesses, FollowedReadsSeeAnotherProcesssWritesAndLocks) {
  Table t;
  const std::string path = MakeFile("followed.dat", 60, &t);
  const std::string listPath = dir.File("list.dat");
  ASSERT_EQ(0, Create(listPath, CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
  Table list;
  ASSERT_EQ(0, list.Open(listPath));
  // Ids backwards, so that the batch is not in position order.
  std::vector<uint32_t> order;
  for (int id = 60; id >= 1; --id) {
    order.push_back(PositionOf(t, id));
    ASSERT_EQ(0, list.Insert(Le16(static_cast<uint16_t>(61 - id)) + Le32(order.back())));
  }
  WorkerProcess other(BTR_WORKER);
  ASSERT_EQ("0", other.Send(Cmd("open", 1, path + " 0")));
  ASSERT_EQ(0, BtrFollowPositions(t.block(), list.block(), 2));

  int i = 0;
  for (int16_t s = list.Get(kOpGetFirst, 0); s == 0; s = list.Get(kOpGetNext, 0), ++i) {
    const int id = 60 - i;
    const uint32_t pos = order[static_cast<size_t>(i)];
    SCOPED_TRACE("id " + std::to_string(id));
    // The list reads ahead 8, 16, then 32 records: the Get Direct at its
    // 25th record (id 35) reads ids 35 to 4 in one batch.
    if (i == 27) {
      ASSERT_EQ("0 30 300", other.Send(Cmd("get", 1, "5 30")));
      ASSERT_EQ("0", other.Send(Cmd("delete", 1)));
      ASSERT_EQ("0 25 250", other.Send(Cmd("get", 1, "5 25")));
      ASSERT_EQ("0", other.Send(Cmd("update", 1, "25 2525")));
      ASSERT_EQ("0 20 200", other.Send(Cmd("direct", 1, "423 " + std::to_string(order[40]))));
    }
    if (id == 30) {
      EXPECT_EQ(kStatusInvalidRecordAddress, t.GetDirect(pos));
      continue;
    }
    ASSERT_EQ(0, t.GetDirect(pos));
    EXPECT_EQ(Rec(id, id == 25 ? 2525 : id * 10), t.record());
    if (id == 20) {
      EXPECT_EQ(kStatusRecordInUse, t.GetDirect(pos, 0, kBiasMultipleNoWait));
    }
  }
  EXPECT_EQ(60, i);
}

// A transaction larger than the page cache writes its pages into the file
// before End, so that its memory stays bounded. The file must still come
// out whole: Abort takes every page back, End keeps them all, a copy killed
// inside such a transaction leaves the file as it was and nothing beside
// it, and the other copy sees the records of before or of after, never a
// part.
class BigTransaction : public TwoProcesses {
 protected:
  void SetUp() override {
    path = dir.File("big.dat");
    ASSERT_EQ(0, Create(path, CreateBuffer(6, kFileVariable).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
    ASSERT_EQ(0, t.Open(path));
    for (int id = 1; id <= 3; ++id) ASSERT_EQ(0, t.Insert(Rec(id, id * 10)));
  }
  off_t FileSize() const {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
  }

  // Records of about a page each: together well past the 16 MiB cache.
  static constexpr int kRecords = 7000;
  static constexpr int kFiller = 3000;
  static constexpr off_t kSpilled = 8 << 20;
  std::string path;
  Table t;
};

TEST_F(BigTransaction, AbortUndoesItAndEndKeepsItWhole) {
  WorkerProcess other(BTR_WORKER);
  ASSERT_EQ("0", other.Send(Cmd("open", 1, path + " 0")));
  const std::string filler(kFiller, 'f');
  for (uint16_t finish : {kOpAbortTransaction, kOpEndTransaction}) {
    SCOPED_TRACE(finish == kOpAbortTransaction ? "Abort" : "End");
    const off_t before = FileSize();
    ASSERT_EQ(0, Txn(kOpBeginTransaction));
    for (int id = 100; id < 100 + kRecords; ++id) ASSERT_EQ(0, t.Insert(Rec(id, id) + filler));
    EXPECT_GT(FileSize(), before + kSpilled) << "the pages went into the file before the end";
    ASSERT_EQ(0, Txn(finish));
    const int expected = finish == kOpAbortTransaction ? 3 : 3 + kRecords;
    EXPECT_EQ(static_cast<uint32_t>(expected), t.Count());
    EXPECT_EQ("0 " + std::to_string(expected), other.Send(Cmd("count", 1)));
    EXPECT_EQ("0 3 30", other.Send(Cmd("get", 1, "5 3")));
    if (finish == kOpAbortTransaction) {
      EXPECT_EQ(kStatusKeyNotFound, t.Get(kOpGetEqual, 0, Le16(100)));
    } else {
      ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(100 + kRecords - 1)));
      EXPECT_EQ(Rec(100 + kRecords - 1, 100 + kRecords - 1) + filler, t.record());
    }
  }
}

TEST_F(BigTransaction, ACopyKilledInsideItLeavesTheFileAsItWas) {
  const off_t before = FileSize();
  {
    WorkerProcess other(BTR_WORKER);
    ASSERT_EQ("0", other.Send(Cmd("open", 1, path + " 0")));
    ASSERT_EQ("0", other.Send("begin"));
    // Changed first, its page goes into the file among the first.
    ASSERT_EQ("0 1 10", other.Send(Cmd("get", 1, "5 1")));
    ASSERT_EQ("0", other.Send(Cmd("update", 1, "1 11")));
    ASSERT_EQ("0", other.Send("fill 1 100 " + std::to_string(kRecords) + " " + std::to_string(kFiller)));
    EXPECT_GT(FileSize(), before + kSpilled) << "the pages went into the file before the end";
    EXPECT_EQ(1u, FilesIn(dir.Path()).count("big.dat-journal")) << "what they replaced is kept on disk";
    other.Kill();
  }
  EXPECT_EQ(3u, t.Count());
  ASSERT_EQ(0, t.Get(kOpGetEqual, 0, Le16(1)));
  EXPECT_EQ(Rec(1, 10), t.record());
  EXPECT_EQ(kStatusKeyNotFound, t.Get(kOpGetEqual, 0, Le16(100)));
  EXPECT_EQ(0, t.Insert(Rec(4, 40))) << "nothing of the dead transaction holds the file";
  EXPECT_EQ(std::set<std::string>{"big.dat"}, FilesIn(dir.Path()));
  WorkerProcess again(BTR_WORKER);
  ASSERT_EQ("0", again.Send(Cmd("open", 1, path + " 0")));
  EXPECT_EQ("0 4", again.Send(Cmd("count", 1)));
}

}  // namespace
