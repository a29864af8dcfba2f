/*
 * Checks, without a window, how a field's name and description are joined into one tabbed text by
 * display mode and taken apart again, how stops and columns follow the mode, and which mark a view
 * field's kind gets. The reading functions must be given the mode that composed the text, since
 * the order of the parts depends on it.
 */
#include "controls/fieldlists/FieldText.h"

#include "controls/fieldlists/FieldListLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FieldText, ComposedByModeWithoutALeadingTab) {
  // With an empty description, mode 3 leaves out the tab and gives the bare name, while mode 2
  // keeps its trailing tab.
  struct Case {
    const char* name;
    const char* description;
    int mode;
    const char* text;
  } cases[] = {
      {"CUSTNO", "Customer number", 0, "CUSTNO\t"},
      {"CUSTNO", "Customer number", 1, "Customer number\t"},
      {"CUSTNO", "Customer number", 2, "CUSTNO\tCustomer number"},
      {"CUSTNO", "Customer number", 3, "Customer number\tCUSTNO"},
      {"CUSTNO", "", 3, "CUSTNO"},
      {"CUSTNO", "", 1, ""},
      {"CUSTNO", "", 2, "CUSTNO\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(ComposeFieldText(c.name, c.description, c.mode), c.text) << c.mode;
}

TEST(FieldText, NamesAndDescriptionsReadBackByMode) {
  for (int mode = 0; mode < 4; ++mode) {
    std::string text = ComposeFieldText("CUSTNO", "Customer number", mode);
    // Mode 1 holds no name and mode 0 no description, so the absent part reads back empty.
    EXPECT_EQ(FieldTextName(text, mode), mode == 1 ? "" : "CUSTNO") << mode;
    EXPECT_EQ(FieldTextDescription(text, mode), mode == 0 ? "" : "Customer number") << mode;
  }
  // Without a description in mode 3 the text has no tab: both parts are it.
  std::string bare = ComposeFieldText("CUSTNO", "", 3);
  EXPECT_EQ(FieldTextName(bare, 3), "CUSTNO");
  EXPECT_EQ(FieldTextDescription(bare, 3), "CUSTNO");
  EXPECT_EQ(FieldTextPart("a\tb\tc", 1), "a");
  // Only the first tab divides the text; the second part keeps later ones.
  EXPECT_EQ(FieldTextPart("a\tb\tc", 2), "b\tc");
}

TEST(FieldListLayout, TabStopsFollowTheDisplayMode) {
  // 10, 12, 14 and 16 times the width 7; the list width of 200 is not used.
  EXPECT_EQ(FieldModeTabStops(2, 7, 200), (std::vector<int>{70, 84, 98, 112, 0}));
  EXPECT_EQ(FieldModeTabStops(3, 7, 200), (std::vector<int>{70, 84, 0, 0, 0}));
  EXPECT_EQ(FieldModeTabStops(0, 7, 200), (std::vector<int>{200, 0, 0, 0, 0}));
  EXPECT_EQ(FieldModeTabStops(1, 7, 150), (std::vector<int>{150, 0, 0, 0, 0}));
}

TEST(FieldListLayout, ValueCombosPutTheSecondColumnTenCharactersIn) {
  // 10 * 9 = 90; the one-column modes take the width of 150 instead.
  EXPECT_EQ(ValueComboColumns(2, 9, 150), (std::vector<int>{90, 0, 0, 0}));
  EXPECT_EQ(ValueComboColumns(3, 9, 150), (std::vector<int>{90, 0, 0, 0}));
  EXPECT_EQ(ValueComboColumns(0, 9, 150), (std::vector<int>{150, 0, 0, 0}));
  EXPECT_EQ(ValueComboColumns(1, 9, 150), (std::vector<int>{150, 0, 0, 0}));
}

TEST(FieldListLayout, ViewFieldKindsMarkTheirEntries) {
  EXPECT_EQ(ViewFieldKindMark(1), kMarkDatabaseField);
  EXPECT_EQ(ViewFieldKindMark(2), kMarkComputedField);
  // Kinds 2 and 4 share the computed mark.
  EXPECT_EQ(ViewFieldKindMark(4), kMarkComputedField);
  EXPECT_EQ(ViewFieldKindMark(3), kMarkCounterField);
  EXPECT_EQ(ViewFieldKindMark(0), 0);
  EXPECT_EQ(ViewFieldKindMark(-1), 0);
}

}  // namespace
