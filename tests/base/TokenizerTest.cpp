/*
 * Checks a tokenizer that splits a text at commas and hands out one token per NextToken() call,
 * then null. Current() repeats the latest token.
 */
#include "base/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Tokens(Tokenizer& t) {
  std::vector<std::string> out;
  while (const char* token = t.NextToken()) {
    EXPECT_EQ(token, t.Current());
    out.push_back(token);
  }
  EXPECT_EQ(nullptr, t.Current());
  EXPECT_EQ(nullptr, t.NextToken());  // and stays done
  return out;
}

}  // namespace

TEST(Tokenizer, SplitsAtCommasOnly) {
  // A run of commas counts as one separator and a trailing one adds nothing, but commas at the
  // very start give one empty token. Blanks are kept.
  struct Case {
    const char* text;
    std::vector<std::string> want;
  } cases[] = {
      {"NAME,,CITY,ZIP,", {"NAME", "CITY", "ZIP"}},
      {",A", {"", "A"}},
      {",,A", {"", "A"}},
      {"", {}},
      {",", {""}},
      {"A", {"A"}},
      {"a, b", {"a", " b"}},
      {"NAME-,CITY", {"NAME-", "CITY"}},
      {"A,,,,B,", {"A", "B"}},
      {" ", {" "}},
  };
  for (const Case& c : cases) {
    Tokenizer t(c.text);
    EXPECT_EQ(c.want, Tokens(t)) << '"' << c.text << '"';
  }
}

TEST(Tokenizer, ResetStartsOverOnANewText) {
  Tokenizer t("A,B");
  EXPECT_STREQ("A", t.NextToken());
  EXPECT_STREQ("C", t.Reset("C,D").NextToken());
  EXPECT_STREQ("D", t.NextToken());
  EXPECT_EQ(nullptr, t.NextToken());
  t.Reset("E");
  // Reset drops the current token, so there is none until the next call.
  EXPECT_EQ(nullptr, t.Current());
  EXPECT_STREQ("E", t.NextToken());
}

TEST(Tokenizer, KeepsItsOwnCopy) {
  string text = "X,Y";
  Tokenizer t(text);
  // Changing the source before the first token shows that the tokenizer does not read from it.
  text = "changed";
  EXPECT_STREQ("X", t.NextToken());
  EXPECT_STREQ("Y", t.NextToken());
}
