/*
 * Checks the embedded system table definitions against an independently written specification,
 * then the two operations that put them into a dictionary. SystemTables::Add saves a new database,
 * whose file is compared at fixed offsets, and creates the table files. SystemTables::Convert
 * takes an opened dictionary of version 149 to version 150, adds the system tables it lacks and
 * writes it back. The remaining tests cover the cases where nothing may change: an unwritable
 * directory, a second reader and a dictionary that is already current.
 */
#include "db/dictionary/SystemTables.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "db/dictionary/BuiltinData.h"
#include "db/dictionary/CodeTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/DictPaths.h"
#include "db/dictionary/TableBlock.h"
#include "base/Coding.h"
#include "tests/db/DictionaryFixture.h"
#include "tests/db/SystemTableSpec.h"
#include "tests/base/TempDir.h"

namespace {

TEST(BuiltinDataTest, SystemTablesAreTheTablesOfTheirDefinition) {
  std::vector<uint8_t> builtin(kSystemTableBlocks, kSystemTableBlocks + kSystemTableBlocksSize);
  EXPECT_EQ(builtin, ExpectedSystemTableBytes());
  // A count and four blocks, each as long as its size word.
  ASSERT_EQ(kSystemTableBlocksSize, 3222u);
  EXPECT_EQ(DecodeFixed16(kSystemTableBlocks), 4);
  size_t at = 2;
  const char* ids[] = {"_DDDATA", "_FORMS", "_REPORTS", "_STYLES"};
  // Each size is 137 + 88 per field + 125 per index. _DDDATA has 5 fields and 2 indexes, 137 + 440
  // + 250 = 827; _STYLES has 6 fields, 137 + 528 + 250 = 915. With the count word the sum is 3222.
  const size_t sizes[] = {827, 739, 739, 915};
  for (int i = 0; i < 4; ++i) {
    TableBlock block;
    // Decode is given all the remaining bytes, not the block's own length, so it has to take the
    // end of the block from the size word.
    ASSERT_TRUE(block.Decode(kSystemTableBlocks + at, kSystemTableBlocksSize - at)) << ids[i];
    EXPECT_EQ(block.table.Id(), ids[i]);
    EXPECT_EQ(TableBlock::StoredSize(kSystemTableBlocks + at, kSystemTableBlocksSize - at), sizes[i]);
    EXPECT_TRUE(block.codes.empty());
    at += sizes[i];
  }
  // The walk must end exactly at the end of the resource, which rules out trailing bytes.
  EXPECT_EQ(at, kSystemTableBlocksSize);
}

TEST(BuiltinDataTest, UpperCollation) {
  ASSERT_EQ(kUpperCollationSize, 265u);
  EXPECT_EQ(std::vector<uint8_t>(kUpperCollation, kUpperCollation + 265), ExpectedUpperCollation());
  // The table starts behind the 9-byte header, so a character's entry is at 9 plus its code.
  EXPECT_EQ(kUpperCollation[9 + 'q'], 'Q');
  EXPECT_EQ(kUpperCollation[9 + 'Q'], 'Q');
  EXPECT_EQ(kUpperCollation[9 + 0xE4], 0xE4);  // not folded from 0x80 on
}

class SystemTablesTest : public ::testing::Test {
 protected:
  // The program directory must exist before a test runs, because _STYLES.DBF is created in it and
  // not beside the database.
  void SetUp() override { ASSERT_EQ(mkdir(program.c_str(), 0755), 0); }
  // Must stay declared before program, whose initializer calls dir.File; members are initialized
  // in the order of declaration.
  TempDir dir;
  std::string program = dir.File("program");
};

TEST_F(SystemTablesTest, NewDatabaseIsExact) {
  DataDictionary d(program, nullptr);
  d.Clear();
  ASSERT_EQ(SystemTables::Add(d, "SALES", "Sales Ledger", dir.Path().c_str()), 0);
  std::vector<uint8_t> file = ReadWholeFile(dir.File("SALES.DDF"));
  // The total is 99 bytes up to the first table, 4 * 115 for tables, 19 * 88 for fields, 8 * 125
  // for indexes, three more section headers of 20 bytes and the 2-byte end tag.
  ASSERT_EQ(file.size(), 3293u);
  // Signature, header, then the tables' "KA" header and key segment.
  std::vector<uint8_t> head = {'D', 'D', 'F', 0, 0, 'S', 'A', 'L', 'E', 'S', 0, 0, 0, 0};
  std::string description = "Sales Ledger";
  head.insert(head.end(), description.begin(), description.end());
  // Zeros fill the description up to the version word at 42 behind the 5-byte signature, and the
  // next resize fills the rest of the 74-byte header.
  head.resize(5 + 42, 0);
  head.insert(head.end(), {150, 0});
  head.resize(5 + 74, 0);
  head.insert(head.end(), {1, 0, 'K', 'A', 20, 0, 5, 0, 4, 0, 1, 0, 0, 0, 9, 0, 4, 0, 0, 0});
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 99), head);
  // The other sections: tag, "KA", capacity, delta, count, one key segment.
  struct Section {
    size_t at;
    std::vector<uint8_t> bytes;
  } sections[] = {
      {559, {2, 0, 'K', 'A', 100, 0, 10, 0, 19, 0, 1, 0, 0, 0, 9, 0, 4, 0, 0, 0}},
      {2251, {3, 0, 'K', 'A', 20, 0, 5, 0, 8, 0, 1, 0, 0, 0, 9, 0, 4, 0, 0, 0}},
      {3271, {4, 0, 'K', 'A', 20, 0, 5, 0, 0, 0, 1, 0, 0, 0, 9, 0, 4, 0, 0, 0}},
      {3291, {255, 0}},
  };
  // Each section begins where the records before it end: the tables end at 99 + 460 = 559, the
  // fields at 579 + 19 * 88 = 2251 and the indexes at 2271 + 8 * 125 = 3271.
  for (const Section& s : sections)
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + s.at, file.begin() + s.at + s.bytes.size()), s.bytes)
        << s.at;
  // The records are those of the built-in blocks, the tables marked as
  // system tables with their default files.
  std::vector<TableBlock> expected = ExpectedSystemTables();
  const char* files[] = {"SALESD.DD", "SALESF.DD", "SALESR.DD", "_STYLES.DBF"};
  // Both start 20 bytes behind their section's tag. They run on across the tables and are not
  // reset, because the file keeps the fields of all tables in one array and the indexes in
  // another.
  size_t fieldAt = 579, indexAt = 2271;
  for (size_t t = 0; t < 4; ++t) {
    // A copy is changed to what Add is expected to make of the built-in definition: user-table
    // word 0 and, for the first three tables, a file name derived from the database name.
    TableDef table = expected[t].table;
    table.SetUserTable(0);
    table.SetFileName(files[t]);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 99 + 115 * t, file.begin() + 99 + 115 * (t + 1)),
              std::vector<uint8_t>(table.bytes, table.bytes + 115))
        << files[t];
    for (const FieldDef& field : expected[t].fields) {
      EXPECT_EQ(std::vector<uint8_t>(file.begin() + fieldAt, file.begin() + fieldAt + 88),
                std::vector<uint8_t>(field.bytes, field.bytes + 88))
          << field.Id();
      fieldAt += 88;
    }
    for (const IndexDef& index : expected[t].indexes) {
      EXPECT_EQ(std::vector<uint8_t>(file.begin() + indexAt, file.begin() + indexAt + 125),
                std::vector<uint8_t>(index.bytes, index.bytes + 125))
          << index.Name();
      indexAt += 125;
    }
  }
  EXPECT_EQ(file[99 + 46], 0);  // the system-table word of _DDDATA
  // Their files were created: three in the database, styles beside the program.
  for (const char* name : {"SALESD.DD", "SALESF.DD", "SALESR.DD"})
    EXPECT_TRUE(FileExists(dir.File(name))) << name;
  EXPECT_TRUE(FileExists(program + "/_STYLES.DBF"));
}

