/*
 * Tests the block form in which one table, with its fields, indexes and links, is exported from a
 * dictionary and imported into another. ExportTable gathers the records into one byte sequence
 * with counts, offsets and a total size in its header; ImportTable checks such a sequence and adds
 * the table whole or not at all. The tests fix the layout, then go through round trips, renamed
 * copies, damaged input and a destination without enough room. Two in-memory dictionaries serve as
 * source and destination.
 */
#include "db/dictionary/TableBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dictionary/BuiltinData.h"
#include "db/dictionary/DataDictionary.h"
#include "base/Coding.h"
#include "tests/db/DictionaryFixture.h"

namespace {

// Collects the raw records of one table so that two dictionaries can be compared byte for byte.
// The qualified SArray Count takes in the whole array, where the plain Count covers the selected
// table, so the result does not depend on what is selected.
std::vector<std::vector<uint8_t>> Records(const DataDictionary& d, const char* table) {
  std::vector<std::vector<uint8_t>> out;
  auto add = [&](const uint8_t* bytes, int size) { out.emplace_back(bytes, bytes + size); };
  TableDef def;
  d.FindTable(table, def);
  add(def.bytes, TableDef::kSize);
  for (int i = 0; i < d.Fields()->SArray<FieldDef>::Count(); ++i)
    if (SameId(d.Fields()->Data()[i].TableId(), table)) add(d.Fields()->Data()[i].bytes, 88);
  for (int i = 0; i < d.Indexes()->SArray<IndexDef>::Count(); ++i)
    if (SameId(d.Indexes()->Data()[i].TableId(), table)) add(d.Indexes()->Data()[i].bytes, 125);
  for (int i = 0; i < d.Links()->SArray<LinkDef>::Count(); ++i)
    if (SameId(d.Links()->Data()[i].TableId(), table)) add(d.Links()->Data()[i].bytes, 135);
  return out;
}

class TableBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sales.Clear();
    FillSales(sales);
    empty.Clear();
  }
  // The first argument is the program directory, to which a table directory of "$" resolves.
  DataDictionary sales{"/opt/tavrin", nullptr};
  DataDictionary empty{"/opt/tavrin", nullptr};
};

TEST_F(TableBlockTest, ExportLaysOutTheBlock) {
  // The lower-case name finds ORDERS, since table ids are matched without regard to case.
  std::vector<uint8_t> block = sales.ExportTable("orders", 0);
  // 3 fields, 1 index and 2 links.
  ASSERT_EQ(block.size(), 137u + 3 * 88 + 125 + 2 * 135);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data())), "TDX");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 4)), "ORDERS");
  // Counts of fields, indexes, links and codes, the offsets of these four parts, then the total
  // size. 137 + 3 * 88 = 401, + 125 = 526, + 2 * 135 = 796; without codes their offset equals the
  // size.
  const int words[] = {3, 1, 2, 0, 137, 401, 526, 796, 796};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(DecodeFixed16(block.data() + 119 + 2 * i), words[i]) << i;
  // Each record starts with a 9-byte table id, so its own name is at 9.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 137 + 9)), "ORDERNO");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 401 + 9)), "by Order");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data() + 526 + 9)), "CUST");
  EXPECT_EQ(sales.ExportTable("NONE", 0).size(), 0u);
}

TEST_F(TableBlockTest, ThreeFieldsAndOneIndexMake526Bytes) {
  sales.DeleteTable("ORDERS", 0);
  sales.Tables()->Append(MakeTable("T", "T.DAT"));
  sales.Fields()->Append(MakeField("T", "A", kFieldShort, 2, 2));
  sales.Fields()->Append(MakeField("T", "B", kFieldShort, 2, 4));
  sales.Fields()->Append(MakeField("T", "C", kFieldShort, 2, 6));
  sales.Indexes()->Append(MakeIndex("T", "by A", 0, {"A"}));
  std::vector<uint8_t> block = sales.ExportTable("T", 0);
  ASSERT_EQ(block.size(), 526u);
  EXPECT_EQ(DecodeFixed16(block.data() + 127), 137);
  EXPECT_EQ(DecodeFixed16(block.data() + 129), 401);
  // An empty part still gets an offset, that of the end of the block, so links, codes and the
  // total size are all 526.
  EXPECT_EQ(DecodeFixed16(block.data() + 131), 526);
  EXPECT_EQ(DecodeFixed16(block.data() + 133), 526);
  EXPECT_EQ(DecodeFixed16(block.data() + 135), 526);
}

TEST_F(TableBlockTest, RoundTripIntoAnEmptyDictionary) {
  // Another table is selected first to show that exporting restores the caller's selection.
  sales.SelectTable("ITEMS");
  std::vector<uint8_t> block = sales.ExportTable("CUSTOMER", 0);
  EXPECT_EQ(sales.SelectedTable(), "ITEMS");
  EXPECT_EQ(empty.ImportTable(block.data(), block.size(), 0), 0);
  EXPECT_EQ(Records(empty, "CUSTOMER"), Records(sales, "CUSTOMER"));
  // Exporting the imported table gives the identical block, so header words and record order
  // survive too, not just the records.
  EXPECT_EQ(empty.ExportTable("CUSTOMER", 0), block);
  // A second import of the same table is refused and changes nothing.
  EXPECT_EQ(empty.ImportTable(block.data(), block.size(), 0), -1);
  EXPECT_EQ(empty.Tables()->Count(), 1);
  EXPECT_EQ(empty.Fields()->Count(), 3);
}

