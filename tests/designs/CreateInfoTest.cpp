// What a data window's option bits decide, and the shared menu's count.
#include "designs/CreateInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(CreateInfoTest, ANewRecordIsEmpty) {
  CreateInfo info;
  EXPECT_EQ(info.version, 100);
  EXPECT_EQ(info.host, nullptr);
  EXPECT_EQ(info.owner, nullptr);
  EXPECT_TRUE(info.caption.empty());
  EXPECT_EQ(info.options, 0);
}

// The two mixed rows at the end show what one bit changes: adding the owned bit to a top-level
// form keeps it out of the recent forms but leaves its kind at 1, while the embedded bit drops the
// kind to 0 and leaves the recent forms alone.
TEST(CreateInfoTest, WhatTheCombinationsDecide) {
  struct Case {
    const char* what;
    uint16_t options;
    bool ownedPopup;
    int kind;  // of a form
    bool sharedMenu;
    bool recent;
  } cases[] = {
      {"top-level form", kOptTopLevel, false, 1, true, true},
      {"search window", kOptsSearchWindow, true, 0, true, false},
      {"lookup window", kOptsLookupWindow, true, 0, true, false},
      {"edit form of a list", kOptsListEditForm, false, 0, false, false},
      {"embedded list", kOptsEmbeddedList, false, 0, false, false},
      {"report dialog", kOptsReportDialog, false, 0, true, false},
      {"owned top-level", kOptTopLevel | kOptOwned, false, 1, true, false},
      {"embedded top-level", kOptTopLevel | kOptEmbedded, false, 0, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsOwnedPopup(c.options), c.ownedPopup) << c.what;
    EXPECT_EQ(DesktopKindOf(c.options, 1), c.kind) << c.what;
    EXPECT_EQ(UsesSharedMenu(c.options), c.sharedMenu) << c.what;
    // The last two arguments stay at the values that admit a form, so here the option bits alone
    // decide.
    EXPECT_EQ(JoinsRecentForms(c.options, true, false), c.recent) << c.what;
  }
  // The combinations are stored in designs as numbers, so their values must not drift: 534 is the
  // search window's 22 plus 512, and 532 is 534 without the bit 2.
  EXPECT_EQ(kOptsSearchWindow, 22);
  EXPECT_EQ(kOptsLookupWindow, 534);
  EXPECT_EQ(kOptsListEditForm, 532);
  EXPECT_EQ(kOptsEmbeddedList, 48);
  EXPECT_EQ(kOptsReportDialog, 390);
}

TEST(CreateInfoTest, RecentFormsTakeStoredDesignsOfADatabase) {
  EXPECT_TRUE(JoinsRecentForms(kOptTopLevel, true, false));
  EXPECT_FALSE(JoinsRecentForms(kOptTopLevel, false, false));
  EXPECT_FALSE(JoinsRecentForms(kOptTopLevel, true, true));
  EXPECT_EQ(RecentFormEntry("CUSTFORM", "Customers"), "CUSTFORM;Customers");
}

// Acquire answers true when the count leaves 0 and Release when it returns to 0, so two windows
// give one load and one destruction.
TEST(CreateInfoTest, TheLastWindowDestroysTheSharedMenuAndTheNextLoadsItAgain) {
  SharedMenuCount menu;
  EXPECT_TRUE(menu.Acquire());
  EXPECT_FALSE(menu.Acquire());
  EXPECT_FALSE(menu.Release());
  EXPECT_TRUE(menu.Release());
  EXPECT_EQ(menu.Count(), 0);
  EXPECT_TRUE(menu.Acquire());
}

}  // namespace
