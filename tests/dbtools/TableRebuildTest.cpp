// Rebuilding and converting a table without windows, over a real shop
// database: the copy and what it does to each field, the swap of the files,
// the shortfall of records, and every failure point, each of which must
// leave the old file with all its records and the old definition.
#include "dbtools/tables/TableRebuild.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "db/tables/TableSwap.h"
#include "platform/btrieve/BtrCall.h"
#include "resources/ResourceIds.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "services/process/ProcessCore.h"
#include "tests/base/TempDir.h"
#include "tests/dbtools/RebuildFixture.h"
#include "tests/platform/btrieve/FaultVfs.h"
#include "tests/platform/btrieve/SmallFilesystem.h"
#include "tests/services/SourceStrings.h"

namespace {

constexpr int kRecords = 25;

class Boxes : public MessageBoxes {
 public:
  int Show(WindowRef, const char* text, const char*, unsigned) override {
    shown.push_back(text);
    return answer;
  }
  void Beep(unsigned) override {}
  std::vector<std::string> shown;
  int answer = kAnswerYes;
};

// Fails one step of the swap, or lets all pass.
class FailingSteps : public SwapSteps {
 public:
  int Rename(const std::string& from, const std::string& to) override {
    if (++renames == failRename) return btr::kStatusIoError;
    return SwapSteps::Rename(from, to);
  }
  int SaveDictionary(DataDictionary& dictionary) override {
    if (failSave) return kDdWriteFailed;
    return SwapSteps::SaveDictionary(dictionary);
  }
  int renames = 0;
  int failRename = 0;
  bool failSave = false;
};

ino_t Inode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class TableRebuildTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(MakeShop(Root(), records_));
    Open();
  }

  virtual std::string Root() const { return dir_.Path(); }
  std::string File() const { return Root() + "/CUSTOMER.DAT"; }

  void Open() {
    dictionary_ = std::make_unique<DataDictionary>(Root(), nullptr);
    ASSERT_EQ(dictionary_->Open((Root() + "/SHOP.DDF").c_str(), kDdRead), 0);
  }

  // Runs the process's moves: Start, Steps to the end, Cleanup. `cancel`
  // ends the copy as the Cancel button does after the first step.
  int Run(const std::vector<uint8_t>* block, int mode, SwapSteps* steps = nullptr, bool cancel = false) {
    TableRebuild rebuild(dictionary_.get(), kCustomer, block, mode, &messages_, steps);
    if (!rebuild.Start()) return rebuild.StartReason();
    tempDirectory_ = rebuild.TempPath().substr(0, rebuild.TempPath().rfind('/'));
    int reason = TableRebuild::kGoOn;
    while (reason == TableRebuild::kGoOn) {
      reason = rebuild.Step();
      if (cancel) reason = kEndByUser;
    }
    reason = rebuild.Cleanup(reason);
    read_ = rebuild.Value(TableRebuild::kRead);
    written_ = rebuild.Value(TableRebuild::kWritten);
    return reason;
  }

  // After closing and opening the database again: the old definition and
  // every record as it was, and nothing left beside the file.
  void ExpectOldTable(const std::vector<std::string>& filesBefore) {
    dictionary_.reset();
    Open();
    EXPECT_EQ(FieldSize(*dictionary_, kCustomer, "NAME"), 10);
    bool ok = false;
    const auto records = ReadAll(*dictionary_, kCustomer, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(records.size(), static_cast<size_t>(records_));
    EXPECT_EQ(records[3].at("NAME"), "Name 3");
    EXPECT_EQ(Names(Root()), filesBefore);
  }

  TempDir dir_;
  int records_ = kRecords;
  SourceStrings texts_;
  Boxes boxes_;
  MsgMgr messages_{texts_, boxes_, "Tavrin"};
  std::unique_ptr<DataDictionary> dictionary_;
  std::string tempDirectory_;
  uint32_t read_ = 0;
  uint32_t written_ = 0;
};

TEST_F(TableRebuildTest, RebuildReplacesTheFileWithAllRecords) {
  const std::vector<std::string> before = Names(Root());
  const ino_t old = Inode(File());
  EXPECT_EQ(Run(nullptr, kRebuildAsk), kEndCompleted);
  EXPECT_EQ(tempDirectory_, Root());
  EXPECT_NE(Inode(File()), old);
  EXPECT_EQ(read_, static_cast<uint32_t>(kRecords));
  EXPECT_EQ(written_, static_cast<uint32_t>(kRecords));
  EXPECT_TRUE(boxes_.shown.empty());
  ExpectOldTable(before);
}

