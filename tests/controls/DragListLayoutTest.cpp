/*
 * Checks the drag list's arithmetic without a window: tab pieces, gadget columns, search order and
 * gadget state bits go in as plain values, and the expected pixels, indexes and cells come out.
 * Text is measured at a fixed width per character, so each expected x can be worked out by hand.
 * The tests share no state and can run in any order.
 */
#include "controls/fieldlists/DragListLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every character 6 pixels wide.
int SixEach(const std::string& text) { return 6 * static_cast<int>(text.size()); }

std::vector<int> Xs(const std::vector<TabPiece>& pieces) {
  std::vector<int> xs;
  for (const TabPiece& piece : pieces) xs.push_back(piece.x);
  return xs;
}

// The long first piece is 14 characters, 84 pixels: from 3 it ends at 87, so the second starts at
// 87 + 12 = 99. That one ends at 111, short of 160, and the third is back on its stop.
TEST(TabPieces, PiecesStartAtTheirStopsUnlessAPieceRunsPastIt) {
  EXPECT_EQ(Xs(LayoutTabPieces("ab\tcd\tef", 3, {80, 160}, 12, SixEach)), (std::vector<int>{3, 80, 160}));
  // The first piece runs past 80: the second follows it by the advance.
  EXPECT_EQ(Xs(LayoutTabPieces("abcdefghijklmn\tcd\tef", 3, {80, 160}, 12, SixEach)),
            (std::vector<int>{3, 99, 160}));
  // No stop left: the advance.
  EXPECT_EQ(Xs(LayoutTabPieces("a\tb\tc", 2, {40}, 10, SixEach)), (std::vector<int>{2, 40, 56}));
  // Empty pieces are not drawn but take their stop; a stop of 0 is none.
  std::vector<TabPiece> pieces = LayoutTabPieces("\tname", 2, {50}, 10, SixEach);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].text, "name");
  EXPECT_EQ(pieces[0].x, 50);
  // The first piece ends at 2 + 6 = 8, so the second starts at 8 + 10 = 18.
  EXPECT_EQ(Xs(LayoutTabPieces("a\tb", 2, {0}, 10, SixEach)), (std::vector<int>{2, 18}));
  EXPECT_TRUE(LayoutTabPieces("", 2, {}, 10, SixEach).empty());
}

TEST(Gadgets, ColumnsArePlacedFromBothEdgesAndLeaveTheMiddleToTheText) {
  Rect entry{0, 10, 200, 26};
  // Each column is a gap, a width and a height. A negative gap counts from the right edge, and a
  // later column on the same side is measured from the one before it: the third starts at 14 + 12
  // = 26.
  std::vector<GadgetColumn> columns = {{0, 12, 12}, {-4, 10, 8}, {12, 11, 11}, {-12, 9, 9}};
  std::vector<Rect> placed = LayoutGadgets(entry, columns);
  ASSERT_EQ(placed.size(), 4u);
  EXPECT_EQ(placed[0].left, 2);
  EXPECT_EQ(placed[0].right, 14);
  // Centred in the 16 pixel high entry: 10 + (16 - 12) / 2.
  EXPECT_EQ(placed[0].top, 12);
  EXPECT_EQ(placed[1].right, 194);
  EXPECT_EQ(placed[1].left, 184);
  EXPECT_EQ(placed[1].top, 14);
  EXPECT_EQ(placed[2].left, 26);
  EXPECT_EQ(placed[2].right, 37);
  EXPECT_EQ(placed[3].right, 172);
  EXPECT_EQ(placed[3].left, 163);
  Rect text = TextRectForGadgets(entry, columns);
  EXPECT_EQ(text.left, 0 + 12 + 12 + 11 + 4);
  EXPECT_EQ(text.right, 200 - 14 - 21 - 4);
  EXPECT_EQ(text.top, 10);
  Rect leftOnly = TextRectForGadgets(entry, {{0, 12, 12}});
  EXPECT_EQ(leftOnly.left, 16);
  // With no column on the right the text runs to the edge, without a margin.
  EXPECT_EQ(leftOnly.right, 200);
}

TEST(FindOrder, StartingAtThreeOfFiveLooksAtThreeFourZeroOneTwoThree) {
  std::vector<int> seen;
  // The callback refuses every index, so `seen` records the whole order; the start is looked at
  // again at the end.
  EXPECT_EQ(FindInWrapOrder(5, 3,
                            [&](int i) {
                              seen.push_back(i);
                              return false;
                            }),
            -1);
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 0, 1, 2, 3}));
  seen.clear();
  FindInWrapOrder(3, -1, [&](int i) {
    seen.push_back(i);
    return false;
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  // Both 1 and 4 match, but from 3 the search reaches 4 first.
  EXPECT_EQ(FindInWrapOrder(5, 3, [](int i) { return i == 1 || i == 4; }), 4);
  EXPECT_EQ(FindInWrapOrder(0, -1, [](int) { return true; }), -1);
}

TEST(GadgetStates, CellsAndClicks) {
  const uint16_t box = kGadgetClickable;
  EXPECT_EQ(GadgetCell(box), 0);
  EXPECT_EQ(GadgetCell(box | kGadgetChecked), 1);
  EXPECT_EQ(GadgetCell(box | kGadgetPressed), 2);
  EXPECT_EQ(GadgetCell(box | kGadgetChecked | kGadgetDisabled), 3);
  EXPECT_EQ(GadgetCell(box | kGadgetThirdState), 2);
  EXPECT_EQ(GadgetCell(0x0005), 5) << "a plain gadget shows its low byte";
  EXPECT_EQ(GadgetAfterClick(box), box | kGadgetChecked);
  EXPECT_EQ(GadgetAfterClick(box | kGadgetChecked), box);
  // A click on the third state drops that bit and leaves the gadget checked.
  EXPECT_EQ(GadgetAfterClick(box | kGadgetThirdState | kGadgetChecked), box | kGadgetChecked);
  EXPECT_EQ(GadgetAfterClick(box | kGadgetDisabled), box | kGadgetDisabled);
  EXPECT_EQ(GadgetAfterClick(box | kGadgetHidden), box | kGadgetHidden);
}

}  // namespace
