/*
 * Checks how a ChangeNotice is turned into a fixed-size byte block and back. Encoding is compared
 * byte by byte with a written-out layout, and decoding is tried on good blocks and on damaged
 * ones, which it must refuse without touching the output. IsFor, the test of whether a notice
 * concerns a given database, is covered as well.
 */
#include "db/notices/ChangeNotice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

ChangeNotice Sample() {
  ChangeNotice notice;
  notice.databaseId = "ORDERS";
  notice.scope = kNoticeRecord;
  notice.kind = kNoticeDelete;
  notice.tableId = "CUSTOMER";
  // Each byte differs, so a wrong byte order shows: 0x01020304 must be stored as 04 03 02 01.
  notice.position = 0x01020304;
  notice.sender = 0xA0B0C0D0;
  return notice;
}

std::vector<uint8_t> Encoded(const ChangeNotice& notice) {
  // The 0xEE filling exposes a byte the encoder fails to write, such as the padding after a short
  // id, which has to be zero.
  std::vector<uint8_t> block(kChangeNoticeSize, 0xEE);
  EncodeChangeNotice(notice, block.data());
  return block;
}

}  // namespace

TEST(ChangeNoticeTest, BlockHasTheExactLayout) {
  std::vector<uint8_t> block = Encoded(Sample());
  const uint8_t expected[kChangeNoticeSize] = {'O',  'R',  'D',  'E',  'R', 'S', 0,   0,   0,  // database id
                                               2,    0,                                        // scope
                                               2,    0,                                        // kind
                                               'C',  'U',  'S',  'T',  'O', 'M', 'E', 'R', 0,  // table id
                                               0x04, 0x03, 0x02, 0x01,                         // position
                                               0,    0,    0,    0,    0,   0,   0,   0,   0,  // second id
                                               0xD0, 0xC0, 0xB0, 0xA0};                        // sender
  EXPECT_EQ(0, std::memcmp(expected, block.data(), kChangeNoticeSize));
}

TEST(ChangeNoticeTest, IdsAreKeptWholeUpToEightAndCutBeyond) {
  ChangeNotice notice = Sample();
  // An id field has nine bytes, eight characters and a zero. "ABCDEFGH" just fits, while
  // "TOOLONGTABLE" comes back as its first eight characters.
  notice.databaseId = "ABCDEFGH";
  notice.tableId = "TOOLONGTABLE";
  notice.secondId = "";
  ChangeNotice back;
  ASSERT_TRUE(DecodeChangeNotice(Encoded(notice).data(), kChangeNoticeSize, back));
  EXPECT_EQ("ABCDEFGH", back.databaseId);
  EXPECT_TRUE(back.IsFor("abcdefgh"));
  EXPECT_EQ("TOOLONGT", back.tableId);
  EXPECT_EQ("", back.secondId);
  EXPECT_EQ(notice.position, back.position);
  EXPECT_EQ(notice.sender, back.sender);
  EXPECT_EQ(notice.scope, back.scope);
  EXPECT_EQ(notice.kind, back.kind);
}

TEST(ChangeNoticeTest, UnsoundBlocksAreRefused) {
  struct Case {
    const char* what;
    // Offset into the block: the ids end at bytes 8, 21 and 34, scope starts at 9 and kind at 11.
    size_t at;
    uint8_t value;
  };
  const Case cases[] = {
      {"database id without terminator", 8, 'X'},
      {"table id without terminator", 21, 'X'},
      {"second id without terminator", 34, 'X'},
      {"scope 0", 9, 0},
      {"scope 3", 9, 3},
      {"scope in the high byte", 10, 1},
      {"kind 3", 11, 3},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> block = Encoded(Sample());
    // "ORDERS" already has a zero at byte 6, so changing byte 8 alone would leave a terminated id.
    // All nine bytes are overwritten, for example 13 to 21 for the table id.
    if (c.at == 8 || c.at == 21 || c.at == 34) std::memset(block.data() + c.at - 8, 'X', 9);
    block[c.at] = c.value;
    ChangeNotice out;
    out.tableId = "UNTOUCHED";
    EXPECT_FALSE(DecodeChangeNotice(block.data(), block.size(), out)) << c.what;
    EXPECT_EQ("UNTOUCHED", out.tableId) << c.what;
  }
  std::vector<uint8_t> block = Encoded(Sample());
  ChangeNotice out;
  EXPECT_FALSE(DecodeChangeNotice(block.data(), kChangeNoticeSize - 1, out));
  EXPECT_FALSE(DecodeChangeNotice(nullptr, kChangeNoticeSize, out));
}

TEST(ChangeNoticeTest, IsForComparesWithoutCaseAndNeverMatchesEmpty) {
  ChangeNotice notice = Sample();
  EXPECT_TRUE(notice.IsFor("orders"));
  EXPECT_FALSE(notice.IsFor("ORDERS2"));
  EXPECT_FALSE(notice.IsFor(""));
  EXPECT_FALSE(notice.IsFor(nullptr));
  // Even when both ids are empty, and therefore equal, the answer must be false.
  notice.databaseId.clear();
  EXPECT_FALSE(notice.IsFor(""));
}
