// A list's columns without a window: the column list, column widths, tab
// stops worked out from them, row widths and row texts.
#include <gtest/gtest.h>

#include "db/dictionary/DictRecords.h"
#include "forms/lists/ListColumns.h"

namespace {

// Checks the arithmetic and text rules behind a list's columns on values alone. FieldOf makes a
// field definition with just a size and a validation kind, ColumnWidth turns that into a width,
// and ComputeTabStops adds the widths up.
FieldDef FieldOf(int size, int validation) {
  FieldDef def;
  def.SetSize(size);
  def.SetValidation(validation);
  return def;
}

TEST(ListColumnsTest, ColumnListKeepsOrderMarksDescriptionsAndSkipsEmptyNames) {
  // The second entry is empty, and the last is empty once its "*" is taken off, so three of the
  // five remain.
  std::vector<ListColumnName> names = SplitColumnList("PRODNO,,CATEGORY*,PRICE,*");
  ASSERT_EQ(3u, names.size());
  EXPECT_EQ("PRODNO", names[0].name);
  EXPECT_FALSE(names[0].description);
  EXPECT_EQ("CATEGORY", names[1].name);
  EXPECT_TRUE(names[1].description);
  EXPECT_EQ("PRICE", names[2].name);
  EXPECT_FALSE(names[2].description);
  EXPECT_TRUE(SplitColumnList("").empty());
}

// The widths follow 4 * size + 12. Size 2 gives 20, but with validation 2 it counts as 10 and
// gives 52.
TEST(ListColumnsTest, ColumnWidthCountsLookupFieldsAsAtLeastTenCharacters) {
  struct Case {
    int size, validation, width;
  } cases[] = {
      {10, 0, 52}, {3, 0, 24}, {2, 2, 52}, {12, 2, 60}, {2, 1, 20},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.width, ColumnWidth(FieldOf(c.size, c.validation))) << c.size << "/" << c.validation;
}

TEST(ListColumnsTest, TabStopsStartAtTwoAndFollowEachColumnsWidth) {
  std::vector<ListTabStop> stops = ComputeTabStops({ColumnWidth(FieldOf(10, 0)), ColumnWidth(FieldOf(3, 0))});
  ASSERT_EQ(3u, stops.size());
  EXPECT_EQ(2, stops[0].position);
  EXPECT_EQ(54, stops[1].position);
  // 2 + 52 = 54 and 54 + 24 = 78: there is one stop more than there are columns.
  EXPECT_EQ(78, stops[2].position);
  for (const ListTabStop& stop : stops) EXPECT_EQ(0, stop.alignment);
  ASSERT_EQ(1u, ComputeTabStops({}).size());
}

TEST(ListColumnsTest, RowTextShowsEmptyValuesAsOneBlank) {
  EXPECT_EQ("\t \tWidgets\t", RowTextOf({"", "Widgets"}));
  EXPECT_EQ("\t", RowTextOf({}));
  EXPECT_EQ(10 + 3 + 2 + 11, RowWidthOf({10, 3}));
}

}  // namespace
