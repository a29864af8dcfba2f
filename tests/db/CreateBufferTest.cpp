/*
 * Tests BuildCreateBuffer, which turns a table's dictionary definition into the byte buffer for
 * creating its file: a 16-byte header, 16 bytes for each key segment, then 265 bytes for the
 * collating sequence. Expected segments come from KeySpec and are compared with the built bytes,
 * first for system tables and then for tables made in the test. Definitions that cannot be built
 * must give a status, an empty buffer and an unchanged table selection.
 */
#include "db/tables/CreateBuffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "db/dictionary/BuiltinData.h"
#include "db/dictionary/DataDictionary.h"
#include "db/dictionary/SystemTables.h"
#include "tests/db/DictionaryFixture.h"

namespace {

// Position and flags are stored low byte first, so flags 0x0130 become 30 01 at bytes 4 and 5.
// Length fills only byte 2, which limits it to 255 here; the bytes not set stay zero.
std::vector<uint8_t> KeySpec(int position, int length, int flags, int type) {
  std::vector<uint8_t> spec(16, 0);
  spec[0] = static_cast<uint8_t>(position);
  spec[1] = static_cast<uint8_t>(position >> 8);
  spec[2] = static_cast<uint8_t>(length);
  spec[4] = static_cast<uint8_t>(flags);
  spec[5] = static_cast<uint8_t>(flags >> 8);
  spec[10] = static_cast<uint8_t>(type);
  return spec;
}

class CreateBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.Clear();
    // The system tables without files: import them as a new database does.
    const uint8_t* at = kSystemTableBlocks + 2;
    for (int i = 0; i < 4; ++i) {
      // Blocks lie one after another, and each carries its own size at bytes 135 and 136, low byte
      // first. That size leads to the next block.
      size_t size = at[135] | (at[136] << 8);
      ASSERT_GE(d.ImportTable(at, size, 0), 0);
      at += size;
    }
  }
  DataDictionary d{"/opt/tavrin", nullptr};
};

TEST_F(CreateBufferTest, CodeTableIsExact) {
  std::vector<uint8_t> buffer;
  ASSERT_EQ(BuildCreateBuffer(d, "_DDDATA", kUpperCollation, buffer), 0);
  std::vector<uint8_t> expected = {44, 0, 0x00, 0x10, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  // Index 0: TABLEID, FIELDID, RECTYPE, CODE; index 1 (duplicates,
  // modifiable): TABLEID, FIELDID. Every segment folds case through the
  // collating sequence.
  for (auto spec : {KeySpec(3, 8, 0x0130, 0), KeySpec(11, 8, 0x0130, 0), KeySpec(19, 4, 0x0130, 0),
                    KeySpec(23, 16, 0x0120, 0), KeySpec(3, 8, 0x0133, 0), KeySpec(11, 8, 0x0123, 0)})
    expected.insert(expected.end(), spec.begin(), spec.end());
  expected.insert(expected.end(), kUpperCollation, kUpperCollation + 265);
  ASSERT_EQ(buffer.size(), 16u + 6 * 16 + 265);
  EXPECT_EQ(buffer, expected);
}

TEST_F(CreateBufferTest, IntegerSegmentsAndTheSequenceOnlyWhereUsed) {
  std::vector<uint8_t> buffer;
  ASSERT_EQ(BuildCreateBuffer(d, "_STYLES", kUpperCollation, buffer), 0);
  ASSERT_EQ(buffer.size(), 16u + 3 * 16 + 265);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 16, buffer.begin() + 32), KeySpec(9, 33, 0x0122, 0));
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 32, buffer.begin() + 48), KeySpec(42, 2, 0x0113, 1));
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 48, buffer.begin() + 64), KeySpec(44, 2, 0x0103, 1));
  // A table without any case-insensitive Character segment carries zeros.
  d.Tables()->Append(MakeTable("NUMS", "NUMS.DAT", 20));
  d.Fields()->Append(MakeField("NUMS", "N", kFieldNumeric, 8, 2));
  d.Fields()->Append(MakeField("NUMS", "D", kFieldDate, 4, 10));
  // Dictionary offsets count from 0 and key positions from 1, so N at 2 becomes 3 and D at 10
  // becomes 11. Descending adds 0x0040. The no-case flag has no effect on these types, so a null
  // sequence is accepted.
  d.Indexes()->Append(MakeIndex("NUMS", "by N", 0, {"N", "D"}, kSegmentDescending | kSegmentNoCase));
  ASSERT_EQ(BuildCreateBuffer(d, "NUMS", nullptr, buffer), 0);
  ASSERT_EQ(buffer.size(), 16u + 2 * 16 + 265);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 16, buffer.begin() + 32), KeySpec(3, 8, 0x0150, 2));
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 32, buffer.begin() + 48), KeySpec(11, 4, 0x0140, 3));
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 48, buffer.end()), std::vector<uint8_t>(265, 0));
}

TEST_F(CreateBufferTest, RefusedDefinitions) {
  d.Tables()->Append(MakeTable("T", "T.DAT", 20));
  d.Fields()->Append(MakeField("T", "MEMO", kFieldText, 100, 2));
  d.Fields()->Append(MakeField("T", "NAME", kFieldCharacter, 10, 8));
  struct Case {
    const char* what;
    IndexDef index;
    bool sequence;
    int status;
  } cases[] = {
      {"index on a Text field", MakeIndex("T", "x", 0, {"MEMO"}), true, kCreateBadKeyType},
      {"no sequence for a case-insensitive key", MakeIndex("T", "x", 0, {"NAME"}, kSegmentNoCase), false,
       kCreateNoSequence},
      {"segment naming no field", MakeIndex("T", "x", 0, {"NONE"}), true, kCreateNoField},
      {"segment id in another case", MakeIndex("T", "x", 0, {"name"}), true, kCreateNoField},
  };
  for (const Case& c : cases) {
    // T is selected to replace its index with the one under test, then _FORMS, so that a builder
    // leaving its own selection behind would be noticed.
    d.SelectTable("T");
    d.Indexes()->Clear();
    d.Indexes()->Append(c.index);
    d.SelectTable("_FORMS");
    // Starts with three bytes so that the check for an empty buffer proves a failed build clears
    // old content.
    std::vector<uint8_t> buffer(3, 1);
    EXPECT_EQ(BuildCreateBuffer(d, "T", c.sequence ? kUpperCollation : nullptr, buffer), c.status) << c.what;
    EXPECT_TRUE(buffer.empty()) << c.what;
    EXPECT_EQ(d.SelectedTable(), "_FORMS") << c.what;
  }
}

}  // namespace