TEST_F(SystemTablesTest, NewDatabaseThatCannotBeWrittenCreatesNothing) {
  DataDictionary d(program, nullptr);
  d.Clear();
  EXPECT_EQ(SystemTables::Add(d, "SALES", "", dir.File("missing").c_str()), kDdCannotCreate);
  // The styles file is the telling one: its directory exists, so it could have been created
  // although the dictionary could not be saved.
  EXPECT_FALSE(FileExists(program + "/_STYLES.DBF"));
}

// A version-149 dictionary with ORDERS and an own _FORMS table.
std::string SaveOld(const TempDir& dir, const std::string& program) {
  DataDictionary d(program, nullptr);
  d.Clear();
  d.Header().SetVersion(149);
  d.Tables()->Append(MakeTable("ORDERS", "ORDERS.DAT", 30));
  d.Fields()->Append(MakeField("ORDERS", "ORDERNO", kFieldLong, 4, 2));
  d.Indexes()->Append(MakeIndex("ORDERS", "by Order", 0, {"ORDERNO"}));
  // This _FORMS has one field where the built-in one has four, so a test can tell whether
  // conversion replaced it.
  d.Tables()->Append(MakeTable("_FORMS", "MYFORMS.DAT", 50));
  d.Fields()->Append(MakeField("_FORMS", "FORMID", kFieldCharacter, 8, 2));
  d.Indexes()->Append(MakeIndex("_FORMS", "by Form ID", 0, {"FORMID"}, kSegmentNoCase));
  // A fatal assertion needs a function returning void, so this helper can only use EXPECT.
  EXPECT_EQ(d.SaveAs(dir.File("OLD").c_str()), 0);
  return dir.File("OLD.DDF");
}

