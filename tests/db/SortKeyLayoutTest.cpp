// The sort file's key: which sort items become key fields, where they lie,
// and the exact create buffer of the key-only file.
#include "db/sorting/SortKeyLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "db/dictionary/BuiltinData.h"
#include "base/Coding.h"
#include "tests/db/FakeSortView.h"

namespace {

// The place of an entry in this list is the fieldIndex the tests expect, so NAME is 0, AGE 1,
// SALARY 2 and ID 6. The last number is the stored length, from which the key offsets below are
// summed; a new field in the middle shifts both.
FakeSortView People() {
  return FakeSortView({{"NAME", kFieldCharacter, 21},
                       {"AGE", kFieldShort, 2},
                       {"SALARY", kFieldNumeric, 8},
                       {"BORN", kFieldDate, 4},
                       {"NOTES", kFieldText, 6},
                       {"PHOTO", kFieldImage, 6},
                       {"ID", kFieldLong, 4}});
}

TEST(SortKeyLayoutTest, ItemsBecomeKeyFieldsInOrder) {
  FakeSortView view = People();
  SortKeyLayout layout;
  // Seven items give four fields. The empty item, the unknown name and the Text field drop out
  // without an error and leave no gap: the lengths 2, 21, 8 and 4 put the fields at 0, 2, 23 and
  // 31, and the key ends at 35.
  layout.Build("age-,Name,,nobody,NOTES,salary-x,id", view);
  const std::vector<SortField>& fields = layout.Fields();
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[0].fieldIndex, 1);
  EXPECT_TRUE(fields[0].descending);
  EXPECT_EQ(fields[0].offset, 0);
  EXPECT_EQ(fields[0].length, 2);
  EXPECT_EQ(fields[1].fieldIndex, 0) << "names compare ignoring case";
  EXPECT_FALSE(fields[1].descending);
  EXPECT_EQ(fields[1].offset, 2);
  EXPECT_EQ(fields[1].length, 21);
  EXPECT_EQ(fields[2].fieldIndex, 2) << "the item is cut at its first '-'";
  EXPECT_TRUE(fields[2].descending);
  EXPECT_EQ(fields[3].fieldIndex, 6);
  EXPECT_EQ(fields[3].offset, 31);
  EXPECT_EQ(layout.KeyLength(), 35);
  // The record is the key plus the 4-byte position of the source record, 35 + 4.
  EXPECT_EQ(layout.RecordLength(), 39);
  EXPECT_TRUE(layout.HasCharacter());
}

// A Text or Image field stores a 6-byte reference: sorting on it would
// order the records by where their texts happen to lie.
TEST(SortKeyLayoutTest, TextImageAndBinaryItemsAreSkipped) {
  FakeSortView view = People();
  SortKeyLayout layout;
  layout.Build("NOTES,PHOTO", view);
  EXPECT_TRUE(layout.Fields().empty());
  EXPECT_EQ(layout.RecordLength(), 4) << "the key is the position alone";
  EXPECT_FALSE(layout.HasCharacter());
}

TEST(SortKeyLayoutTest, AKeyLongerThanTheBufferIsCutAtAWholeItem) {
  FakeSortView view({{"A", kFieldCharacter, 200}, {"B", kFieldCharacter, 60}, {"C", kFieldShort, 2}});
  SortKeyLayout layout;
  // With the position, A and B would take 200 + 60 + 4 = 264 bytes. Build stops at B instead of
  // passing over it: C would still fit, as the next order shows, yet it is left out too.
  layout.Build("A,B,C", view);
  ASSERT_EQ(layout.Fields().size(), 1u);
  EXPECT_EQ(layout.KeyLength(), 200);
  // Building again on the same object starts from nothing; A and C take 200 + 2 + 4 = 206 bytes
  // and B is cut.
  layout.Build("A,C,B", view);
  ASSERT_EQ(layout.Fields().size(), 2u);
  EXPECT_LE(layout.RecordLength(), SortKeyLayout::kMaxKey);
}

