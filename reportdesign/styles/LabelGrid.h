// The labels of one sheet as the label window numbers them and walks them.
// Labels are numbered in the print direction: by rows the index of (row,
// column) is column + row x across, by columns row + column x down; the
// window shows index + 1. The arrow keys move by one label and wrap: along
// the print direction they run on into the next or previous row (by rows)
// or column (by columns), across it they stay in their row or column.
// No window here: TvLabelWin draws and takes the input.
#pragma once

constexpr int kLabelByColumns = 1;
constexpr int kLabelByRows = 2;

class LabelGrid {
 public:
  // At least one label across and down; a direction other than by columns
  // prints by rows.
  LabelGrid(int across, int down, int direction);

  int Across() const { return across_; }
  int Down() const { return down_; }
  int Count() const { return across_ * down_; }
  int Direction() const { return direction_; }
  void SetDirection(int direction);
  void ToggleDirection();

  int Index(int row, int column) const;
  int RowOf(int index) const;
  int ColumnOf(int index) const;

  int Current() const { return current_; }
  // Outside the sheet goes to its first label.
  void SetCurrent(int index);
  int Row() const { return RowOf(current_); }
  int Column() const { return ColumnOf(current_); }

  // Home: the first column, and the first row when already there. End: the
  // last column, and the last row when already there.
  void Home();
  void End();
  void Left();
  void Right();
  void Up();
  void Down();

 private:
  void MoveTo(int row, int column) { current_ = Index(row, column); }

  int across_;
  int down_;
  int direction_;
  int current_ = 0;
};

// Labels down on a pin-feed form with that vertical pitch: the largest
// n <= 30 with n x pitch below 11000, at least 1 (1 for a pitch of 0 or
// less).
int PinFeedLabelsDown(int verticalPitch);
