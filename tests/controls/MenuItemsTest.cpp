/*
 * Checks, without a window, how a comma-separated text becomes menu entries with commands, indexes
 * and flags, and how a button's caption and arrow are placed.
 */
#include "controls/menubutton/MenuItems.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuItems, ItemsTakeConsecutiveCommands) {
  MenuItems items("Order in Table,By ID,By Name", 181);
  ASSERT_EQ(items.ItemCount(), 3);
  const int commands[] = {181, 182, 183};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items.Entries()[static_cast<size_t>(i)].command, commands[i]);
    EXPECT_EQ(items.Entries()[static_cast<size_t>(i)].index, i);
  }
  EXPECT_EQ(items.Entries()[2].text, "By Name");
}

TEST(MenuItems, AnEmptyItemIsASeparatorWithoutIndexOrCommand) {
  MenuItems items("Add Table...,,Edit Table Link...", 105);
  ASSERT_EQ(items.ItemCount(), 3);
  EXPECT_EQ(items.Entries()[1].text, "");
  EXPECT_EQ(items.Entries()[1].index, -1);
  // The separator takes neither a number nor an index, so this third entry follows directly on the
  // first: 105, then 106.
  EXPECT_EQ(items.Entries()[2].command, 106);
  EXPECT_EQ(items.Entries()[2].index, 1);
  // An empty text gives no entries at all, not a single separator.
  EXPECT_EQ(MenuItems("", 1).ItemCount(), 0);
  EXPECT_TRUE(MenuItems("", 1).Entries().empty());
}

TEST(MenuItems, FlagsAreSetByIndexOrForAll) {
  MenuItems items("A,,B,C", 10);
  items.SetItemFlags(1, 3, true);
  EXPECT_EQ(items.Flags(0), 0);
  EXPECT_EQ(items.Flags(1), 3);
  // Setting adds to the flags already there: 3 and 8 make 11. Clearing 3 below leaves the 8.
  items.SetItemFlags(-1, 8, true);
  EXPECT_EQ(items.Flags(0), 8);
  EXPECT_EQ(items.Flags(1), 11);
  EXPECT_EQ(items.Flags(2), 8);
  items.SetItemFlags(-1, 3, false);
  EXPECT_EQ(items.Flags(1), 8);
  items.SetItemFlags(3, 3, true);  // no fourth item: ignored
  items.SetItemFlags(-2, 3, true);
  EXPECT_EQ(items.Flags(2), 8);
}

TEST(MenuItems, CaptionAndArrowAreCentredTogether) {
  MenuButtonLayout layout = LayOutMenuButton(100, 24, 40, 13, 16, 8);
  // Caption 40, arrow 16 and 6 more make 62, so the text runs from 19 to 59 and the arrow starts
  // at 63.
  EXPECT_EQ(layout.text.left, (100 - 62) / 2);
  EXPECT_EQ(layout.text.right, layout.text.left + 40);
  EXPECT_EQ(layout.text.top, 5);
  EXPECT_EQ(layout.arrowX, layout.text.right + 4);
  EXPECT_EQ(layout.arrowY, 8);
}

}  // namespace
