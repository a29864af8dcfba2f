/*
 * Checks that a view spec and its stored form turn into each other without loss, and that damaged
 * bytes are refused. Stored lays the fixed-size block and the variable part end to end; Load
 * splits them at ViewSpec::kBlockSize and hands both to Read, which gives the length of the
 * variable part or kViewSpecBadData. The tests compare whole byte images or damage them at fixed
 * offsets, so they depend on the exact layout.
 */
#include "db/views/ViewSpec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "db/views/DataView.h"
#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "tests/db/FilterRules.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The block followed by the variable part, as a design stores them.
Bytes Stored(const ViewSpec& spec) {
  Bytes bytes(ViewSpec::kBlockSize);
  spec.WriteBlock(bytes.data());
  MemoryStream parts(15000);
  const int written = spec.WriteParts(parts);
  EXPECT_EQ(static_cast<size_t>(written), parts.Length());
  bytes.insert(bytes.end(), parts.Data(), parts.Data() + parts.Length());
  return bytes;
}

// Reads what Stored wrote: the status of Read.
int Load(ViewSpec& spec, const Bytes& bytes) {
  // Without this test the unsigned subtraction below would wrap round to a huge length for a
  // buffer shorter than the block.
  if (bytes.size() < ViewSpec::kBlockSize) return kViewSpecBadData;
  MemoryStream parts(bytes.data() + ViewSpec::kBlockSize, bytes.size() - ViewSpec::kBlockSize);
  return spec.Read(bytes.data(), parts);
}

// Fills both lists and two rules, so that each variable part is present. The offsets in the tests
// count on these exact texts: another field list would move the sort list, the rules and the blob.
ViewSpec Full() {
  ViewSpec spec;
  spec.SetSpecId("ORDVIEW");
  spec.SetTableId("ORDERS");
  spec.SetFieldList("ORDERNO,CUST.NAME");
  spec.SetSortList("QTY-");
  spec.Filter() =
      MakeFilter({{"QTY", kFilterGt, "2", kConnectAnd}, {"CUST.NAME", kFilterContains, "ad"}}, "ORDERS");
  return spec;
}

TEST(ViewSpecTest, TheBlockAndTheVariablePartByteForByte) {
  const Bytes bytes = Stored(Full());
  // Block: ids, references, the filter record.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "ORDVIEW");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 9)), "ORDERS");
  EXPECT_NE(DecodeFixed32(bytes.data() + 18), 0u);
  EXPECT_NE(DecodeFixed32(bytes.data() + 22), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 26)), "ORDERS");
  EXPECT_EQ(DecodeSigned16(bytes.data() + 35), 2);
  EXPECT_NE(DecodeFixed32(bytes.data() + 37), 0u);
  EXPECT_EQ(DecodeSigned16(bytes.data() + 41), 5);  // "2\0ad\0"
  EXPECT_NE(DecodeFixed32(bytes.data() + 43), 0u);
  // Variable part: field list, sort list, two rules, the blob.
  const uint8_t* part = bytes.data() + ViewSpec::kBlockSize;
  // A text is stored as a two-byte length, then its characters with the terminator: 17 characters
  // and a NUL give 18, so the sort list starts 2 + 18 = 20 bytes on.
  EXPECT_EQ(DecodeSigned16(part), 18);
  EXPECT_EQ(std::memcmp(part + 2, "ORDERNO,CUST.NAME", 18), 0);
  part += 20;
  EXPECT_EQ(DecodeSigned16(part), 5);
  EXPECT_EQ(std::memcmp(part + 2, "QTY-", 5), 0);
  part += 7;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(part)), "QTY");
  EXPECT_EQ(DecodeSigned16(part + 65), kFilterGt);
  EXPECT_EQ(DecodeSigned16(part + 67), kConnectAnd);
  EXPECT_EQ(DecodeFixed16(part + 69), kRuleTextValue);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(part + 75)), "CUST.NAME");
  // Each rule takes 75 bytes, with the value's place in the blob at 71. The first value, "2" with
  // its NUL, fills bytes 0 and 1, so the second starts at 2.
  EXPECT_EQ(DecodeSigned16(part + 75 + 71), 2);
  part += 150;
  EXPECT_EQ(DecodeSigned16(part), 5);
  EXPECT_EQ(std::memcmp(part + 2, "2\0ad\0", 5), 0);
  EXPECT_EQ(bytes.size(), static_cast<size_t>(ViewSpec::kBlockSize + 20 + 7 + 150 + 7));
}