TEST_F(TableBlockTest, ChangedIdImportsACopy) {
  std::vector<uint8_t> block = sales.ExportTable("CUSTOMER", 0);
  TableBlock edited;
  ASSERT_TRUE(edited.Decode(block.data(), block.size()));
  // Only the table's record is renamed; the fields checked below must nevertheless end up under
  // CLIENTS, otherwise the copy would share its fields with CUSTOMER.
  edited.table.SetId("CLIENTS");
  std::vector<uint8_t> renamed = edited.Encode();
  // The return value is the table's position in the sorted list, so 0 is a success here; a refused
  // duplicate returns -1.
  EXPECT_EQ(sales.ImportTable(renamed.data(), renamed.size(), 0), 0);  // CLIENTS sorts first
  EXPECT_EQ(sales.Tables()->Count(), 5);
  sales.SelectTable("CLIENTS");
  EXPECT_EQ(sales.Fields()->Count(), 3);
  EXPECT_EQ(sales.Indexes()->Count(), 2);
  EXPECT_EQ(sales.Links()->Count(), 1);
  FieldDef field;
  EXPECT_EQ(sales.FindField("NAME", field, "CLIENTS", nullptr), 1);
  EXPECT_EQ(field.TableId(), "CLIENTS");
  sales.SelectTable("CUSTOMER");
  EXPECT_EQ(sales.Fields()->Count(), 3);
}

TEST_F(TableBlockTest, SystemTableRoundTrip) {
  // The _STYLES block is the fourth of the built-in definitions.
  const uint8_t* at = kSystemTableBlocks + 2;
  // The total size is the word at 135 of each block, so adding it leads to the next one; three
  // steps pass _DDDATA, _FORMS and _REPORTS.
  for (int i = 0; i < 3; ++i) at += DecodeFixed16(at + 135);
  size_t size = DecodeFixed16(at + 135);
  ASSERT_EQ(size, 915u);
  ASSERT_EQ(empty.ImportTable(at, size, 1), 0);
  TableDef styles;
  empty.FindTable("_STYLES", styles);
  EXPECT_EQ(styles.Directory(), "$");
  EXPECT_EQ(empty.FilePath(styles), "/opt/tavrin/_STYLES.DBF");
  EXPECT_EQ(empty.ExportTable("_STYLES", 1), std::vector<uint8_t>(at, at + size));
}

TEST_F(TableBlockTest, DamagedBlocksAreRefusedAndChangeNothing) {
  std::vector<uint8_t> good = sales.ExportTable("ORDERS", 0);
  // Returns a changed copy, so every case differs from the good block in one place only.
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    std::vector<uint8_t> out = good;
    for (uint8_t b : bytes) out[at++] = b;
    return out;
  };
  // Against the good size of 796: 8 fields would end at 137 + 704 = 841, links at 784 would end at
  // 1054, and one code has no room behind 796. Nine letters fill the id field and leave no
  // terminator, as do 33 in the description.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"wrong tag", with(0, {'T', 'D', 'Y'})},
      {"size word past the data", with(135, {0x1D, 0x03})},  // 797
      {"size word below the header", with(135, {100, 0})},
      {"fields past the block", with(119, {8, 0})},
      {"links offset past the block", with(131, {0x10, 0x03})},
      {"fields offset inside the header", with(127, {100, 0})},
      {"a code past the block", with(125, {1, 0})},
      {"unterminated table id", with(4, {'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A', 'A'})},
      {"unterminated field description",
       [&] {
         std::vector<uint8_t> out = good;
         for (size_t i = 137 + 18; i < 137 + 51; ++i) out[i] = 'x';
         return out;
       }()},
      {"link with 9 keys", with(526 + 62, {9})},
      {"no table id", with(4, {0})},
      {"invalid table id", with(4, {'1'})},
  };
  // The cuts run from 0 to 792, so even the longest lacks the last 4 bytes and none is the
  // complete block.
  for (size_t cut = 0; cut < good.size(); cut += 11)
    cases.push_back(
        {"cut at " + std::to_string(cut), std::vector<uint8_t>(good.begin(), good.begin() + cut)});
  // The same destination is used for all cases without clearing, so anything a refused block left
  // behind would also fail the cases after it.
  for (const auto& [what, bytes] : cases) {
    EXPECT_EQ(empty.ImportTable(bytes.data(), bytes.size(), 1), kDdTooSmall) << what;
    EXPECT_EQ(empty.Tables()->Count(), 0) << what;
    EXPECT_EQ(empty.Fields()->Count(), 0) << what;
  }
  EXPECT_EQ(empty.ImportTable(nullptr, 500, 1), kDdTooSmall);
}

TEST_F(TableBlockTest, ATableThatDoesNotFitWholeIsNotAdded) {
  // Fill the fields array to one short of the most it can grow to (740).
  empty.Tables()->Append(MakeTable("BIG", "BIG.DAT"));
  // CUSTOMER has 3 fields and one place is left: the first would fit and the second would not,
  // which is the point where a partial table could arise.
  for (int i = 0; i < 739; ++i)
    ASSERT_GE(empty.Fields()->Append(MakeField("BIG", ("F" + std::to_string(i)).c_str(), kFieldShort, 2, 2)),
              0);
  std::vector<uint8_t> block = sales.ExportTable("CUSTOMER", 0);
  // Regression: a field that could not be added was passed over, leaving a
  // table with part of its fields.
  EXPECT_EQ(empty.ImportTable(block.data(), block.size(), 0), kDdTooSmall);
  TableDef table;
  EXPECT_EQ(empty.FindTable("CUSTOMER", table), -1);
  EXPECT_EQ(empty.Fields()->Count(), 739);
  // The indexes had room of their own, so their absence shows that the import was undone or
  // refused as a whole.
  EXPECT_EQ(empty.Indexes()->Count(), 0);
}

}  // namespace
