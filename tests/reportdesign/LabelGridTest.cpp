// The label sheet of the Select First Label window: numbers by print
// direction and the key moves with their wrapping.
#include <gtest/gtest.h>

#include <string>

#include "reportdesign/styles/LabelGrid.h"

namespace {

TEST(LabelGridTest, NumbersFollowThePrintDirection) {
  LabelGrid rows(3, 10, kLabelByRows);
  LabelGrid columns(3, 10, kLabelByColumns);
  // Label number 5 (index 4).
  EXPECT_EQ(rows.RowOf(4), 1);
  EXPECT_EQ(rows.ColumnOf(4), 1);
  EXPECT_EQ(columns.RowOf(4), 4);
  EXPECT_EQ(columns.ColumnOf(4), 0);
  EXPECT_EQ(rows.Index(2, 1), 7);
  EXPECT_EQ(columns.Index(2, 1), 12);
  for (int index = 0; index < 30; ++index) {
    EXPECT_EQ(rows.Index(rows.RowOf(index), rows.ColumnOf(index)), index);
    EXPECT_EQ(columns.Index(columns.RowOf(index), columns.ColumnOf(index)), index);
  }
  rows.ToggleDirection();
  EXPECT_EQ(rows.Direction(), kLabelByColumns);
  EXPECT_EQ(LabelGrid(0, -2, 7).Count(), 1);
}

// Keys: H Home, E End, L Left, R Right, U Up, D Down.
void Press(LabelGrid& grid, const std::string& keys) {
  for (char key : keys) {
    switch (key) {
      case 'H':
        grid.Home();
        break;
      case 'E':
        grid.End();
        break;
      case 'L':
        grid.Left();
        break;
      case 'R':
        grid.Right();
        break;
      case 'U':
        grid.Up();
        break;
      case 'D':
        grid.Down();
        break;
    }
  }
}

TEST(LabelGridTest, KeysMoveAndWrap) {
  struct Case {
    int direction;
    int start;
    const char* keys;
    int row;
    int column;
  };
  const Case cases[] = {
      // By rows, Right runs on into the next row, and from the last label
      // to the first of the sheet; Left runs back.
      {kLabelByRows, 2, "R", 1, 0},
      {kLabelByRows, 29, "R", 0, 0},
      {kLabelByRows, 3, "L", 0, 2},
      {kLabelByRows, 0, "L", 9, 2},
      // Across the direction: Down and Up stay in their column.
      {kLabelByRows, 28, "D", 0, 1},
      {kLabelByRows, 1, "U", 9, 1},
      // By columns Down runs on into the next column, Right stays in its row.
      {kLabelByColumns, 9, "D", 0, 1},
      {kLabelByColumns, 29, "D", 0, 0},
      {kLabelByColumns, 10, "U", 9, 0},
      {kLabelByColumns, 25, "R", 5, 0},
      {kLabelByColumns, 5, "L", 5, 2},
      // Home and End: the row's end first, then the sheet's.
      {kLabelByRows, 16, "H", 5, 0},
      {kLabelByRows, 16, "HH", 0, 0},
      {kLabelByRows, 16, "E", 5, 2},
      {kLabelByRows, 16, "EE", 9, 2},
      {kLabelByColumns, 16, "HH", 0, 0},
      // Four steps right from the first label: the fifth.
      {kLabelByRows, 0, "RRRR", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.direction) + " " + std::to_string(c.start) + " " + c.keys);
    LabelGrid grid(3, 10, c.direction);
    grid.SetCurrent(c.start);
    Press(grid, c.keys);
    EXPECT_EQ(grid.Row(), c.row);
    EXPECT_EQ(grid.Column(), c.column);
  }
  LabelGrid grid(3, 10, kLabelByRows);
  grid.SetCurrent(30);
  EXPECT_EQ(grid.Current(), 0) << "outside the sheet";
}

TEST(LabelGridTest, PinFeedLabelsDown) {
  const int cases[][2] = {{1000, 10}, {500, 21}, {250, 30}, {5500, 1},
                          {12000, 1}, {0, 1},    {-5, 1},   {1100, 9}};
  for (const auto& c : cases) EXPECT_EQ(PinFeedLabelsDown(c[0]), c[1]) << c[0];
}

}  // namespace
