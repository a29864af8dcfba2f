/*
 * Checks the menu that BuildFastMenu makes from a comma-separated code list and the names of
 * recent forms and reports. Each result is flattened to one line by Describe and compared with an
 * expected string, so a single comparison covers order, texts, command numbers, separators and
 * nesting.
 */
#include "shell/FastMenu.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The menu as one line: items as "text=command", separators as "|", popups
// as "text{...}".
std::string Describe(const std::vector<FastMenuEntry>& menu) {
  std::ostringstream out;
  for (size_t i = 0; i < menu.size(); ++i) {
    const FastMenuEntry& e = menu[i];
    if (i) out << " ";
    switch (e.kind) {
      case FastMenuEntry::kItem:
        out << e.text << "=" << e.command;
        break;
      case FastMenuEntry::kSeparator:
        out << "|";
        break;
      case FastMenuEntry::kPopup:
        // Children go through the same function, so a popup reads like "Sales{Print=150
        // Design=170}".
        out << e.text << "{" << Describe(e.children) << "}";
        break;
    }
  }
  return out.str();
}

const std::vector<std::string> kForms = {"Customers", "Orders"};
const std::vector<std::string> kReports = {"Sales", "Stock"};

// Codes 3 and 4 share a group in either order, while 4 followed by 1 gets a separator. In "3,6,4"
// the 6 has no 5 to act on, so it adds nothing and does not split the group.
TEST(FastMenuTest, GroupsAndSeparators) {
  struct Case {
    const char* codes;
    const char* expected;
  } cases[] = {
      {"", ""},
      {"1", "Open Form...=102"},
      {"1,2", "Open Form...=102 | Customers=140 Orders=141"},
      {"3,4", "Print Report...=110 Display Report...=117 Design Report...=114"},
      {"4,3", "Design Report...=114 Print Report...=110 Display Report...=117"},
      {"4,1", "Design Report...=114 | Open Form...=102"},
      {"3,6,4", "Print Report...=110 Display Report...=117 Design Report...=114"},
      {"5", "Sales=150 Stock=151"},
      {"9,x,1", "Open Form...=102"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Describe(BuildFastMenu(c.codes, kForms, kReports)), c.expected) << c.codes;
}

// One option gives flat items, two give a popup per report. Commands are the option's base plus
// the report's index: Stock, at index 1, is 151, 161 or 171.
TEST(FastMenuTest, ReportChoicesCountWhereverTheyStand) {
  EXPECT_EQ(Describe(BuildFastMenu("1,6,5", kForms, kReports)),
            "Open Form...=102 | Print Sales=150 Print Stock=151");
  EXPECT_EQ(Describe(BuildFastMenu("5,7", kForms, kReports)), "Display Sales=160 Display Stock=161");
  EXPECT_EQ(Describe(BuildFastMenu("8,5", kForms, kReports)), "Design Sales=170 Design Stock=171");
  EXPECT_EQ(Describe(BuildFastMenu("5,6,8", kForms, kReports)),
            "Sales{Print=150 Design=170} Stock{Print=151 Design=171}");
}

TEST(FastMenuTest, EmptyGroupsAddNoSeparator) {
  // A dangling separator stood at the end when a code had nothing to show.
  EXPECT_EQ(Describe(BuildFastMenu("1,2,5", {}, {})), "Open Form...=102");
  // An empty group in front must not leave a leading separator either.
  EXPECT_EQ(Describe(BuildFastMenu("2,1", {}, kReports)), "Open Form...=102");
}

// The seventh name, "g", is dropped from both lists.
TEST(FastMenuTest, AtMostSixRecentEntries) {
  std::vector<std::string> many = {"a", "b", "c", "d", "e", "f", "g"};
  EXPECT_EQ(Describe(BuildFastMenu("2", many, {})), "a=140 b=141 c=142 d=143 e=144 f=145");
  EXPECT_EQ(Describe(BuildFastMenu("5", {}, many)), "a=150 b=151 c=152 d=153 e=154 f=155");
}

}  // namespace
