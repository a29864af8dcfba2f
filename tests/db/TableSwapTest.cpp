// What opening a database does with a swap journal beside a table file. A
// journal that a crash left is finished or undone; one that the swap of
// that table did not write is left alone with every file and reported. A
// well-formed journal beside PEOPLE.DAT that named CHECKS.DAT as its
// temporary file used to delete CHECKS.DAT on a read-only open, and the
// table id written in the journal, not the table beside it, decided
// whether the swap had committed.
#include "db/tables/TableSwap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "base/Coding.h"
#include "db/dictionary/DataDictionary.h"
#include "tests/db/ShopDatabase.h"
#include "tests/base/TempDir.h"

namespace {

// The journal's layout, as TableSwap writes it.
std::vector<uint8_t> Journal(const std::string& tableId, const std::string& tempName,
                             const std::vector<uint8_t>& oldBlock) {
  std::vector<uint8_t> bytes(17 + tempName.size() + 4 + oldBlock.size() + 4, 0);
  bytes[0] = 'T', bytes[1] = 'V', bytes[2] = 'S', bytes[3] = 'J';
  EncodeFixed16(bytes.data() + 4, 1);
  std::copy(tableId.begin(), tableId.end(), bytes.begin() + 6);
  EncodeFixed16(bytes.data() + 15, static_cast<uint16_t>(tempName.size()));
  std::copy(tempName.begin(), tempName.end(), bytes.begin() + 17);
  uint8_t* at = bytes.data() + 17 + tempName.size();
  EncodeFixed32(at, static_cast<uint32_t>(oldBlock.size()));
  std::copy(oldBlock.begin(), oldBlock.end(), at + 4);
  std::copy_n("DONE", 4, at + 4 + oldBlock.size());
  return bytes;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

class TableSwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeShopDatabase(dir.Path());
    DataDictionary d(dir.Path(), nullptr);
    ASSERT_EQ(d.Open(dir.File("SHOP").c_str(), kDdRead), 0);
    peopleBlock = d.ExportTable("PEOPLE", 0);
    checksBlock = d.ExportTable("CHECKS", 0);
    ASSERT_FALSE(peopleBlock.empty());
    checksBytes = ReadWholeFile(dir.File("CHECKS.DAT"));
    peopleBytes = ReadWholeFile(dir.File("PEOPLE.DAT"));
    ASSERT_FALSE(checksBytes.empty());
  }

  // Opens the database read-only: the journals it reported.
  std::vector<std::string> Open() {
    DataDictionary d(dir.Path(), nullptr);
    EXPECT_EQ(d.Open(dir.File("SHOP").c_str(), kDdRead), 0);
    return d.ForeignSwapJournals();
  }

  TempDir dir;
  std::vector<uint8_t> peopleBlock, checksBlock, checksBytes, peopleBytes;
};

TEST_F(TableSwapTest, AJournalThatIsNotTheTablesOwnIsLeftAloneWithEveryFile) {
  const struct {
    const char* what;
    const char* tableId;
    const char* tempName;
    bool peopleBlockIsOld;
  } cases[] = {
      {"another table's file as the temporary file", "PEOPLE", "CHECKS.DAT", true},
      {"another table's file, the journal claiming that table", "CHECKS", "CHECKS.DAT", false},
      {"another table's id with a temporary name of its pattern", "CHECKS", "CHE12AB.TMP", false},
      {"a name the swap never chooses", "PEOPLE", "PEOPLE.BAK", true},
      {"the pattern with lower-case digits", "PEOPLE", "PEO12ab.TMP", true},
      {"the table's own file", "PEOPLE", "PEOPLE.DAT", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string journal = SwapJournalPath(dir.File("PEOPLE.DAT"));
    const std::string temp = dir.File(c.tempName);
    if (!Exists(temp)) WriteWholeFile(temp, {1, 2, 3});
    const std::vector<uint8_t> tempBytes = ReadWholeFile(temp);
    WriteWholeFile(journal, Journal(c.tableId, c.tempName, c.peopleBlockIsOld ? peopleBlock : checksBlock));

    EXPECT_EQ(Open(), std::vector<std::string>{journal});
    EXPECT_EQ(ReadWholeFile(dir.File("CHECKS.DAT")), checksBytes);
    EXPECT_EQ(ReadWholeFile(dir.File("PEOPLE.DAT")), peopleBytes);
    EXPECT_EQ(ReadWholeFile(temp), tempBytes);
    EXPECT_TRUE(Exists(journal));

    // A rebuild does not start over it.
    DataDictionary d(dir.Path(), nullptr);
    ASSERT_EQ(d.Open(dir.File("SHOP").c_str(), kDdRead), 0);
    TableSwap swap;
    EXPECT_EQ(swap.Begin(d, dir.File("PEOPLE.DAT"), "PEOPLE", peopleBlock), 85);
    EXPECT_TRUE(Exists(journal));
    EXPECT_EQ(ReadWholeFile(temp), tempBytes);
    std::remove(journal.c_str());
    if (temp != dir.File("CHECKS.DAT") && temp != dir.File("PEOPLE.DAT")) std::remove(temp.c_str());
  }
}

TEST_F(TableSwapTest, TheTablesOwnJournalIsFinished) {
  // A rebuild cut after its temporary file was made: the definition is the
  // old one, so the swap rolls back and the temporary file goes.
  const std::string journal = SwapJournalPath(dir.File("PEOPLE.DAT"));
  WriteWholeFile(dir.File("PEO12AB.TMP"), {1, 2, 3});
  WriteWholeFile(journal, Journal("PEOPLE", "PEO12AB.TMP", peopleBlock));
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(Exists(dir.File("PEO12AB.TMP")));
  EXPECT_FALSE(Exists(journal));
  EXPECT_EQ(ReadWholeFile(dir.File("PEOPLE.DAT")), peopleBytes);
  EXPECT_EQ(ReadWholeFile(dir.File("CHECKS.DAT")), checksBytes);
}

TEST_F(TableSwapTest, ASwapOfItsOwnWritesAJournalThatRecoveryTakes) {
  DataDictionary d(dir.Path(), nullptr);
  ASSERT_EQ(d.Open(dir.File("SHOP").c_str(), kDdRead), 0);
  std::string temp;
  {
    TableSwap swap;
    ASSERT_EQ(swap.Begin(d, dir.File("PEOPLE.DAT"), "people", peopleBlock), 0);
    temp = swap.TempPath();
    WriteWholeFile(temp, {4, 5, 6});
    // Destroyed without Commit or RollBack, as a crash leaves it.
  }
  EXPECT_TRUE(Open().empty());
  EXPECT_FALSE(Exists(temp));
  EXPECT_FALSE(Exists(SwapJournalPath(dir.File("PEOPLE.DAT"))));
  EXPECT_EQ(ReadWholeFile(dir.File("PEOPLE.DAT")), peopleBytes);
}

}  // namespace
