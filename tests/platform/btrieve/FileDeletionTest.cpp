// Deleting a table file through the record manager while this process and a
// btrieve_worker process, each with its own record manager, open it.
#include "platform/btrieve/FileDeletion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/platform/btrieve/BtrTestSupport.h"
#include "tests/platform/btrieve/WorkerProcess.h"

using namespace btr;
using namespace btrtest;

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

class FileDeletion : public ::testing::Test {
 protected:
  std::string MakeFile(const std::string& name) {
    const std::string path = dir.File(name);
    EXPECT_EQ(0, Create(path, CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
    return path;
  }
  static std::string Open(const std::string& path, int mode) {
    return "open 1 " + path + " " + std::to_string(mode);
  }

  TempDir dir;
};

// Regression: the file was removed under the other copy, whose next insert
// then answered 46 and whose records were gone.
TEST_F(FileDeletion, IsRefusedWhileAnotherCopyHasTheFileOpenInAnyMode) {
  const std::string path = MakeFile("shared.dat");
  WorkerProcess other(BTR_WORKER);
  for (int mode : {kModeNormal, kModeAccelerated, kModeReadOnly, kModeExclusive}) {
    ASSERT_EQ("0", other.Send(Open(path, mode))) << "mode " << mode;
    EXPECT_EQ(kStatusFileInUse, BtrDeleteFile(path.c_str())) << "mode " << mode;
    EXPECT_TRUE(Exists(path));
    ASSERT_EQ("0", other.Send("close 1"));
  }
  ASSERT_EQ("0", other.Send(Open(path, kModeNormal)));
  EXPECT_EQ(kStatusFileInUse, BtrDeleteFile(path.c_str()));
  EXPECT_EQ(0, StatusOf(other.Send("insert 1 7 70"))) << "the other copy goes on writing";
  EXPECT_EQ("0 1", other.Send("count 1"));

  ASSERT_EQ("0", other.Send("close 1"));
  EXPECT_EQ(kStatusOk, BtrDeleteFile(path.c_str()));
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(std::to_string(kStatusFileNotFound), other.Send(Open(path, kModeNormal)));
}

TEST_F(FileDeletion, IsRefusedWhileAnotherCopyHoldsItInATransaction) {
  const std::string path = MakeFile("busy.dat");
  WorkerProcess other(BTR_WORKER);
  ASSERT_EQ("0", other.Send(Open(path, kModeNormal)));
  ASSERT_EQ("0", other.Send("begin"));
  ASSERT_EQ(0, StatusOf(other.Send("insert 1 1 10")));
  EXPECT_EQ(kStatusFileInUse, BtrDeleteFile(path.c_str()));
  ASSERT_EQ("0", other.Send("end"));
  EXPECT_EQ("0 1", other.Send("count 1"));
}

TEST_F(FileDeletion, IsRefusedWhileThisCopyHasTheFileOpen) {
  const std::string path = MakeFile("own.dat");
  {
    Table t;
    ASSERT_EQ(0, t.Open(path, kModeReadOnly));
    EXPECT_EQ(kStatusFileInUse, BtrDeleteFile(path.c_str()));
    EXPECT_TRUE(Exists(path));
  }
  EXPECT_EQ(kStatusOk, BtrDeleteFile(path.c_str()));
  EXPECT_FALSE(Exists(path));
}

TEST_F(FileDeletion, AnswersForMissingAndUnusableFilesAndTakesTheJournalAlong) {
  EXPECT_EQ(kStatusFileNotFound, BtrDeleteFile(dir.File("missing.dat").c_str()));
  EXPECT_EQ(kStatusFileNotFound, BtrDeleteFile(dir.File("nodir/missing.dat").c_str()));
  EXPECT_EQ(kStatusInvalidFileName, BtrDeleteFile(""));
  EXPECT_EQ(kStatusInvalidFileName, BtrDeleteFile(nullptr));
  EXPECT_EQ(kStatusIoError, BtrDeleteFile(dir.Path().c_str())) << "a directory";

  // A journal that a crash left would be played into the next file of the name.
  const std::string path = MakeFile("crashed.dat");
  std::ofstream(path + "-journal") << "stale";
  EXPECT_EQ(kStatusOk, BtrDeleteFile(path.c_str()));
  EXPECT_FALSE(Exists(path));
  EXPECT_FALSE(Exists(path + "-journal"));
}

}  // namespace

// Renaming a table file over another: neither may be open in any copy, and
// the file keeps its records under the new name.
TEST(FileRenaming, IsRefusedWhileEitherFileIsOpenAndKeepsTheRecords) {
  TempDir dir;
  const std::string from = dir.File("new.dat");
  const std::string to = dir.File("old.dat");
  for (const std::string& path : {from, to})
    ASSERT_EQ(0, Create(path, CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
  WorkerProcess other(BTR_WORKER);
  ASSERT_EQ("0", other.Send("open 1 " + from + " 0"));
  ASSERT_EQ(0, StatusOf(other.Send("insert 1 7 70")));
  ASSERT_EQ("0", other.Send("open 2 " + to + " " + std::to_string(kModeReadOnly)));
  EXPECT_EQ(kStatusFileInUse, BtrRenameFile(from.c_str(), to.c_str()));
  ASSERT_EQ("0", other.Send("close 1"));
  EXPECT_EQ(kStatusFileInUse, BtrRenameFile(from.c_str(), to.c_str())) << "the target is open";
  ASSERT_EQ("0", other.Send("close 2"));
  EXPECT_EQ(kStatusOk, BtrRenameFile(from.c_str(), to.c_str()));
  EXPECT_FALSE(Exists(from));
  ASSERT_EQ("0", other.Send("open 1 " + to + " 0"));
  EXPECT_EQ("0 1", other.Send("count 1"));
  EXPECT_EQ(kStatusFileNotFound, BtrRenameFile(from.c_str(), to.c_str()));
}

// Regression: a create cut short by the death of its process left its
// half-made file ("<name>.new<pid>-<n>") beside the table for good.
TEST_F(FileDeletion, TakesAlongTheHalfMadeFileOfADeadCreate) {
  const std::string path = dir.File("made.dat");
  const pid_t dead = fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) _exit(0);
  ASSERT_EQ(dead, waitpid(dead, nullptr, 0));
  const std::string deadFile = path + ".new" + std::to_string(dead) + "-1";
  const std::string liveFile = path + ".new" + std::to_string(getppid()) + "-1";
  for (const std::string& file : {deadFile, liveFile}) std::ofstream(file) << "half";
  EXPECT_EQ(kStatusFileNotFound, BtrDeleteFile(path.c_str())) << "the table file itself was never made";
  EXPECT_FALSE(Exists(deadFile));
  EXPECT_TRUE(Exists(liveFile)) << "its maker still runs";
}

// Regression: an open racing another copy's swap of the file (a rebuild's
// renames, Delete Table) could keep a handle on the file just taken from
// the name, and what it wrote there was lost. Each open that succeeds must
// hold the file that the name gives every other open while it holds it.
TEST_F(FileDeletion, AnOpenRacingASwapHoldsTheFileTheNameGives) {
  const std::string path = MakeFile("swapped.dat");
  WorkerProcess swapper(BTR_WORKER);
  ASSERT_TRUE(swapper.Post("swaploop " + path));
  ASSERT_EQ("swapping", swapper.ReadLine(20000));
  int held = 0;
  int lost = 0;
  for (int round = 0; round < 20000 && held < 400; ++round) {
    Table writer;
    const int16_t status = writer.Open(path);
    // Between the swap's two renames there is no file; while it renames,
    // the file is in use.
    if (status == kStatusFileNotFound || status == kStatusFileInUse) continue;
    ASSERT_EQ(kStatusOk, status);
    ++held;
    const uint16_t id = static_cast<uint16_t>(held);
    // On a file taken from its name the insert is refused (46) or lost.
    Table reader;
    if (writer.Insert(Le16(id) + Le32(id)) != kStatusOk || reader.Open(path) != kStatusOk ||
        reader.Get(kOpGetEqual, 0, Le16(id)) != kStatusOk)
      ++lost;
  }
  swapper.Kill();
  EXPECT_EQ(400, held);
  EXPECT_EQ(0, lost) << "records written to a file no longer at its name";
}