TEST_F(SystemTablesTest, ConvertingAnOldDictionary) {
  std::string path = SaveOld(dir, program);
  DataDictionary d(program, nullptr);
  // Opened for reading only; conversion has to write the file and then give the caller back the
  // same open mode.
  ASSERT_EQ(d.Open(path.c_str(), kDdRead), 0);
  EXPECT_EQ(d.GetCodeTable(), nullptr);  // no _DDDATA yet
  SystemTables::Convert(d);
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.OpenMode(), kDdRead);
  EXPECT_EQ(d.Header().Version(), 150);
  ASSERT_NE(d.GetCodeTable(), nullptr);
  EXPECT_TRUE(d.GetCodeTable()->IsOpen());
  struct Expected {
    const char* id;
    int userTable;
    const char* file;
  } tables[] = {{"ORDERS", 1, "ORDERS.DAT"},
                {"_DDDATA", 0, "_DDDATA.DBF"},
                {"_FORMS", 1, "MYFORMS.DAT"},  // the dictionary's own stays as it was
                {"_REPORTS", 0, "_REPORTS.DBF"},
                {"_STYLES", 0, "_STYLES.DBF"}};
  // Two tables were there and three are added, since _FORMS already exists. The added ones keep
  // their default file names, unlike those Add creates.
  ASSERT_EQ(d.Tables()->Count(), 5);
  for (const Expected& e : tables) {
    TableDef table;
    ASSERT_GE(d.FindTable(e.id, table), 0) << e.id;
    EXPECT_EQ(table.UserTable(), e.userTable) << e.id;
    EXPECT_EQ(table.FileName(), e.file) << e.id;
    // SaveOld wrote just the dictionary, so conversion also creates the missing files of the
    // user's tables.
    EXPECT_TRUE(FileExists(d.FilePath(table))) << e.id;
  }
  d.SelectTable("_FORMS");
  // Count covers the selected table, and 1 shows that no built-in field was mixed into the
  // dictionary's own _FORMS.
  EXPECT_EQ(d.Fields()->Count(), 1);
  // Written back: another copy reads the converted dictionary.
  DataDictionary other(program, nullptr);
  ASSERT_EQ(other.Open(path.c_str(), kDdRead), 0);
  EXPECT_EQ(other.Header().Version(), 150);
  EXPECT_EQ(other.Tables()->Count(), 5);
}

TEST_F(SystemTablesTest, ConversionIsSkippedWhileAnotherCopyReads) {
  std::string path = SaveOld(dir, program);
  std::vector<uint8_t> before = ReadWholeFile(path);
  DataDictionary reader(program, nullptr), d(program, nullptr);
  // The reader stays open until the end of the test; that is what keeps Convert from rewriting the
  // file.
  ASSERT_EQ(reader.Open(path.c_str(), kDdRead), 0);
  ASSERT_EQ(d.Open(path.c_str(), kDdRead), 0);
  SystemTables::Convert(d);
  EXPECT_TRUE(d.IsOpen());
  EXPECT_EQ(d.Header().Version(), 149);
  EXPECT_EQ(d.Tables()->Count(), 2);
  EXPECT_EQ(ReadWholeFile(path), before);
  // No table file is created either, so a skipped conversion leaves no trace on disk and the old
  // version stays usable.
  EXPECT_FALSE(FileExists(dir.File("ORDERS.DAT")));
}

TEST_F(SystemTablesTest, CurrentDictionaryIsLeftAlone) {
  DataDictionary d(program, nullptr);
  d.Clear();
  ASSERT_EQ(SystemTables::Add(d, "CUR", "", dir.Path().c_str()), 0);
  std::vector<uint8_t> before = ReadWholeFile(dir.File("CUR.DDF"));
  ASSERT_EQ(d.Open(dir.File("CUR").c_str(), kDdRead), 0);
  SystemTables::Convert(d);
  EXPECT_EQ(d.OpenMode(), kDdRead);
  // Still four tables: running Convert on an up-to-date dictionary does not add them again.
  EXPECT_EQ(d.Tables()->Count(), 4);
  EXPECT_EQ(ReadWholeFile(dir.File("CUR.DDF")), before);
}

}  // namespace
