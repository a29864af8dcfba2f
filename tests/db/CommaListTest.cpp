/*
 * Tests looking up a name in a comma-separated list, both as a plain yes or no and with the start
 * and length of the item found. Matching is by whole item and exact case.
 */
#include "db/views/CommaList.h"

#include <gtest/gtest.h>

namespace {

struct LocateCase {
  const char* name;
  const char* list;
  int found;
  int start;
  int length;
};

TEST(CommaListTest, LocateGivesTheItemAndItsComma) {
  // Start counts from 0 and length includes the following comma: in "A,B,C", B gives 2 and 2,
  // covering "B,". In "A,,B" the empty item still takes its comma, so B starts at 3.
  const LocateCase cases[] = {
      {"A", "A,B,C", 1, 0, 2},
      {"B", "A,B,C", 1, 2, 2},
      // The last item covers the rest of the list.
      {"C", "A,B,C", 1, 4, 1},
      {"A", "A", 1, 0, 1},
      // Whole items only, compared exactly.
      {"AB", "A,ABC,AB", 1, 6, 2},
      {"a", "A,B", 0, -1, -1},
      {"A", "A-,B", 0, -1, -1},
      {"A-", "A-,B", 1, 0, 3},
      {"B", "A,,B", 1, 3, 1},
      {"X", "A,B", 0, -1, -1},
  };
  for (const LocateCase& c : cases) {
    int start = -1;
    int length = -1;
    EXPECT_EQ(LocateInCommaList(c.name, c.list, &start, &length), c.found) << c.name << " in " << c.list;
    EXPECT_EQ(start, c.start) << c.name << " in " << c.list;
    EXPECT_EQ(length, c.length) << c.name << " in " << c.list;
  }
}

TEST(CommaListTest, FindAnswersZeroForAnEmptyList) {
  EXPECT_EQ(FindInCommaList("", ""), 0);
  EXPECT_EQ(FindInCommaList("A", ""), 0);
  EXPECT_EQ(FindInCommaList("B", "A,B"), 1);
  EXPECT_EQ(FindInCommaList("C", "A,B"), 0);
}

TEST(CommaListTest, CaseRuleOfTheStringClassDoesNotMatter) {
  // The setting is shared by all strings, so the previous value is put back for later tests.
  const bool previous = string::SetCaseSensitive(false);
  EXPECT_EQ(FindInCommaList("name", "NAME"), 0);
  string::SetCaseSensitive(previous);
}

}  // namespace
