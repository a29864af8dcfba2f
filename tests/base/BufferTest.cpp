/*
 * Exercises a growable text buffer through its cursor (GetPos), its end of text (GetTail) and its
 * storage size. The tests insert, delete and move, then compare the text, the cursor and the
 * returned counts. A size includes one byte for the terminating null, which explains many of the
 * limits used here.
 */
#include "base/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Text(Buffer& b) { return std::string(b.PData(), b.GetTail()); }

// A buffer's size is not public; it shows in whether a raw tail fits.
int SizeOf(Buffer& b) {
  // A tail fits while it is below the size, so the first refused value is the size itself. With 79
  // characters in 80 bytes the probe starts at 80 and is refused at once.
  int size = b.GetTail() + 1;
  unsigned short pos = b.GetPos();
  unsigned short tail = b.GetTail();
  while (b.SetTail(static_cast<unsigned short>(size))) ++size;
  b.SetTail(tail);
  b.SetPos(pos);
  return size;
}

}  // namespace

// 79 characters and the null fill 80 bytes. One more character grows the buffer by the delta, to
// 100; fifty more exceed the delta and grow it to 80 + 50 = 130.
TEST(Buffer, GrowsByTheLargerOfDeltaAndTheInsert) {
  Buffer b(80, 20);
  ASSERT_TRUE(b.IsValid());
  std::string text79(79, 'a');
  ASSERT_EQ(1, b.Insert(text79.c_str(), 79));
  EXPECT_EQ(80, SizeOf(b));
  ASSERT_EQ(1, b.Insert('b'));
  EXPECT_EQ(100, SizeOf(b));
  EXPECT_EQ(text79 + "b", Text(b));

  Buffer full(80, 20);
  full.Insert(text79.c_str(), 79);
  std::string text50(50, 'c');
  ASSERT_EQ(1, full.Insert(text50.c_str(), 50));
  EXPECT_EQ(130, SizeOf(full));
  EXPECT_EQ(129, full.GetTail());
  EXPECT_EQ('\0', *full.PAt(129));
}

TEST(Buffer, RefusesToGrowPast65530Bytes) {
  Buffer b(65500, 100);
  std::string text(65499, 'x');
  ASSERT_EQ(1, b.Insert(text.c_str(), static_cast<unsigned short>(text.size())));
  b.SetPos(10);
  // Growing by the delta would give 65600 bytes. The insert is refused whole, with text and cursor
  // unchanged.
  EXPECT_EQ(0, b.Insert('y'));
  EXPECT_EQ(text, Text(b));
  EXPECT_EQ(10, b.GetPos());
}

TEST(Buffer, InsertsAtTheCursor) {
  Buffer b(4, 4);
  b.Insert("ad", 2);
  b.SetPos(1);
  b.Insert("bc", 2);
  EXPECT_EQ("abcd", Text(b));
  EXPECT_EQ(3, b.GetPos());
  EXPECT_EQ('d', *b.PPos());
}

TEST(Buffer, DeleteTakesAtMostWhatFollowsTheCursor) {
  Buffer b(20, 5);
  b.Insert("abcdefg", 7);
  b.SetPos(5);
  // Two of the seven characters follow position 5, so a request for five removes and reports two.
  EXPECT_EQ(2, b.Delete(5));
  EXPECT_EQ("abcde", Text(b));
  EXPECT_EQ(5, b.GetPos());
  EXPECT_EQ(0, b.Delete(1));
  b.SetPos(1);
  EXPECT_EQ(2, b.Delete(2));
  EXPECT_EQ("ade", Text(b));
}

TEST(Buffer, CursorStaysInsideTheText) {
  Buffer b(20, 5);
  b.Insert("abc", 3);
  EXPECT_EQ(3, b.SetPos(4));  // out of range: kept
  EXPECT_EQ(0, b.Next());
  EXPECT_EQ(1, b.SetPos(1));
  EXPECT_EQ(1, b.Prev());
  EXPECT_EQ(0, b.Prev());
  EXPECT_EQ(0, b.GetHead());
  // PAt is bounded by the 20 bytes of storage, not by the three characters of text.
  EXPECT_EQ(nullptr, b.PAt(20));
  EXPECT_NE(nullptr, b.PAt(19));
}

TEST(Buffer, SetTailTakesRawTextThatFits) {
  Buffer b(10, 5);
  std::memcpy(b.PData(), "raw", 3);
  EXPECT_EQ(1, b.SetTail(3));
  EXPECT_EQ("raw", Text(b));
  // Ten characters would leave no byte for the null, and the refusal keeps the old tail.
  EXPECT_EQ(0, b.SetTail(10));
  EXPECT_EQ(3, b.GetTail());
}

// Cutting the text below the cursor left the cursor behind the end, and the
// next Delete counted the bytes between them as text to delete.
TEST(Buffer, SetTailBringsTheCursorBack) {
  Buffer b(20, 5);
  b.Insert("abcdef", 6);
  ASSERT_EQ(1, b.SetTail(2));
  EXPECT_EQ(2, b.GetPos());
  EXPECT_EQ(0, b.Delete(5));
  EXPECT_EQ(1, b.Insert('z'));
  EXPECT_EQ("abz", Text(b));
}

TEST(Buffer, ClearEmptiesTheText) {
  Buffer b(10, 5);
  b.Insert("abc", 3);
  b.Clear();
  EXPECT_EQ(0, b.GetTail());
  EXPECT_EQ(0, b.GetPos());
  EXPECT_STREQ("", b.PData());
}
