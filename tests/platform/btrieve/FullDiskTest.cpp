// A transaction over two files that meets a full disk part of the way
// through, on a real small filesystem (a tmpfs mounted when the tests run
// as root) and with writes failed by a test file system. SQLite rolls the
// transaction back by itself; the record manager used to go on as if it
// still stood, committing every later operation at once (they survived
// Abort) while the ones before the failure were gone, and End answered 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/btrieve/BtrTestSupport.h"
#include "tests/platform/btrieve/FaultVfs.h"
#include "tests/platform/btrieve/SmallFilesystem.h"

using namespace btr;
using namespace btrtest;

namespace {

constexpr int kRecords = 1500;        // in each file before the transaction
constexpr int64_t kRoom = 64 * 1024;  // left free for the transaction's journals
constexpr uint16_t kRecordLength = 100;

enum class Disk { kSmallFilesystem, kFailingWrites };

std::string Rec(int key) {
  return Le32(static_cast<uint32_t>(key)) + std::string(kRecordLength - 4, static_cast<char>('a' + key % 26));
}

int16_t Txn(uint16_t op) {
  uint16_t length = 0;
  return BtrCall(op, nullptr, nullptr, &length, nullptr, 0);
}

class FullDisk : public ::testing::TestWithParam<Disk> {
 protected:
  void SetUp() override {
    std::string root = dir.Path();
    if (GetParam() == Disk::kSmallFilesystem) {
      fs = std::make_unique<SmallFilesystem>(dir.File("disk"), "3m");
      if (!fs->mounted()) GTEST_SKIP() << "full-disk test on a small filesystem skipped: " << fs->reason();
      root = dir.File("disk");
    } else {
      // Before any file is opened: a connection keeps the file system it was opened with.
      vfs = std::make_unique<FaultVfs>();
    }
    Table* tables[] = {&a, &b};
    for (int f = 0; f < 2; ++f) {
      const std::string path = root + (f == 0 ? "/a.dat" : "/b.dat");
      ASSERT_EQ(0, Create(path, CreateBuffer(kRecordLength).Key({{1, 4, kTypeInteger}}, 0).Bytes()));
      ASSERT_EQ(0, tables[f]->Open(path));
      ASSERT_EQ(0, Txn(kOpBeginTransaction));  // one commit, one sync
      for (int i = 0; i < kRecords; ++i) ASSERT_EQ(0, tables[f]->Insert(Rec(i * 10)));
      ASSERT_EQ(0, Txn(kOpEndTransaction));
    }
  }
  void TearDown() override { Txn(kOpAbortTransaction); }

  void MakeFull() {
    if (fs) {
      ASSERT_TRUE(fs->Fill(kRoom));
    } else {
      vfs->SetWriteBudget(kRoom);
    }
  }
  void MakeRoom() {
    if (fs) {
      fs->Empty();
    } else {
      vfs->SetWriteBudget(-1);
    }
  }
  // Both files hold what they held before the transaction, and nothing else.
  void ExpectUntouched(const std::vector<int>& keys) {
    for (Table* t : {&a, &b}) {
      EXPECT_EQ(static_cast<uint32_t>(kRecords), t->Count());
      for (int key : keys)
        EXPECT_EQ(kStatusKeyNotFound, t->Get(kOpGetEqual, 0, Le32(static_cast<uint32_t>(key))));
    }
  }

  TempDir dir;
  std::unique_ptr<SmallFilesystem> fs;
  std::unique_ptr<FaultVfs> vfs;
  Table a, b;  // after fs and vfs: closed before them
};

TEST_P(FullDisk, ATransactionRolledBackBySqliteFailsEveryLaterOperationAndCommitsNothing) {
  for (uint16_t finish : {kOpAbortTransaction, kOpEndTransaction}) {
    SCOPED_TRACE(finish == kOpEndTransaction ? "End" : "Abort");
    MakeFull();
    ASSERT_EQ(0, Txn(kOpBeginTransaction));
    // Keys between the stored ones, spread so that each insert changes index
    // pages that the journals must keep.
    std::vector<int> keys;
    int16_t failed = 0;
    for (int i = 0; i < 400 && failed == 0; ++i) {
      const int key = (i * 397 % kRecords) * 10 + 5;
      failed = (i % 2 == 0 ? a : b).Insert(Rec(key));
      keys.push_back(key);
    }
    ASSERT_EQ(kStatusDiskFull, failed);
    ASSERT_GE(keys.size(), 3u) << "the disk was full before both files had a record of the transaction";
    // With room again, nothing of the transaction may go on, nor be committed on its own.
    MakeRoom();
    const std::vector<std::pair<const char*, std::function<int16_t()>>> later = {
        {"insert into the file that failed", [&] { return (keys.size() % 2 == 1 ? a : b).Insert(Rec(7)); }},
        {"insert into the other file", [&] { return (keys.size() % 2 == 1 ? b : a).Insert(Rec(17)); }},
        {"get equal", [&] { return a.Get(kOpGetEqual, 0, Le32(10)); }},
        {"step first", [&] { return b.Step(kOpStepFirst); }},
        {"stat",
         [&] {
           std::vector<uint8_t> image;
           return a.Stat(&image);
         }},
    };
    for (const auto& [what, run] : later) EXPECT_EQ(kStatusDiskFull, run()) << what;
    keys.push_back(7);
    keys.push_back(17);
    EXPECT_EQ(kStatusDiskFull, Txn(finish));
    EXPECT_EQ(kStatusNoTransaction, Txn(kOpAbortTransaction));
    ExpectUntouched(keys);
  }
  // The next transaction is a normal one.
  ASSERT_EQ(0, Txn(kOpBeginTransaction));
  ASSERT_EQ(0, a.Insert(Rec(5)));
  ASSERT_EQ(0, b.Insert(Rec(5)));
  ASSERT_EQ(0, Txn(kOpEndTransaction));
  EXPECT_EQ(0, a.Get(kOpGetEqual, 0, Le32(5)));
  EXPECT_EQ(0, b.Get(kOpGetEqual, 0, Le32(5)));
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDisk, ::testing::Values(Disk::kSmallFilesystem, Disk::kFailingWrites),
                         [](const ::testing::TestParamInfo<Disk>& info) {
                           return info.param == Disk::kSmallFilesystem ? "SmallFilesystem" : "FailingWrites";
                         });

}  // namespace
