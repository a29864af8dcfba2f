// The record layout of table definitions: offsets, record lengths and page
// sizes, including the refused layouts, the rebuild decision and the block.
#include "dbtools/dictionary/TableLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Coding.h"
#include "resources/ResourceIds.h"

namespace {

// One field in short form. Flags default to 0, so a fixed field is written as {kFieldLong, 4} and
// only a variable one needs the third value.
struct F {
  int type;
  int size;
  int flags = 0;
};

// One index in short form. Segments name fields by the ids that MakeFields gives out by position,
// so reordering the fields of a case changes what its "F1" means.
struct I {
  int flags;
  std::vector<std::string> segments;
};

// Builds fields with ids F1, F2 and so on, counted from 1. The storage size is derived for a
// Btrieve table from type and declared size and must be set before AssignOffsets runs, since each
// offset depends on the storage of the fields before it.
std::vector<FieldDef> MakeFields(const std::vector<F>& specs) {
  std::vector<FieldDef> fields;
  for (size_t i = 0; i < specs.size(); ++i) {
    FieldDef field;
    field.SetTableId("T");
    field.SetId(("F" + std::to_string(i + 1)).c_str());
    field.SetType(specs[i].type);
    field.SetSize(specs[i].size);
    field.SetStorageSize(FieldStorageSize(kTableTypeBtrieve, specs[i].type, specs[i].size));
    field.SetFlags(specs[i].flags);
    fields.push_back(field);
  }
  // The result is dropped, so specs that are too long still reach the function under test. Tests
  // that check the result call AssignOffsets again on the same fields.
  AssignOffsets(fields);
  return fields;
}

// Segment names are passed on as written and not checked against the fields, which lets a case
// spell one as "f1" and leave the match to ComputeRecordLayout.
std::vector<IndexDef> MakeIndexes(const std::vector<I>& specs) {
  std::vector<IndexDef> indexes;
  for (const I& spec : specs) {
    IndexDef index;
    index.SetTableId("T");
    index.SetFlags(spec.flags);
    index.SetSegmentCount(static_cast<int>(spec.segments.size()));
    for (size_t s = 0; s < spec.segments.size(); ++s)
      index.SetSegment(static_cast<int>(s), spec.segments[s].c_str());
    indexes.push_back(index);
  }
  return indexes;
}

// Ten of these give a record of 2 + 10 * 2 = 22 bytes, with enough separate fields for nine index
// segments.
std::vector<F> Shorts(int n) { return std::vector<F>(n, F{kFieldShort, 2}); }

// One call of ComputeRecordLayout with the table state before and after. The last two values are
// checked for refused layouts too, so they also pin what a refusal leaves in the table.
struct LayoutCase {
  const char* name;
  std::vector<F> fields;
  std::vector<I> indexes;
  int flags;       // layout flags before
  // Written to the table in every case; the cases without kLayoutSetByHand pass 0 and expect the
  // computed values instead.
  int handLength;  // with kLayoutSetByHand
  int handPage;    // with kLayoutSetByHand
  int result;
  // String resource id that LayoutMessage gives for the result, 0 for kLayoutOk.
  int message;
  // Two bytes plus the storage sizes, rounded up to even: 2 + 5 + 10 + 4 = 21 gives 22. A length
  // set by hand is kept even when larger than needed, such as 40 for 22 bytes of data.
  int recordLength;  // after
  int pageSize;      // after
};

// Usable space u is the page size less 6, n is the number of whole records in it, and the page
// with the smallest (u mod n) / n wins. For 22 bytes, 506 holds 23 records with nothing over, so
// 512 is taken. Index needs are applied after that choice: nine segments turn 512 into 1024,
// although 2560 would waste less (2/116 against 6/46). A page set by hand is refused in the same
// situation, not raised.
const LayoutCase kLayoutCases[] = {
    {"three characters",
     {{kFieldCharacter, 5}, {kFieldCharacter, 10}, {kFieldCharacter, 4}},
     {},
     0,
     0,
     0,
     kLayoutOk,
     0,
     22,
     512},
    // u = 1530 holds 15 records exactly; 512 wastes 1/5, 1024 8/10 a record.
    {"least waste",
     {{kFieldLong, 4}, {kFieldCharacter, 94}},
     {{0, {"F1"}}},
     0,
     0,
     0,
     kLayoutOk,
     0,
     100,
     1536},
    // Duplicates add 8 bytes: 108 a record; 2560 holds 23, 2554 mod 23 = 1.
    {"duplicates",
     {{kFieldLong, 4}, {kFieldCharacter, 94}},
     {{kIndexDuplicates, {"F1"}}},
     0,
     0,
     0,
     kLayoutOk,
     0,
     100,
     2560},
    {"nine segments raise 512",
     Shorts(10),
     {{0, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}}, {0, {"F9"}}},
     0,
     0,
     0,
     kLayoutOk,
     0,
     22,
     1024},
    {"eight segments keep 512",
     Shorts(10),
     {{0, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}}},
     0,
     0,
     0,
     kLayoutOk,
     0,
     22,
     512},
    // A 100-byte key (its field named in another case) needs (100 + 12) * 16 + 12 = 1804 bytes of page.
    {"long key", {{kFieldCharacter, 100}}, {{0, {"f1"}}}, 0, 0, 0, kLayoutOk, 0, 102, 2048},
    // 12 bytes a record with the variable overhead; 3584 holds 298, 3578 mod 298 = 2.
    {"variable field", {{kFieldText, 1000, kFieldVariable}}, {}, 0, 0, 0, kLayoutOk, 0, 8, 3584},
    {"variable total at the limit",
     {{kFieldText, 55288, kFieldVariable}},
     {},
     0,
     0,
     0,
     kLayoutOk,
     0,
     8,
     3584},
    {"variable total too large",
     {{kFieldText, 55289, kFieldVariable}},
     {},
     0,
     0,
     0,
     kLayoutVariableTooLarge,
     IDS_TABLE_VARIABLE_TOO_LONG,
     0,
     0},
    {"no page holds the record",
     {{kFieldCharacter, 4090}},
     {},
     0,
     0,
     0,
     kLayoutPageTooSmall,
     IDS_TABLE_PAGE_SIZE_SMALL,
     4092,
     1024},
    // 70002 bytes would wrap to 4466 in the 16-bit length word.
    {"record beyond 16 bits",
     {{kFieldCharacter, 40000}, {kFieldCharacter, 30000}},
     {},
     0,
     0,
     0,
     kLayoutPageTooSmall,
     IDS_TABLE_PAGE_SIZE_SMALL,
     0,
     0},
    {"no fields", {}, {}, 0, 0, 0, kLayoutNoRecordData, IDS_TABLE_RECORD_LENGTH_ZERO, 2, 0},
    {"by hand",
     {{kFieldShort, 2}, {kFieldCharacter, 18}},
     {{0, {"F1"}}},
     kLayoutSetByHand,
     40,
     512,
     kLayoutOk,
     0,
     40,
     512},
    {"by hand odd",
     {{kFieldCharacter, 20}},
     {},
     kLayoutSetByHand,
     41,
     512,
     kLayoutBadRecordLength,
     IDS_TABLE_RECORD_LENGTH_SHORT,
     41,
     512},
    {"by hand below the fields",
     {{kFieldCharacter, 20}},
     {},
     kLayoutSetByHand,
     20,
     512,
     kLayoutBadRecordLength,
     IDS_TABLE_RECORD_LENGTH_SHORT,
     20,
     512},
    {"by hand page too small",
     {{kFieldCharacter, 20}},
     {},
     kLayoutSetByHand,
     600,
     512,
     kLayoutPageTooSmall,
     IDS_TABLE_PAGE_SIZE_SMALL,
     600,
     512},
    {"by hand nine segments",
     Shorts(10),
     {{0, {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"}}, {0, {"F9"}}},
     kLayoutSetByHand,
     22,
     512,
     kLayoutPageTooSmall,
     IDS_TABLE_PAGE_SIZE_SMALL,
     22,
     512},
    {"by hand no data",
     {},
     {},
     kLayoutSetByHand,
     2,
     512,
     kLayoutNoRecordData,
     IDS_TABLE_RECORD_LENGTH_ZERO,
     2,
     512},
};

class LayoutTable : public testing::TestWithParam<LayoutCase> {};

// ComputeRecordLayout reads type, flags and hand values from the table and writes length and page
// back into it, so the table must be filled before the call and is compared after it.
TEST_P(LayoutTable, LengthPageAndResult) {
  const LayoutCase& c = GetParam();
  TableDef table;
  table.SetType(kTableTypeBtrieve);
  table.SetFileFlags(c.flags);
  table.SetRecordLength(c.handLength);
  table.SetPageSize(c.handPage);
  int result = ComputeRecordLayout(table, MakeFields(c.fields), MakeIndexes(c.indexes));
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(LayoutMessage(result), c.message);
  EXPECT_EQ(table.RecordLength(), c.recordLength);
  EXPECT_EQ(table.PageSize(), c.pageSize);
}

INSTANTIATE_TEST_SUITE_P(Definitions, LayoutTable, testing::ValuesIn(kLayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           std::string name = info.param.name;
                           // Test names may hold only letters, digits and underscores, and must be
                           // unique once replaced. The cast is needed because isalnum is undefined
                           // for negative char values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// One table goes through all the calls, so flags left by one layout are the input of the next.
// This shows that kLayoutVariable is worked out anew each time, while kLayoutExtraOverhead is
// kept.
TEST(TableLayout, VariableFlagFollowsTheFieldsAndOverheadCounts) {
  TableDef table;
  table.SetType(kTableTypeBtrieve);
  // The largest page holds 4090 bytes a record: the variable overhead of 4 or 6 decides.
  std::vector<FieldDef> fixed = MakeFields({{kFieldCharacter, 4080}, {kFieldText, 10}});
  // 2 + 4080 + 6 = 4088 bytes fit into 4090. The text field takes 6 bytes whatever its declared
  // size.
  ASSERT_EQ(ComputeRecordLayout(table, fixed, {}), kLayoutOk);
  EXPECT_EQ(table.PageSize(), 4096);
  EXPECT_EQ(table.FileFlags() & kLayoutVariable, 0);

  std::vector<FieldDef> variable = MakeFields({{kFieldCharacter, 4080}, {kFieldText, 10, kFieldVariable}});
  // The same 4088 bytes plus the overhead of 4 make 4092, two more than the largest page can hold.
  EXPECT_EQ(ComputeRecordLayout(table, variable, {}), kLayoutPageTooSmall);
  // The flag is set even though the layout was refused.
  EXPECT_NE(table.FileFlags() & kLayoutVariable, 0);

  // Two bytes less: 4086 + 4 = 4090 fills the page exactly. With the extra overhead it is 4086 + 6
  // = 4092 and is refused.
  std::vector<FieldDef> smaller = MakeFields({{kFieldCharacter, 4078}, {kFieldText, 10, kFieldVariable}});
  EXPECT_EQ(ComputeRecordLayout(table, smaller, {}), kLayoutOk);
  table.SetFileFlags(table.FileFlags() | kLayoutExtraOverhead);
  EXPECT_EQ(ComputeRecordLayout(table, smaller, {}), kLayoutPageTooSmall);

  // Removing the last variable field clears the flag again.
  ASSERT_EQ(ComputeRecordLayout(table, fixed, {}), kLayoutOk);
  // Compares the whole flag word, so a leftover kLayoutVariable or a lost kLayoutExtraOverhead
  // would both fail.
  EXPECT_EQ(table.FileFlags(), kLayoutExtraOverhead);
}

// The first field starts at 2 and the next ones follow without alignment: 2 + 5 = 7, 7 + 10 = 17.
TEST(TableLayout, OffsetsFollowOneAnother) {
  std::vector<FieldDef> fields =
      MakeFields({{kFieldCharacter, 5}, {kFieldCharacter, 10}, {kFieldCharacter, 4}});
  // MakeFields has already assigned offsets; a second run starts again at 2 and does not continue
  // from the old values.
  EXPECT_TRUE(AssignOffsets(fields));
  EXPECT_EQ(fields[0].Offset(), 2);
  EXPECT_EQ(fields[1].Offset(), 7);
  EXPECT_EQ(fields[2].Offset(), 17);
}

// The second field starts at 2 + 65533 = 65535, the last offset that 16 bits can hold. From the
// third on, the offsets stay at the cap and the function returns false.
TEST(TableLayout, OffsetsBeyondSixteenBitsAreCapped) {
  std::vector<FieldDef> fields =
      MakeFields({{kFieldCharacter, 65533}, {kFieldCharacter, 1}, {kFieldCharacter, 1}, {kFieldShort, 2}});
  EXPECT_FALSE(AssignOffsets(fields));
  EXPECT_EQ(fields[1].Offset(), 65535);
  EXPECT_EQ(fields[2].Offset(), 65535);  // 65536 would wrap to 0
  EXPECT_EQ(fields[3].Offset(), 65535);
}

// Character storage is the declared size held within 0 to 65535. Text takes 6 bytes even when
// 70000 are declared, and table type 0 gives no storage at all.
TEST(TableLayout, StorageSizeCapsTheDeclaredSize) {
  EXPECT_EQ(FieldStorageSize(kTableTypeBtrieve, kFieldCharacter, 70000), 65535);
  EXPECT_EQ(FieldStorageSize(kTableTypeBtrieve, kFieldCharacter, -5), 0);
  EXPECT_EQ(FieldStorageSize(kTableTypeBtrieve, kFieldCharacter, 30), 30);
  EXPECT_EQ(FieldStorageSize(kTableTypeBtrieve, kFieldText, 70000), 6);
  EXPECT_EQ(FieldStorageSize(0, kFieldCharacter, 30), 0);
}

// Shared by the rebuild and block tests, which rely on its three fields, two indexes and one link.
// The fields lie at 2, 10 and 16, and the record is 2 + 8 + 6 + 4 = 20 bytes long.
TableBlock Sample() {
  TableBlock block;
  block.table.SetId("ORDERS");
  block.table.SetType(kTableTypeBtrieve);
  block.fields = MakeFields({{kFieldCharacter, 8}, {kFieldText, 200, kFieldVariable}, {kFieldLong, 4}});
  block.indexes = MakeIndexes({{0, {"F1"}}, {kIndexDuplicates | kIndexModifiable, {"F3", "F1"}}});
  LinkDef link;
  link.SetTableId("ORDERS");
  link.SetId("CUST");
  link.SetAssociatedTable("CUSTOMER");
  link.SetKeyCount(1);
  link.SetKeyField(0, "F3");
  block.links.push_back(link);
  // Runs last because it needs the finished fields and indexes. It puts the record length, page
  // size and variable flag into the table, which the rebuild cases then alter.
  ComputeRecordLayout(block.table, block.fields, block.indexes);
  return block;
}

struct RebuildCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*edit)(TableBlock&);
  bool rebuild;
};

// Each edit changes the block directly and computes no new layout, so a rebuild can come only from
// the value edited. Descriptions, validation and links give none, nor does the declared size of
// the variable field, since its storage size stays as it was. The page size case works only while
// the layout computed for Sample is not 512.
const RebuildCase kRebuildCases[] = {
    {"nothing", [](TableBlock&) {}, false},
    {"description", [](TableBlock& b) { b.table.SetDescription("Orders"); }, false},
    {"field description", [](TableBlock& b) { b.fields[0].SetDescription("Number"); }, false},
    {"variable declared size", [](TableBlock& b) { b.fields[1].SetSize(300); }, false},
    {"validation", [](TableBlock& b) { b.fields[2].SetValidation(kValidateRange); }, false},
    {"link", [](TableBlock& b) { b.links[0].SetAssociatedTable("PEOPLE"); }, false},
    {"link added", [](TableBlock& b) { b.links.push_back(b.links[0]); }, false},
    {"type", [](TableBlock& b) { b.table.SetType(2); }, true},
    {"layout flags", [](TableBlock& b) { b.table.SetFileFlags(b.table.FileFlags() | kLayoutExtraOverhead); },
     true},
    {"record length", [](TableBlock& b) { b.table.SetRecordLength(b.table.RecordLength() + 2); }, true},
    {"page size", [](TableBlock& b) { b.table.SetPageSize(512); }, true},
    {"field added", [](TableBlock& b) { b.fields.push_back(b.fields[0]); }, true},
    {"field id", [](TableBlock& b) { b.fields[0].SetId("NUMBER"); }, true},
    {"field type", [](TableBlock& b) { b.fields[2].SetType(kFieldDate); }, true},
    {"field offset", [](TableBlock& b) { b.fields[2].SetOffset(40); }, true},
    {"field storage", [](TableBlock& b) { b.fields[0].SetStorageSize(9); }, true},
    {"index added", [](TableBlock& b) { b.indexes.push_back(b.indexes[0]); }, true},
    {"index flags", [](TableBlock& b) { b.indexes[1].SetFlags(kIndexModifiable); }, true},
    {"segment count", [](TableBlock& b) { b.indexes[1].SetSegmentCount(1); }, true},
    {"segment field", [](TableBlock& b) { b.indexes[1].SetSegment(1, "F2"); }, true},
    {"segment byte", [](TableBlock& b) { b.indexes[0].SetSegmentFlags(0, kSegmentDescending); }, true},
};

class RebuildTable : public testing::TestWithParam<RebuildCase> {};

TEST_P(RebuildTable, DecidesFromTheFileLayout) {
  const TableBlock stored = Sample();
  // The edit works on a copy, so the stored definition remains the one to compare with.
  TableBlock edited = stored;
  GetParam().edit(edited);
  EXPECT_EQ(NeedsRebuildCheck(true, &stored, edited), GetParam().rebuild);
  // Not accepted as changed, or a new table: never a rebuild.
  EXPECT_FALSE(NeedsRebuildCheck(false, &stored, edited));
  EXPECT_FALSE(NeedsRebuildCheck(true, nullptr, edited));
}

INSTANTIATE_TEST_SUITE_P(Edits, RebuildTable, testing::ValuesIn(kRebuildCases),
                         [](const testing::TestParamInfo<RebuildCase>& info) {
                           std::string name = info.param.name;
                           // Replacing spaces is enough for the names above; a case name with
                           // other punctuation would need the wider replacement used for the
                           // layout cases.
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// Checks the raw header words first and then decodes the block, so an error made alike in writing
// and reading still shows up.
TEST(TableBlockBuild, HeaderAndPartsReadBack) {
  TableBlock definition = Sample();
  // Codes are not part of the block: they add nothing to its size and are absent after decoding.
  definition.codes.push_back({"F1", "R", "A", "travels in the request"});
  std::vector<uint8_t> block = BuildBlock(definition);
  // Header, fields, indexes and links in this order: 137 + 264 + 250 + 135 = 786 bytes.
  const size_t size = 137 + 88 * 3 + 125 * 2 + 135 * 1;
  ASSERT_EQ(block.size(), size);
  // Reading it as a C string also requires a zero byte right after the three letters.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data())), "TDX");
  EXPECT_EQ(DecodeFixed16(block.data() + 119), 3);
  EXPECT_EQ(DecodeFixed16(block.data() + 121), 2);
  EXPECT_EQ(DecodeFixed16(block.data() + 123), 1);
  EXPECT_EQ(DecodeFixed16(block.data() + 125), 0);
  // The next three words are the starts of the fields, indexes and links, counted from the start
  // of the block: 137, 401 and 651.
  EXPECT_EQ(DecodeFixed16(block.data() + 127), 137);
  EXPECT_EQ(DecodeFixed16(block.data() + 129), 137 + 88 * 3);
  EXPECT_EQ(DecodeFixed16(block.data() + 131), 137 + 88 * 3 + 125 * 2);
  // The total length is stored in 16 bits as well, which limits a block to 65535 bytes.
  EXPECT_EQ(DecodeFixed16(block.data() + 135), size);

  TableBlock back;
  ASSERT_TRUE(back.Decode(block.data(), block.size()));
  EXPECT_EQ(back.table.Id(), "ORDERS");
  EXPECT_EQ(back.table.RecordLength(), definition.table.RecordLength());
  ASSERT_EQ(back.fields.size(), 3u);
  EXPECT_EQ(back.fields[2].Offset(), definition.fields[2].Offset());
  ASSERT_EQ(back.indexes.size(), 2u);
  EXPECT_EQ(back.indexes[1].Segment(0), "F3");
  ASSERT_EQ(back.links.size(), 1u);
  EXPECT_EQ(back.links[0].AssociatedTable(), "CUSTOMER");
  EXPECT_TRUE(back.codes.empty());
}

// 800 fields of 88 bytes exceed what the 16-bit offsets and length can express, and BuildBlock
// reports this with an empty vector.
TEST(TableBlockBuild, TooLargeGivesNoBlock) {
  TableBlock definition = Sample();
  definition.fields.assign(800, definition.fields[0]);  // 70400 bytes of fields
  EXPECT_TRUE(BuildBlock(definition).empty());
}

// An id of eleven characters is cut to its first eight without an error. The other checks pin the
// defaults of a new request, which setting the id leaves alone.
TEST(TableEditRequestTest, IdKeepsEightCharacters) {
  TableEditRequest request;
  request.SetTableId("LONGTABLEID");
  EXPECT_EQ(request.TableId(), "LONGTABL");
  EXPECT_EQ(request.mode, TableEditRequest::kNew);
  EXPECT_EQ(request.codes, nullptr);
  EXPECT_TRUE(request.block.empty());
}

}  // namespace