TEST(ViewSpecTest, ReadingAndWritingAgainGivesTheSameBytes) {
  ViewSpec empty;
  ViewSpec emptyTexts;
  emptyTexts.SetTableId("T");
  emptyTexts.SetFieldList("");
  const ViewSpec specs[] = {Full(), empty, emptyTexts};
  for (const ViewSpec& spec : specs) {
    const Bytes bytes = Stored(spec);
    ViewSpec read;
    ASSERT_EQ(Load(read, bytes), static_cast<int>(bytes.size() - ViewSpec::kBlockSize));
    EXPECT_EQ(Stored(read), bytes);
  }
  // Absent parts have zero references and zero lengths; a present empty
  // text stays present.
  const Bytes none = Stored(empty);
  EXPECT_EQ(DecodeFixed32(none.data() + 18), 0u);
  EXPECT_EQ(DecodeFixed32(none.data() + 37), 0u);
  // Six bytes remain of the variable part: three zero lengths of two bytes each, for the field
  // list, the sort list and the blob.
  EXPECT_EQ(none.size(), static_cast<size_t>(ViewSpec::kBlockSize + 6));
  ViewSpec read;
  ASSERT_GE(Load(read, Stored(emptyTexts)), 0);
  EXPECT_TRUE(read.HasFieldList());
  EXPECT_FALSE(read.HasSortList());
}

TEST(ViewSpecTest, ADataViewRoundTripsThroughItsSpec) {
  ViewSpec spec = Full();
  DataView view(&spec, nullptr);
  ViewSpec written;
  view.WriteSpec(written);
  EXPECT_EQ(Stored(written), Stored(spec));
  // Without texts the view spec has no parts.
  DataView bare(nullptr);
  bare.Reset(kDataViewPlain, "ORDERS", "", "");
  // The target still holds the lists of the first half, so WriteSpec has to clear them, not merely
  // leave them out.
  bare.WriteSpec(written);
  EXPECT_FALSE(written.HasFieldList());
  EXPECT_FALSE(written.HasSortList());
  EXPECT_EQ(written.TableId(), "ORDERS");
}

// Each cut, from no variable part at all up to one byte short, must fail, and the target keeps
// what it held: Read may change nothing until the whole input is accepted.
TEST(ViewSpecTest, ACutVariablePartIsRefusedAndChangesNothing) {
  const Bytes bytes = Stored(Full());
  for (size_t size = ViewSpec::kBlockSize; size < bytes.size(); ++size) {
    ViewSpec read;
    read.SetTableId("KEPT");
    EXPECT_EQ(Load(read, Bytes(bytes.begin(), bytes.begin() + size)), kViewSpecBadData) << size;
    EXPECT_EQ(read.TableId(), "KEPT");
    EXPECT_FALSE(read.HasFieldList());
    EXPECT_EQ(read.Filter().RuleCount(), 0);
  }
}

TEST(ViewSpecTest, FlippedBytesAreRefused) {
  const Bytes good = Stored(Full());
  const size_t parts = ViewSpec::kBlockSize;
  const size_t rules = parts + 20 + 7;
  struct Damage {
    const char* what;
    size_t offset;
    uint16_t word;
  };
  // Each case overwrites one 16-bit word of good bytes. Three rules would need 225 bytes where 157
  // are left; a value starting at 4 has one byte of the five-byte blob, while "2" and its NUL need
  // two.
  const Damage cases[] = {
      {"negative rule count", 35, 0xFFFF},
      {"more rules than stored", 35, 3},
      {"negative blob length", 41, 0xFFFF},
      {"blob length unlike the stored one", 41, 4},
      {"negative field list length", parts, 0x8000},
      {"field list running past the end", parts, 0x7000},
      {"rule value outside the blob", rules + 71, 4},
      {"negative rule value length", rules + 73, 0xFFFF},
  };
  for (const Damage& d : cases) {
    Bytes bad = good;
    EncodeFixed16(bad.data() + d.offset, d.word);
    ViewSpec read;
    EXPECT_EQ(Load(read, bad), kViewSpecBadData) << d.what;
    EXPECT_EQ(read.TableId(), "") << d.what;
  }
  Bytes unterminated = good;
  // Nine X leave the table id's nine bytes without a terminator; further down, 65 of them do the
  // same to the first rule's field name.
  std::memset(unterminated.data() + 9, 'X', 9);
  ViewSpec read;
  EXPECT_EQ(Load(read, unterminated), kViewSpecBadData);
  Bytes unnamed = good;
  std::memset(unnamed.data() + rules, 'X', 65);
  EXPECT_EQ(Load(read, unnamed), kViewSpecBadData);
}

TEST(ViewSpecTest, IdsKeepEightCharacters) {
  ViewSpec spec;
  spec.SetSpecId("ABCDEFGHIJ");
  spec.SetTableId(nullptr);
  EXPECT_EQ(spec.SpecId(), "ABCDEFGH");
  EXPECT_EQ(spec.TableId(), "");
  ViewSpec copy = spec;
  copy.SetSortList("X");
  EXPECT_FALSE(spec.HasSortList());
}

}  // namespace
