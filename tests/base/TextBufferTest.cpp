/*
 * Checks that a text buffer keeps its table of line starts right while text is inserted and
 * deleted at the cursor. Lines end with a carriage return, and LineTail gives the offset of that
 * character or of the end of the text.
 */
#include "base/TextBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(TextBuffer, KeepsLineStartsAcrossInsertsAndDeletes) {
  TextBuffer t(80, 20);
  EXPECT_EQ(1, t.NumLines());
  t.Insert("AB\rCD", 5);
  ASSERT_EQ(2, t.NumLines());
  EXPECT_EQ(0, t.LineHead(0));
  EXPECT_EQ(3, t.LineHead(1));
  EXPECT_EQ(2, t.LineTail(0));
  EXPECT_EQ(5, t.LineTail(1));
  EXPECT_EQ(1, t.CurLine());

  // An insert without a carriage return shifts the later line starts.
  t.SetPos(1);
  t.Insert("xy", 2);
  EXPECT_EQ(5, t.LineHead(1));
  EXPECT_STREQ("CD", t.PLine(1));
  EXPECT_EQ(0, t.CurLine());

  // Deleting the carriage return joins the lines.
  t.SetPos(4);
  // The text is "AxyB\rCD", so offset 4 is the carriage return; six characters are left on one
  // line.
  EXPECT_EQ(1, t.Delete(1));
  EXPECT_EQ(1, t.NumLines());
  EXPECT_EQ(6, t.LineTail(0));
}

TEST(TextBuffer, LineAtTheCursorKeepsItsStart) {
  TextBuffer t(80, 20);
  t.Insert("AB\rCD", 5);
  t.SetPos(3);  // the start of line 1
  t.Insert("x", 1);
  // Text inserted right at a line start belongs to that line, so its start stays at 3. Only a
  // change before it, as in the last delete, moves it.
  EXPECT_EQ(3, t.LineHead(1));
  EXPECT_STREQ("xCD", t.PLine(1));
  t.SetPos(3);
  t.Delete(1);
  EXPECT_EQ(3, t.LineHead(1));
  EXPECT_STREQ("CD", t.PLine(1));
  t.SetPos(0);
  t.Delete(1);
  EXPECT_EQ(2, t.LineHead(1));
}

TEST(TextBuffer, LineQueriesOutOfRange) {
  TextBuffer t(10, 5);
  t.Insert("A\rB", 3);
  for (int line : {-1, 2, 100}) {
    EXPECT_EQ(0, t.LineHead(line));
    EXPECT_EQ(0, t.LineTail(line));
    EXPECT_EQ(nullptr, t.PLine(line));
  }
}

TEST(TextBuffer, GrowthKeepsTheLineTable) {
  TextBuffer t(4, 2);
  t.Insert("A\rB", 3);
  std::string many;
  for (int i = 0; i < 30; ++i) many += "\rL";
  t.Insert(string(many.c_str()));
  // The 30 returns add to the two lines already there, far beyond the small sizes the buffer was
  // built with.
  ASSERT_EQ(32, t.NumLines());
  EXPECT_STREQ("L", t.PLine(31));
  EXPECT_EQ(2, t.LineHead(1));
}

TEST(TextBuffer, RebuildsLinesAfterRawText) {
  TextBuffer t(20, 5);
  std::memcpy(t.PData(), "one\rtwo\r", 8);
  // Copying into PData() bypasses the bookkeeping, so the tail must be set before CompLines()
  // rebuilds the table. The final return opens an empty third line at offset 8.
  t.SetTail(8);
  t.CompLines();
  ASSERT_EQ(3, t.NumLines());
  EXPECT_EQ(4, t.LineHead(1));
  EXPECT_EQ(8, t.LineHead(2));
  EXPECT_EQ(8, t.LineTail(2));
  t.Clear();
  EXPECT_EQ(1, t.NumLines());
}
