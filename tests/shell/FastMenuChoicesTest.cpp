// The choices of the Fast Menu page: read from the setting, kept consistent
// while the user clicks, and written back in the setting's order.
#include "shell/FastMenuChoices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using C = FastMenuChoices;

std::vector<int> Checked(const C& choices) {
  std::vector<int> codes;
  for (int code = C::kNone; code <= C::kLastCode; ++code)
    if (choices.IsChecked(code)) codes.push_back(code);
  return codes;
}

TEST(FastMenuChoicesTest, LoadChecksTheListedCodesOrNone) {
  struct Case {
    const char* setting;
    std::vector<int> checked;
  } cases[] = {
      {"1,2,3,4,5,6", {1, 2, 3, 4, 5, 6}},
      {"7,1,5", {1, 5, 7}},
      {"", {C::kNone}},
      {"0,9,x", {C::kNone}},
      {"2,,3", {2, 3}},
      // The recent reports without an option get "Print".
      {"5", {5, 6}},
      // Options without the recent reports are dropped.
      {"1,6,8", {1}},
  };
  for (const Case& c : cases) {
    C choices;
    choices.Load(c.setting);
    EXPECT_EQ(Checked(choices), c.checked) << "setting \"" << c.setting << "\"";
  }
}

TEST(FastMenuChoicesTest, CodesListTheReportOptionsFirst) {
  C choices;
  choices.Load("");
  choices.Click(1, true);
  choices.Click(5, true);
  choices.Click(6, false);
  choices.Click(7, true);
  EXPECT_EQ(choices.Codes(), "7,1,5");
  choices.Click(8, true);
  choices.Click(3, true);
  EXPECT_EQ(choices.Codes(), "7,8,1,3,5");
}

TEST(FastMenuChoicesTest, NoneClearsEverythingAndAnyOtherChoiceClearsNone) {
  C choices;
  choices.Load("1,2,5,6");
  choices.Click(C::kNone, true);
  EXPECT_EQ(Checked(choices), std::vector<int>{C::kNone});
  EXPECT_EQ(choices.Codes(), "");
  choices.Click(2, true);
  EXPECT_EQ(Checked(choices), std::vector<int>{2});
  // Unchecking "None" by itself changes nothing else.
  choices.Click(C::kNone, true);
  choices.Click(C::kNone, false);
  EXPECT_EQ(Checked(choices), std::vector<int>{});
  EXPECT_EQ(choices.Codes(), "");
}

TEST(FastMenuChoicesTest, RecentReportsBringAndTakeTheirOptions) {
  C choices;
  choices.Load("1");
  choices.Click(5, true);
  EXPECT_EQ(Checked(choices), (std::vector<int>{1, 5, 6}));
  choices.Click(6, false);
  choices.Click(8, true);
  EXPECT_EQ(Checked(choices), (std::vector<int>{1, 5, 8}));
  choices.Click(5, false);
  EXPECT_EQ(Checked(choices), std::vector<int>{1});
  // An unchecked option click leaves "None" as it was.
  choices.Click(C::kNone, true);
  choices.Click(7, false);
  EXPECT_EQ(Checked(choices), std::vector<int>{C::kNone});
}

}  // namespace
