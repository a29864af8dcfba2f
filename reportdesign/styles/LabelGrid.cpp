/*
 * Converts between a label's index and its row and column for either print direction, and moves
 * the current label with wrapping at the sheet's edges. The constructor keeps both counts at 1 or
 * more, so the divisions here are always defined.
 */
#include "reportdesign/styles/LabelGrid.h"

#include <algorithm>

namespace {

constexpr int kPinFeedLength = 11000;
constexpr int kMostPinFeedLabels = 30;

// C++ gives a negative remainder for a negative value, hence the added count: -1 of 3 becomes 2.
int Wrap(int value, int count) { return (value % count + count) % count; }

}  // namespace

LabelGrid::LabelGrid(int across, int down, int direction)
    : across_(std::max(1, across)), down_(std::max(1, down)) {
  SetDirection(direction);
}

void LabelGrid::SetDirection(int direction) {
  direction_ = direction == kLabelByColumns ? kLabelByColumns : kLabelByRows;
}

// The current index stays, so it may now name another cell.
void LabelGrid::ToggleDirection() {
  SetDirection(direction_ == kLabelByRows ? kLabelByColumns : kLabelByRows);
}

// With 3 across and 10 down, row 2, column 1 is 7 by rows and 12 by columns.
int LabelGrid::Index(int row, int column) const {
  return direction_ == kLabelByColumns ? row + column * down_ : column + row * across_;
}

int LabelGrid::RowOf(int index) const {
  return direction_ == kLabelByColumns ? index % down_ : index / across_;
}

int LabelGrid::ColumnOf(int index) const {
  return direction_ == kLabelByColumns ? index / down_ : index % across_;
}

void LabelGrid::SetCurrent(int index) { current_ = index >= 0 && index < Count() ? index : 0; }

void LabelGrid::Home() { MoveTo(Column() == 0 ? 0 : Row(), 0); }

void LabelGrid::End() { MoveTo(Column() == across_ - 1 ? down_ - 1 : Row(), across_ - 1); }

void LabelGrid::Left() {
  if (direction_ == kLabelByRows)
    current_ = Wrap(current_ - 1, Count());
  else
    MoveTo(Row(), Wrap(Column() - 1, across_));
}

void LabelGrid::Right() {
  if (direction_ == kLabelByRows)
    current_ = Wrap(current_ + 1, Count());
  else
    MoveTo(Row(), Wrap(Column() + 1, across_));
}

void LabelGrid::Up() {
  if (direction_ == kLabelByColumns)
    current_ = Wrap(current_ - 1, Count());
  else
    MoveTo(Wrap(Row() - 1, down_), Column());
}

void LabelGrid::Down() {
  if (direction_ == kLabelByColumns)
    current_ = Wrap(current_ + 1, Count());
  else
    MoveTo(Wrap(Row() + 1, down_), Column());
}

int PinFeedLabelsDown(int verticalPitch) {
  if (verticalPitch <= 0) return 1;
  int down = 1;
  while (down < kMostPinFeedLabels && (down + 1) * verticalPitch < kPinFeedLength) ++down;
  return down;
}
