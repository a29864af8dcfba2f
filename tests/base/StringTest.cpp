/*
 * Checks a string class that owns a block sized exactly to its text. Capacity counts the
 * terminator, so it is the length plus one, except after Clear(false), which keeps the old block.
 * Null, "" and '\0' all act as empty text.
 */
#include "base/String.h"

#include <gtest/gtest.h>

TEST(String, StartsEmptyWithOneByteBlock) {
  String s;
  ASSERT_NE(nullptr, s.Text());
  EXPECT_STREQ("", s.Text());
  EXPECT_EQ(0, s.Length());
  EXPECT_EQ(1, s.Capacity());

  String none(nullptr);
  EXPECT_STREQ("", none.Text());
  EXPECT_EQ(1, none.Capacity());
}

TEST(String, AppendReallocatesToTheExactLength) {
  String s("ab");
  s.Append('x');
  EXPECT_STREQ("abx", s.Text());
  EXPECT_EQ(3, s.Length());
  // Three letters and the terminator make 4; the six letters below make 7.
  EXPECT_EQ(4, s.Capacity());
  s.Append("yz");
  String tail("!");
  s.Append(tail);
  EXPECT_STREQ("abxyz!", s.Text());
  EXPECT_EQ(7, s.Capacity());
}

TEST(String, EmptyAppendsKeepTheBlock) {
  String s("ab");
  const char* block = s.Text();
  s.Append("");
  s.Append(static_cast<const char*>(nullptr));
  s.Append('\0');
  String empty;
  s.Append(empty);
  // The same address shows that appending nothing does not reallocate.
  EXPECT_EQ(block, s.Text());
  EXPECT_STREQ("ab", s.Text());
}

TEST(String, AppendToItself) {
  String s("ab");
  // The source lies in the block being replaced, so its text must be copied before that block is
  // released.
  s.Append(s);
  EXPECT_STREQ("abab", s.Text());
  EXPECT_EQ(4, s.Length());
}

TEST(String, AssignReplacesTheText) {
  String s("longer text");
  s.Assign("ab");
  EXPECT_STREQ("ab", s.Text());
  // Assigning a shorter text shrinks the block as well.
  EXPECT_EQ(3, s.Capacity());
  s.Assign('q');
  EXPECT_STREQ("q", s.Text());
  EXPECT_EQ(1, s.Length());
  s.Assign('\0');
  EXPECT_STREQ("", s.Text());
  EXPECT_EQ(1, s.Capacity());
  s.Assign(static_cast<const char*>(nullptr));
  EXPECT_STREQ("", s.Text());
  String other("xyz");
  s.Assign(other);
  EXPECT_STREQ("xyz", s.Text());
  s.Assign(s);
  EXPECT_STREQ("xyz", s.Text());
}

TEST(String, ClearKeepsOrReleasesTheBlock) {
  String kept("abcdef");
  const char* block = kept.Text();
  kept.Clear(false);
  EXPECT_EQ(block, kept.Text());
  EXPECT_EQ(0, kept.Length());
  EXPECT_EQ(7, kept.Capacity());
  // All seven bytes are zeroed, not just the first, so none of the old text stays in the kept
  // block.
  for (int i = 0; i < kept.Capacity(); ++i) EXPECT_EQ('\0', *kept.CharAt(i)) << i;

  String released("abcdef");
  released.Clear(true);
  EXPECT_STREQ("", released.Text());
  EXPECT_EQ(1, released.Capacity());
}
