#include "controls/FieldText.h"

#include <gtest/gtest.h>

namespace {

TEST(FieldText, ComposedByModeWithoutALeadingTab) {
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
  for (const Case& c : cases)
    EXPECT_EQ(ComposeFieldText(c.name, c.description, c.mode), c.text) << c.mode;
}

TEST(FieldText, NamesAndDescriptionsReadBackByMode) {
  for (int mode = 0; mode < 4; ++mode) {
    std::string text = ComposeFieldText("CUSTNO", "Customer number", mode);
    EXPECT_EQ(FieldTextName(text, mode), mode == 1 ? "" : "CUSTNO") << mode;
    EXPECT_EQ(FieldTextDescription(text, mode), mode == 0 ? "" : "Customer number") << mode;
  }
  // Without a description in mode 3 the text has no tab: both parts are it.
  std::string bare = ComposeFieldText("CUSTNO", "", 3);
  EXPECT_EQ(FieldTextName(bare, 3), "CUSTNO");
  EXPECT_EQ(FieldTextDescription(bare, 3), "CUSTNO");
  EXPECT_EQ(FieldTextPart("a\tb\tc", 1), "a");
  EXPECT_EQ(FieldTextPart("a\tb\tc", 2), "b\tc");
}

}  // namespace