TEST_F(TableRebuildTest, LengtheningAFieldKeepsEveryRecordAndStoresTheDefinition) {
  const std::vector<std::string> before = Names(Root());
  const std::vector<uint8_t> block = EditedBlock(*dictionary_, [](TableBlock& b) { Resize(b, "NAME", 30); });
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(Run(&block, kRebuildAsk), kEndCompleted);
  dictionary_.reset();
  Open();
  EXPECT_EQ(FieldSize(*dictionary_, kCustomer, "NAME"), 30);
  bool ok = false;
  const auto records = ReadAll(*dictionary_, kCustomer, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(records.size(), static_cast<size_t>(kRecords));
  for (int i = 0; i < kRecords; ++i) {
    EXPECT_EQ(records[i].at("CUSTNO"), std::to_string(i));
    EXPECT_EQ(records[i].at("NAME"), "Name " + std::to_string(i));
    EXPECT_EQ(records[i].at("CITY"), "City " + std::to_string(i % 7));
  }
  EXPECT_EQ(Names(Root()), before);
}

// Each field of the new definition against its source: carried, converted
// through text, left null, dropped.
TEST_F(TableRebuildTest, FieldsFollowTheirIdsAcrossTypes) {
  // CUSTNO Short becomes Character 5, NAME goes, CITY becomes an Image,
  // PHONE is new.
  const std::vector<uint8_t> block = EditedBlock(*dictionary_, [](TableBlock& b) {
    FieldDef* number = FindIn(b, "CUSTNO");
    number->SetType(kFieldCharacter);
    number->SetSize(5);
    FindIn(b, "CITY")->SetType(kFieldImage);
    FieldDef phone = *FindIn(b, "NAME");
    phone.SetId("PHONE");
    b.fields.erase(b.fields.begin() + 1);
    b.fields.push_back(phone);
  });
  ASSERT_FALSE(block.empty());
  ASSERT_EQ(Run(&block, kRebuildAsk), kEndCompleted);
  dictionary_.reset();
  Open();
  bool ok = false;
  const auto records = ReadAll(*dictionary_, kCustomer, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(records.size(), static_cast<size_t>(kRecords));
  EXPECT_EQ(records[12].at("CUSTNO"), "12");
  EXPECT_EQ(records[12].count("NAME"), 0u);
  EXPECT_EQ(records[12].at("PHONE"), "<null>");
  EXPECT_EQ(records[12].at("CITY"), "<null>");
}

TEST_F(TableRebuildTest, AnEmptyTableCompletesAtOnce) {
  records_ = 0;
  TempDir empty;
  ASSERT_TRUE(MakeShop(empty.Path(), 0));
  dictionary_ = std::make_unique<DataDictionary>(empty.Path(), nullptr);
  ASSERT_EQ(dictionary_->Open((empty.Path() + "/SHOP.DDF").c_str(), kDdRead), 0);
  const ino_t old = Inode(empty.Path() + "/CUSTOMER.DAT");
  EXPECT_EQ(Run(nullptr, kRebuildAsk), kEndCompleted);
  EXPECT_EQ(read_, 0u);
  EXPECT_EQ(written_, 0u);
  EXPECT_NE(Inode(empty.Path() + "/CUSTOMER.DAT"), old);
}

// A new unique index on CITY: only seven of the records fit.
struct ShortfallCase {
  const char* name;
  int mode;
  int answer;
  int reason;
  bool message;
  size_t recordsAfter;
};

class Shortfall : public TableRebuildTest, public testing::WithParamInterface<ShortfallCase> {};

TEST_P(Shortfall, IsJudgedByTheMode) {
  const ShortfallCase& c = GetParam();
  boxes_.answer = c.answer;
  const std::vector<uint8_t> block = EditedBlock(*dictionary_, [](TableBlock& b) {
    IndexDef byCity = b.indexes[0];
    byCity.SetName("by City");
    byCity.SetSegment(0, "CITY");
    b.indexes.push_back(byCity);
  });
  ASSERT_FALSE(block.empty());
  EXPECT_EQ(Run(&block, c.mode), c.reason);
  EXPECT_EQ(read_, static_cast<uint32_t>(kRecords));
  EXPECT_EQ(written_, 7u);
  if (c.message) {
    ASSERT_EQ(boxes_.shown.size(), 1u);
    EXPECT_NE(boxes_.shown[0].find("Only 7 of 25 records"), std::string::npos) << boxes_.shown[0];
  } else {
    EXPECT_TRUE(boxes_.shown.empty());
  }
  dictionary_.reset();
  Open();
  bool ok = false;
  EXPECT_EQ(ReadAll(*dictionary_, kCustomer, &ok).size(), c.recordsAfter);
  TableDef table;
  ASSERT_GE(dictionary_->FindTable(kCustomer, table), 0);
  dictionary_->SelectTable(kCustomer);
  int indexes = 0;
  IndexDef index;
  for (int i = 0; dictionary_->GetIndex(kGetAt, i, index) >= 0; ++i) ++indexes;
  EXPECT_EQ(indexes, c.reason == kEndCompleted ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Shortfall,
    testing::Values(ShortfallCase{"AskedAndCanceled", kRebuildAsk, kAnswerYes, kEndByUser, true, 25},
                    ShortfallCase{"AskedAndKept", kRebuildAsk, kAnswerNo, kEndCompleted, true, 7},
                    ShortfallCase{"Refused", kRebuildRefuse, kAnswerYes, kEndIoError, true, 25},
                    ShortfallCase{"Accepted", 2, kAnswerYes, kEndCompleted, false, 7}),
    [](const testing::TestParamInfo<ShortfallCase>& info) { return info.param.name; });

// A step of the swap that fails: the old file and definition stay, nothing
// is left beside them, and the user hears that no change was saved.
struct FailureCase {
  const char* name;
  int failRename;  // 1 old file to backup, 2 new file into place
  bool failSave;
};

class SwapFailure : public TableRebuildTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(SwapFailure, RollsBackToTheOldFileAndDefinition) {
  const std::vector<std::string> before = Names(Root());
  FailingSteps steps;
  steps.failRename = GetParam().failRename;
  steps.failSave = GetParam().failSave;
  const std::vector<uint8_t> block = EditedBlock(*dictionary_, [](TableBlock& b) { Resize(b, "NAME", 30); });
  EXPECT_EQ(Run(&block, kRebuildAsk, &steps), kEndDiskError);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(
      boxes_.shown[0],
      "The Rebuilding of CUSTOMER did not complete successfully.  No changes to the table will be saved.");
  // The dictionary in memory agrees with its file before any reopening.
  EXPECT_EQ(FieldSize(*dictionary_, kCustomer, "NAME"), 10);
  ExpectOldTable(before);
}

INSTANTIATE_TEST_SUITE_P(Steps, SwapFailure,
                         testing::Values(FailureCase{"OldFileToBackup", 1, false},
                                         FailureCase{"NewFileIntoPlace", 2, false},
                                         FailureCase{"DictionarySave", 0, true}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(TableRebuildTest, CancelKeepsTheOldFile) {
  const std::vector<std::string> before = Names(Root());
  const std::vector<uint8_t> block = EditedBlock(*dictionary_, [](TableBlock& b) { Resize(b, "NAME", 30); });
  EXPECT_EQ(Run(&block, kRebuildAsk, nullptr, true), kEndByUser);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].find("Rebuilding of CUSTOMER"), std::string::npos);
  ExpectOldTable(before);
}

TEST_F(TableRebuildTest, ASourceThatCannotBeOpenedIsReported) {
  ASSERT_EQ(unlink(File().c_str()), 0);
  EXPECT_EQ(Run(nullptr, kRebuildAsk), kEndCantOpenFile);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0], "The CUSTOMER table cannot be opened.  Error status 12.");
}

// A crash between two moves of the swap: the child process dies at the
// chosen point and the next open of the database finds the table whole.
class DyingSteps : public SwapSteps {
 public:
  explicit DyingSteps(int dieAfter) : dieAfter_(dieAfter) {}
  int Rename(const std::string& from, const std::string& to) override {
    return Done(SwapSteps::Rename(from, to));
  }
  int Remove(const std::string& path) override { return Done(SwapSteps::Remove(path)); }
  int SaveDictionary(DataDictionary& dictionary) override {
    return Done(SwapSteps::SaveDictionary(dictionary));
  }

 private:
  int Done(int status) {
    if (++moves_ == dieAfter_) _exit(0);
    return status;
  }
  int dieAfter_;
  int moves_ = 0;
};

TEST_F(TableRebuildTest, ACrashAfterAnyMoveOfTheSwapLeavesTheTableWhole) {
  const std::vector<std::string> before = Names(Root());
  // Moves: old file to backup, new file into place, dictionary saved,
  // backup removed; then the journal goes.
  for (int dieAfter = 1; dieAfter <= 4; ++dieAfter) {
    SCOPED_TRACE(dieAfter);
    const std::vector<uint8_t> block =
        EditedBlock(*dictionary_, [dieAfter](TableBlock& b) { Resize(b, "NAME", 10 + dieAfter); });
    const int sizeBefore = FieldSize(*dictionary_, kCustomer, "NAME");
    // The child opens the database itself: a dictionary shared across the
    // fork would keep its file locked against the child's writing.
    dictionary_.reset();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Open();
      DyingSteps steps(dieAfter);
      TableRebuild rebuild(dictionary_.get(), kCustomer, &block, 2, nullptr, &steps);
      if (!rebuild.Start()) _exit(2);
      int reason = TableRebuild::kGoOn;
      while (reason == TableRebuild::kGoOn) reason = rebuild.Step();
      rebuild.Cleanup(reason);
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    Open();
    const int size = FieldSize(*dictionary_, kCustomer, "NAME");
    // The dictionary is saved by the third move.
    EXPECT_EQ(size, dieAfter >= 3 ? 10 + dieAfter : sizeBefore);
    bool ok = false;
    const auto records = ReadAll(*dictionary_, kCustomer, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(records.size(), static_cast<size_t>(kRecords));
    EXPECT_EQ(records[5].at("NAME"), "Name 5");
    EXPECT_EQ(Names(Root()), before);
  }
}

// A table of more records than one step copies.
class LongTable : public TableRebuildTest {
 protected:
  void SetUp() override {
    records_ = 2 * TableRebuild::kRecordsPerStep + 5;
    TableRebuildTest::SetUp();
  }
};

TEST_F(LongTable, CancelAfterAStepKeepsTheOldFileAndDropsTheCommittedBatch) {
  const std::vector<std::string> before = Names(Root());
  const std::vector<uint8_t> block = EditedBlock(*dictionary_, [](TableBlock& b) { Resize(b, "NAME", 30); });
  EXPECT_EQ(Run(&block, kRebuildAsk, nullptr, true), kEndByUser);
  // The copy was under way: a batch was committed into the new file.
  EXPECT_GT(read_, 0u);
  EXPECT_LT(read_, static_cast<uint32_t>(records_));
  EXPECT_EQ(written_, read_);
  ExpectOldTable(before);
}

TEST_F(LongTable, AKillInsideABatchsCommitLeavesTheOldTable) {
  const std::vector<std::string> before = Names(Root());
  const std::vector<uint8_t> block = EditedBlock(*dictionary_, [](TableBlock& b) { Resize(b, "NAME", 30); });
  dictionary_.reset();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Open();
    TableRebuild rebuild(dictionary_.get(), kCustomer, &block, 2, nullptr);
    if (!rebuild.Start()) _exit(2);
    // Dies as the first batch's commit is about to remove its journal: the
    // new file written, its journal still there.
    btrtest::FaultVfs vfs;
    vfs.OnDelete("-journal", [](const std::string&) { raise(SIGKILL); });
    int reason = TableRebuild::kGoOn;
    while (reason == TableRebuild::kGoOn) reason = rebuild.Step();
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << WEXITSTATUS(status);
  ExpectOldTable(before);
}

// The conversion on a volume of its own with little room left.
class FullVolume : public TableRebuildTest {
 protected:
  void SetUp() override {
    volume_ = std::make_unique<SmallFilesystem>(dir_.File("disk"), "2m");
    if (!volume_->mounted()) GTEST_SKIP() << "full-volume test skipped: " << volume_->reason();
    records_ = 2000;
    TableRebuildTest::SetUp();
  }
  std::string Root() const override { return dir_.File("disk"); }
  std::unique_ptr<SmallFilesystem> volume_;
};

TEST_F(FullVolume, TheRoomCheckMeasuresTheFileAndItsVolume) {
  EXPECT_TRUE(HasRoomToCopy(File()));
  struct stat st {};
  ASSERT_EQ(stat(File().c_str(), &st), 0);
  ASSERT_TRUE(volume_->Fill(st.st_size));
  EXPECT_FALSE(HasRoomToCopy(File()));
  EXPECT_FALSE(HasRoomToCopy(Root() + "/NOSUCH.DAT"));
}

TEST_F(FullVolume, AConversionThatMeetsAFullDiskLeavesTheOldTable) {
  struct stat st {};
  ASSERT_EQ(stat(File().c_str(), &st), 0);
  // Room for the copy under the old definition, not for one with each
  // record three times as long.
  ASSERT_TRUE(volume_->Fill(st.st_size + st.st_size / 4 + 4096));
  ASSERT_TRUE(HasRoomToCopy(File()));
  const std::vector<std::string> before = Names(Root());
  const std::vector<uint8_t> block = EditedBlock(*dictionary_, [](TableBlock& b) { Resize(b, "NAME", 80); });
  EXPECT_EQ(Run(&block, 2), kEndDiskError);
  ASSERT_FALSE(boxes_.shown.empty());
  EXPECT_NE(boxes_.shown.back().find("No changes to the table will be saved"), std::string::npos);
  volume_->Empty();
  std::vector<std::string> expected = before;
  expected.erase(std::remove(expected.begin(), expected.end(), "filler"), expected.end());
  ExpectOldTable(expected);
}

}  // namespace