TEST(SortKeyLayoutTest, CreateBufferBytes) {
  FakeSortView view = People();
  SortKeyLayout layout;
  layout.Build("NAME,AGE-", view);
  std::vector<uint8_t> buffer = layout.CreateBuffer(kUpperCollation);
  // The buffer holds a 16-byte file part, three 16-byte segments (two fields and the position) and
  // the 265-byte collating sequence: 64 + 265 = 329.
  ASSERT_EQ(buffer.size(), 16u * 2 + 297);
  EXPECT_EQ(DecodeFixed16(&buffer[0]), 27);  // 21 + 2 + 4
  EXPECT_EQ(DecodeFixed16(&buffer[2]), 1024);
  EXPECT_EQ(DecodeFixed16(&buffer[4]), 1);
  EXPECT_EQ(DecodeFixed16(&buffer[10]), 0x10);
  const uint8_t* name = &buffer[16];
  // Segment positions count from 1, unlike SortField::offset, so the three segments start at 1, 22
  // and 24.
  EXPECT_EQ(DecodeFixed16(name), 1);
  EXPECT_EQ(DecodeFixed16(name + 2), 21);
  // Each segment but the last carries 0x10, which joins it to the next one. 0x20 appears just on
  // the Character field and 0x40 on the descending one.
  EXPECT_EQ(DecodeFixed16(name + 4), 0x100 + 0x10 + 0x20);
  EXPECT_EQ(name[10], 0);
  const uint8_t* age = &buffer[32];
  EXPECT_EQ(DecodeFixed16(age), 22);
  EXPECT_EQ(DecodeFixed16(age + 2), 2);
  EXPECT_EQ(DecodeFixed16(age + 4), 0x100 + 0x10 + 0x40);
  EXPECT_EQ(age[10], 1);
  const uint8_t* position = &buffer[48];
  EXPECT_EQ(DecodeFixed16(position), 24);
  EXPECT_EQ(DecodeFixed16(position + 2), 4);
  EXPECT_EQ(DecodeFixed16(position + 4), 0x100);
  EXPECT_EQ(position[10], 14);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 64, buffer.begin() + 64 + 265),
            std::vector<uint8_t>(kUpperCollation, kUpperCollation + 265));

  // Four segments now end at 16 + 4 * 16 = 80, where the sequence would start if a Character field
  // needed it.
  layout.Build("AGE,SALARY,BORN", view);
  buffer = layout.CreateBuffer(kUpperCollation);
  EXPECT_EQ(buffer[16 + 10], 1);
  EXPECT_EQ(buffer[32 + 10], 2);
  EXPECT_EQ(buffer[48 + 10], 3);
  EXPECT_EQ(DecodeFixed16(&buffer[16 + 4]), 0x110) << "no collating sequence without Character";
  EXPECT_EQ(buffer[80], 0) << "and no sequence behind the segments";
}

TEST(SortKeyLayoutTest, FillKeyZeroesBehindTheTextAndAppendsThePosition) {
  FakeSortView view({{"NAME", kFieldCharacter, 8}});
  view.AddRecord(0x01020304, {"ab"});
  int32_t position = 0;
  ASSERT_EQ(view.Get(12, &position), 0);
  Field* name = view.GetField(0);
  // Stale bytes behind the terminator, as a buffer reused for a shorter
  // value may hold them.
  uint8_t stale[8] = {'a', 'b', 0, 'z', 'z', 'z', 'z', 0};
  name->SetBytes(stale, 8);
  SortKeyLayout layout;
  layout.Build("NAME", view);
  // The filler 0xEE shows that FillKey writes all 12 bytes itself. Without the zeroing, equal
  // texts with different stale bytes would get different keys and sort apart.
  std::vector<uint8_t> record(12, 0xEE);
  layout.FillKey(record.data(), {name}, position);
  EXPECT_EQ(record, (std::vector<uint8_t>{'a', 'b', 0, 0, 0, 0, 0, 0, 4, 3, 2, 1}));
  EXPECT_EQ(layout.SourcePosition(record.data()), 0x01020304);
}

}  // namespace
