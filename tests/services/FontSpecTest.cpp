/*
 * Checks the defaults, the comparison, the readable description and the 40-byte stored form of a
 * FontSpec. The stored form is tested in both directions, from fields to bytes and back, so that
 * Encode and Decode stay in step. It holds 32 bytes of face name, then points, flags and colour,
 * each with its low byte first.
 */
#include "services/fonts/FontSpec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(FontSpecTest, DefaultIsEightPointMsSansSerif) {
  FontSpec spec;
  EXPECT_EQ(spec.face, "MS Sans Serif");
  EXPECT_EQ(spec.points, 8);
  EXPECT_EQ(spec.flags, 0);
  EXPECT_EQ(spec.color, 0u);
  spec.face = "Arial";
  spec.points = 12;
  spec.Reset();
  EXPECT_TRUE(spec.IsEqual(FontSpec()));
}

TEST(FontSpecTest, StoredFormIsFortyBytesInItsFixedLayout) {
  FontSpec spec;
  spec.face = "Arial";
  spec.points = -10;
  spec.flags = kFontBold | kFontColorSet;
  spec.color = 0x00804020;
  uint8_t bytes[FontSpec::kStoredSize];
  // The filler shows up any byte Encode leaves unwritten, such as the padding after a short face
  // name.
  std::memset(bytes, 0xEE, sizeof bytes);
  spec.Encode(bytes);
  uint8_t expected[FontSpec::kStoredSize] = {'A', 'r', 'i', 'a', 'l'};
  // As a 16-bit number -10 is 0xFFF6, stored F6 FF. The two flags make 0x1001, stored 01 10, and
  // the colour follows as 20 40 80 00.
  expected[32] = 0xF6;
  expected[33] = 0xFF;
  expected[34] = 0x01;
  expected[35] = 0x10;
  expected[36] = 0x20;
  expected[37] = 0x40;
  expected[38] = 0x80;
  expected[39] = 0x00;
  EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));

  FontSpec read;
  ASSERT_TRUE(read.Decode(bytes, sizeof bytes));
  EXPECT_TRUE(read.IsEqual(spec));
}

TEST(FontSpecTest, DecodeRefusesAShortBlockAndKeepsAnUnterminatedFace) {
  uint8_t bytes[FontSpec::kStoredSize];
  std::memset(bytes, 'F', 32);
  std::memset(bytes + 32, 0, 8);
  FontSpec spec;
  // One byte too few is refused, and the spec keeps its earlier values.
  EXPECT_FALSE(spec.Decode(bytes, 39));
  EXPECT_TRUE(spec.IsEqual(FontSpec()));
  ASSERT_TRUE(spec.Decode(bytes, sizeof bytes));
  EXPECT_EQ(spec.face, std::string(32, 'F'));
  uint8_t again[FontSpec::kStoredSize];
  spec.Encode(again);
  EXPECT_EQ(0, std::memcmp(again, bytes, sizeof bytes));
}

TEST(FontSpecTest, EqualityComparesFaceWithCaseAndEveryField) {
  FontSpec a, b;
  b.face = "ms sans serif";
  EXPECT_FALSE(a.IsEqual(b));
  b.Assign(a);
  EXPECT_TRUE(a.IsEqual(b));
  b.color = 1;
  EXPECT_FALSE(a.IsEqual(b));
  b.Assign(a);
  b.flags = kFontItalic;
  EXPECT_FALSE(a.IsEqual(b));
}

TEST(FontSpecTest, DescribeNamesSizeFaceAndStyle) {
  FontSpec spec;
  spec.face = "Arial";
  spec.points = 10;
  spec.flags = kFontBold;
  // The space before the italic part stays when that part is empty, so bold alone ends in one
  // space and a plain font in two.
  EXPECT_STREQ(spec.Describe(), "10 pt Arial Bold ");
  spec.flags = kFontBold | kFontItalic;
  const char* first = spec.Describe();
  EXPECT_STREQ(first, "10 pt Arial Bold Italic");
  FontSpec other;
  EXPECT_STREQ(other.Describe(), "8 pt MS Sans Serif  ");
  // The text lives in one buffer shared by all specs: describing another font changes what the
  // earlier pointer shows, so a caller must copy a text it wants to keep.
  EXPECT_STREQ(first, "8 pt MS Sans Serif  ");
}

}  // namespace
