// Placing the columns of a row at its tab stops.
#include <gtest/gtest.h>

#include "controls/scrollwindow/RowColumns.h"

namespace {

// Every character is 6 pixels wide.
int Width(const char*, size_t length) { return static_cast<int>(length) * 6; }

// Tab stops of 8-pixel quarter characters.
void Stops(TabStops& tabs, std::initializer_list<int16_t> pairs) {
  // The list holds position and alignment alternately, so the count passed to Set is half its
  // length. At 8 pixels a character, one position unit is 2 pixels.
  std::vector<int16_t> list(pairs);
  tabs.Set(list.data(), static_cast<int>(list.size() / 2));
  tabs.ComputePixels(8);
}

// Each piece is anchored one pixel past its stop, shifted by the origin of 5: stop 0 gives 5 + 0 +
// 1 = 6, and stop 40 lies at 80 pixels, giving 86. start and length index into the row text, which
// therefore has to stay unchanged while the pieces are used.
TEST(RowColumnsTest, AlignmentsAtTheirStops) {
  TabStops tabs;
  Stops(tabs, {0, kTabLeft, 40, kTabRight, 80, kTabCentred, 120, kTabDecimal});
  std::string text = "Name\t12\tmid\t3.25";
  std::vector<ColumnPiece> pieces = PlaceColumns(text, tabs, 5, Width);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[0].x, 6);
  EXPECT_EQ(pieces[0].anchor, PieceAnchor::kLeft);
  EXPECT_EQ(text.substr(pieces[0].start, pieces[0].length), "Name");
  EXPECT_EQ(pieces[1].x, 5 + 80 + 1);
  EXPECT_EQ(pieces[1].anchor, PieceAnchor::kRight);
  EXPECT_EQ(pieces[2].anchor, PieceAnchor::kCentre);
  // The decimal point sits at the stop: the text ends two digits past it.
  EXPECT_EQ(pieces[3].x, 5 + 240 + 1 + 12);
  EXPECT_EQ(pieces[3].anchor, PieceAnchor::kRight);
  EXPECT_EQ(text.substr(pieces[3].start, pieces[3].length), "3.25");
}

// Without a point the whole number ends at the stop, 40 * 2 + 1 = 81. The trailing tab produces no
// empty piece.
TEST(RowColumnsTest, DecimalColumnWithoutPointEndsAtTheStop) {
  TabStops tabs;
  Stops(tabs, {40, kTabDecimal});
  std::string text = "125\t";
  std::vector<ColumnPiece> pieces = PlaceColumns(text, tabs, 0, Width);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].x, 81);
  // A point in a later column does not count for this one.
  text = "125\t7.5";
  Stops(tabs, {40, kTabDecimal, 80, kTabLeft});
  pieces = PlaceColumns(text, tabs, 0, Width);
  EXPECT_EQ(pieces[0].x, 81);
}

// The leading tab uses up no stop and the double tab moves on by one, so A takes stop 0 and C
// takes stop 40, at 80 + 1. An empty column therefore cannot be expressed by doubling a tab.
TEST(RowColumnsTest, RunsOfTabsSeparateLikeOne) {
  TabStops tabs;
  Stops(tabs, {0, kTabLeft, 40, kTabLeft, 80, kTabLeft});
  std::string text = "\tA\t\tC";
  std::vector<ColumnPiece> pieces = PlaceColumns(text, tabs, 0, Width);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(text.substr(pieces[1].start, pieces[1].length), "C");
  EXPECT_EQ(pieces[1].x, 81);
}

// A list that was never given stops places nothing, so callers get an empty result, not text at a
// default position.
TEST(RowColumnsTest, ColumnsBeyondTheLastStopAreDropped) {
  TabStops tabs;
  EXPECT_TRUE(PlaceColumns("a\tb", tabs, 0, Width).empty());
  Stops(tabs, {0, kTabLeft});
  EXPECT_EQ(PlaceColumns("a\tb\tc", tabs, 0, Width).size(), 1u);
  EXPECT_TRUE(PlaceColumns("", tabs, 0, Width).empty());
}

// Alignments outside the known values, here 7 and -1, are stored as left. Get takes a capacity in
// pairs, so 2 fills all four numbers of out, and a negative capacity copies nothing.
TEST(TabStopsTest, SetGetAndBadAlignments) {
  TabStops tabs;
  const int16_t pairs[] = {10, 1, 20, 7, 30, -1};
  tabs.Set(pairs, 3);
  int16_t out[4] = {-9, -9, -9, -9};
  EXPECT_EQ(tabs.Get(out, 2), 2);
  EXPECT_EQ(out[0], 10);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 20);
  EXPECT_EQ(out[3], kTabLeft);
  EXPECT_EQ(tabs.At(2).alignment, kTabLeft);
  EXPECT_EQ(tabs.Get(out, -3), 0);
}

TEST(TabStopsTest, PixelsRoundAsMulDiv) {
  TabStops tabs;
  const int16_t pairs[] = {3, 0, 5, 0};
  tabs.Set(pairs, 2);
  tabs.ComputePixels(7);
  EXPECT_EQ(tabs.At(0).x, 5);  // 21 / 4 = 5.25
  EXPECT_EQ(tabs.At(1).x, 9);  // 35 / 4 = 8.75
  // Halves round away from zero, -2.5 to -3, and a zero divisor answers -1, as the Windows MulDiv
  // does.
  EXPECT_EQ(MulDivRounded(-10, 1, 4), -3);
  EXPECT_EQ(MulDivRounded(1, 1, 0), -1);
}

// The third argument is added to x before comparing, so 27 + 10 = 37 still hits the left end of
// the mark. A miss is -1, since 0 is a valid tab index.
TEST(TabStopsTest, MarkHitTest) {
  TabStops tabs;
  const int16_t pairs[] = {20, 0};
  tabs.Set(pairs, 1);
  tabs.ComputePixels(8);  // x 40: the mark spans 37 to 43
  EXPECT_EQ(tabs.MarkAt(37, 2, 0, 16), 0);
  EXPECT_EQ(tabs.MarkAt(43, 15, 0, 16), 0);
  EXPECT_EQ(tabs.MarkAt(44, 8, 0, 16), -1);
  EXPECT_EQ(tabs.MarkAt(40, 1, 0, 16), -1);
  EXPECT_EQ(tabs.MarkAt(40, 8, 0, 0), -1);
  EXPECT_EQ(tabs.MarkAt(27, 8, 10, 16), 0);
}

}  // namespace
