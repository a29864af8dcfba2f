// The kind filter and the rows of the Open and Delete dialog of stored
// designs.
#include "shell/FormsListRows.h"

#include <gtest/gtest.h>

#include "base/Coding.h"

namespace {

// An unchecked kind keeps its rule but compares with 999 instead of its own number, so the filter
// has three rules and six value bytes whatever is checked.
TEST(FormsListRowsTest, TheFilterKeepsTheCheckedKinds) {
  struct Case {
    bool forms, lists, desktops;
    int16_t values[3];
  } cases[] = {
      {true, true, true, {1, 3, 4}},          {false, true, false, {999, 3, 999}},
      {true, false, false, {1, 999, 999}},    {false, false, true, {999, 999, 4}},
      {false, false, false, {999, 999, 999}},
  };
  for (const Case& c : cases) {
    FilterDef filter = FormsTypeFilter(c.forms, c.lists, c.desktops);
    ASSERT_EQ(3u, filter.rules.size());
    ASSERT_EQ(6u, filter.blob.size());
    for (int i = 0; i < 3; ++i) {
      const FilterRule& rule = filter.rules[static_cast<size_t>(i)];
      EXPECT_EQ("FORMTYPE", rule.FieldName());
      EXPECT_EQ(kFilterEq, rule.op);
      EXPECT_EQ(0, rule.flags);
      EXPECT_EQ(2 * i, rule.valueOffset);
      EXPECT_EQ(2, rule.valueLength);
      // Or links the rules because one FORMTYPE value can equal just one of the kinds; the last
      // rule has nothing after it to join.
      EXPECT_EQ(i < 2 ? kConnectOr : kConnectNone, rule.connector);
      EXPECT_EQ(c.values[i], static_cast<int16_t>(DecodeFixed16(&filter.blob[static_cast<size_t>(2 * i)])));
    }
  }
}

TEST(FormsListRowsTest, ARowNamesTheDescriptionAndTheKind) {
  EXPECT_EQ("\tCustomers\tForm\t", FormsRowText("Customers", 1));
  EXPECT_EQ("\tProducts\tList\t", FormsRowText("Products", 3));
  EXPECT_EQ("\tMorning\tDesktop\t", FormsRowText("Morning", 4));
  // A kind without a name leaves its column empty but keeps both tabs.
  EXPECT_EQ("\tOdd\t\t", FormsRowText("Odd", 2));
  // A 40-character description is cut to 33, and the kind still follows it.
  EXPECT_EQ("\t" + std::string(33, 'x') + "\tForm\t", FormsRowText(std::string(40, 'x'), 1));
}

}  // namespace
