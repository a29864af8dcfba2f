#include "base/RtString.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from the rule the program starts with, and leaves it so.
class RtStringTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = string::SetCaseSensitive(true); }
  void TearDown() override { string::SetCaseSensitive(saved_); }
  bool saved_ = true;
};

}  // namespace

TEST(RtStringStart, ProgramStartsCaseSensitive) {
  // ctest runs every test in a process of its own.
  EXPECT_TRUE(string::IsCaseSensitive());
}

TEST_F(RtStringTest, ComparisonsFollowTheProgramWideRule) {
  struct Case {
    const char* a;
    const char* b;
    int sensitive;    // sign of Compare when case-sensitive
    int insensitive;  // sign when case is ignored
  } cases[] = {
      {"NAME", "NAME", 0, 0}, {"NAME", "name", -1, 0}, {"name", "NAME", 1, 0}, {"ABC", "ABD", -1, -1},
      {"abc", "ABD", 1, -1},  {"AB", "ABC", -1, -1},   {"", "", 0, 0},         {"a", "", 1, 1},
      {"_ID", "_id", -1, 0},  {"\xE9", "\xC9", 1, 1},  // only ASCII letters fold
  };
  auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
  for (const Case& c : cases) {
    string::SetCaseSensitive(true);
    EXPECT_EQ(c.sensitive, sign(string(c.a).Compare(c.b))) << c.a << " / " << c.b;
    EXPECT_EQ(c.sensitive == 0, string(c.a) == c.b) << c.a << " / " << c.b;
    string::SetCaseSensitive(false);
    EXPECT_EQ(c.insensitive, sign(string(c.a).Compare(c.b))) << c.a << " / " << c.b;
    EXPECT_EQ(c.insensitive == 0, string(c.a) == c.b) << c.a << " / " << c.b;
  }
}

TEST_F(RtStringTest, SwitchAnswersThePreviousRuleAndStays) {
  EXPECT_TRUE(string::SetCaseSensitive(false));
  EXPECT_FALSE(string::IsCaseSensitive());
  string held = "CITY";
  EXPECT_TRUE(held == "city");  // a comparison later still sees the switch
  EXPECT_FALSE(string::SetCaseSensitive(true));
  EXPECT_FALSE(held == "city");
}

TEST_F(RtStringTest, PrefixFollowsTheRule) {
  string text = "CUSTNAME";
  EXPECT_TRUE(text.StartsWith("CUST"));
  EXPECT_TRUE(text.StartsWith(""));
  EXPECT_FALSE(text.StartsWith("cust"));
  EXPECT_FALSE(text.StartsWith("CUSTNAMES"));
  string::SetCaseSensitive(false);
  EXPECT_TRUE(text.StartsWith("cust"));
}

TEST_F(RtStringTest, BuildsAndJoinsTexts) {
  string none(nullptr);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_STREQ("", none.CStr());
  string joined = string("CUST") + "." + "NAME";
  joined += ',';
  EXPECT_STREQ("CUST.NAME,", joined.CStr());
  EXPECT_EQ(10u, joined.Length());
  EXPECT_STREQ("AB", string("ABCD", 2).CStr());
}
