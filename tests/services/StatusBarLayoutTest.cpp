/*
 * Checks the status bar geometry and the per-pane texts and colours as plain calculations, without
 * a window. SetPanes fixes the panes and their order; the rectangle queries then take the bar's
 * width and height on each call, so the tests pass the same size throughout. The expected numbers
 * build on each other: a pane takes its width plus two pixels, and the message area gets what the
 * panes leave.
 */
#include "services/statusbar/StatusBarLayout.h"

#include <gtest/gtest.h>

namespace {

// The frame's bar: three right-aligned panes 50, 25 and 70 wide, in a bar
// whose inner area is 600 by 22 pixels.
class StatusBarLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { layout_.SetPanes({{50, kPaneRight}, {25, kPaneRight}, {70, kPaneRight}}, kHeight); }
  static constexpr int kWidth = 600, kHeight = 22;
  StatusBarLayout layout_;
};

TEST_F(StatusBarLayoutTest, RightAlignedPanesStackFromTheRightEdgeInTheOrderGiven) {
  ASSERT_EQ(layout_.PaneCount(), 3);
  Rect first = layout_.PaneRect(0, kWidth, kHeight);
  Rect second = layout_.PaneRect(1, kWidth, kHeight);
  Rect third = layout_.PaneRect(2, kWidth, kHeight);
  // The frame covers left..right inclusive, its white edge on the right.
  EXPECT_EQ(first.right, kWidth - 1);
  // 50 plus the two frame pixels, so the pane covers columns 548 to 599; the next one ends at 547.
  EXPECT_EQ(first.right - first.left + 1, 52);
  EXPECT_EQ(second.right, first.left - 1);
  EXPECT_EQ(second.right - second.left + 1, 27);
  EXPECT_EQ(third.right, second.left - 1);
  EXPECT_EQ(third.right - third.left + 1, 72);
  EXPECT_EQ(first.top, 2);
  EXPECT_EQ(first.bottom, kHeight - 2);
  // The edge is an offset from the bar's right side: 52 + 27 + 72 = 151 pixels taken by the panes.
  // No pane is left-aligned, so the left edge stays 0.
  EXPECT_EQ(layout_.RightEdge(), -151);
  EXPECT_EQ(layout_.LeftEdge(), 0);
}

TEST_F(StatusBarLayoutTest, MessageAreaLiesLeftOfThePanes) {
  Rect message = layout_.MessageRect(kWidth, kHeight);
  EXPECT_EQ(message.left, 0);
  EXPECT_EQ(message.top, 2);
  EXPECT_EQ(message.right, kWidth - 151);
  // 600 - 151 = 449 is both the message area's right and the third pane's first column, so the two
  // rectangles share that column.
  EXPECT_EQ(message.right, layout_.PaneRect(2, kWidth, kHeight).left);
  Rect text = StatusBarLayout::TextRect(message);
  EXPECT_EQ(text.left, 3);
  EXPECT_EQ(text.top, 4);
  // The text is inset by three pixels at the sides: 449 - 3 = 446.
  EXPECT_EQ(text.right, kWidth - 154);
  EXPECT_EQ(text.bottom, kHeight - 2);
}

TEST(StatusBarLayoutMixedTest, LeftAlignedPanesStartTheMessageAreaAfterThem) {
  StatusBarLayout layout;
  // Indexes follow the order given, whatever the alignment, so index 2 is the second left-hand
  // pane. The left panes take 42 + 22 = 64 pixels, the right one 32, which gives the message area
  // 64 to 268.
  layout.SetPanes({{40, kPaneLeft}, {30, kPaneRight}, {20, kPaneLeft}}, 20);
  EXPECT_EQ(layout.PaneRect(0, 300, 20).left, 0);
  EXPECT_EQ(layout.PaneRect(0, 300, 20).right, 41);
  EXPECT_EQ(layout.PaneRect(2, 300, 20).left, 42);
  EXPECT_EQ(layout.PaneRect(1, 300, 20).right, 299);
  EXPECT_EQ(layout.MessageRect(300, 20).left, 64);
  EXPECT_EQ(layout.MessageRect(300, 20).right, 300 - 32);
}

TEST_F(StatusBarLayoutTest, TextsAndColoursOfPanesThatExist) {
  EXPECT_TRUE(layout_.SetText("DBC", 0));
  EXPECT_TRUE(layout_.SetText("Sorting...", kMessageArea));
  EXPECT_STREQ(layout_.Text(0), "DBC");
  EXPECT_STREQ(layout_.Text(kMessageArea), "Sorting...");
  // Null is accepted and takes the text away, unlike a pane number past the end, which is refused.
  EXPECT_TRUE(layout_.SetText(nullptr, 0));
  EXPECT_EQ(layout_.Text(0), nullptr);
  EXPECT_FALSE(layout_.SetText("x", 3));
  EXPECT_EQ(layout_.Text(3), nullptr);

  // SetColor returns the colour it replaces, 0 at first. For a pane that doesn't exist it returns
  // 0 too, and nothing is kept.
  EXPECT_EQ(layout_.SetColor(0x000080, kMessageArea), 0u);
  EXPECT_EQ(layout_.SetColor(0x0000FF, kMessageArea), 0x000080u);
  EXPECT_EQ(layout_.SetColor(0x00FF00, 7), 0u);
  EXPECT_EQ(layout_.Color(7), 0u);
  EXPECT_EQ(layout_.Color(kMessageArea), 0x0000FFu);
}

TEST_F(StatusBarLayoutTest, MenuHelpTextOnlyInMenuHelpModeAndDiscardedBySwitching) {
  EXPECT_FALSE(layout_.SetMenuHelpText("ignored"));
  EXPECT_EQ(layout_.MenuHelpText(), nullptr);
  layout_.SetMenuHelpMode(true);
  EXPECT_TRUE(layout_.SetMenuHelpText("Close the current database and open another one"));
  EXPECT_STREQ(layout_.MenuHelpText(), "Close the current database and open another one");
  // Setting the mode discards the text even when the mode doesn't change.
  layout_.SetMenuHelpMode(true);
  EXPECT_EQ(layout_.MenuHelpText(), nullptr);
  layout_.SetMenuHelpText("x");
  layout_.SetMenuHelpMode(false);
  EXPECT_EQ(layout_.MenuHelpText(), nullptr);
  Rect help = layout_.MenuHelpRect(kWidth, kHeight);
  EXPECT_EQ(help.left, 3);
  EXPECT_EQ(help.top, 3);
  EXPECT_EQ(help.right, kWidth - 3);
  EXPECT_EQ(help.bottom, kHeight - 5);
}

}  // namespace
