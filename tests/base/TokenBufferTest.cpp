#include "base/TokenBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string Text(TokenBuffer& b) { return std::string(b.PData(), b.GetTail()); }

std::string Tok(unsigned char id) { return std::string{'\x01', '\x20', static_cast<char>(id), '\x02'}; }

// Five letters, a field token, two letters, a field token.
void FillFields(TokenBuffer& b, unsigned char first, unsigned char second) {
  b.Insert("ABCDE", 5);
  b.InsertToken(kTokenField, first);
  b.Insert("FG", 2);
  b.InsertToken(kTokenField, second);
}

}  // namespace

TEST(TokenBuffer, CursorStepsOverAWholeToken) {
  TokenBuffer b(80, 20);
  b.Insert("ab", 2);
  ASSERT_EQ(1, b.InsertToken(kTokenField, 33));
  b.Insert("c", 1);
  EXPECT_EQ("ab" + Tok(33) + "c", Text(b));

  b.SetPos(2);
  EXPECT_EQ(33, b.IsToken());
  ASSERT_NE(nullptr, b.GetToken());
  EXPECT_EQ(kTokenField, b.GetToken()[0]);
  EXPECT_EQ(33, b.GetToken()[1]);
  EXPECT_EQ(1, b.Next());
  EXPECT_EQ(6, b.GetPos());
  EXPECT_EQ(0, b.IsToken());
  EXPECT_EQ(nullptr, b.GetToken());
  EXPECT_EQ(1, b.Prev());
  EXPECT_EQ(2, b.GetPos());
  EXPECT_EQ(1, b.Prev());
  EXPECT_EQ(1, b.GetPos());

  b.SetPos(7);
  EXPECT_EQ(0, b.Next());
  b.SetPos(0);
  EXPECT_EQ(0, b.Prev());
}

TEST(TokenBuffer, TokenAtTheStartIsSteppedBackToTheHead) {
  TokenBuffer b(80, 20);
  b.InsertToken(kTokenField, 32);
  EXPECT_EQ(4, b.GetPos());
  EXPECT_EQ(1, b.Prev());
  EXPECT_EQ(0, b.GetPos());
}

TEST(TokenBuffer, SetPosAnswersANearTokenStart) {
  TokenBuffer b(80, 20);
  b.Insert("abc", 3);
  b.InsertToken(kTokenField, 32);
  b.Insert("0123456789", 10);
  struct Case {
    unsigned short p;
    unsigned short answer;
    unsigned short cursor;
  } cases[] = {
      {1, 1, 1},     // no token near
      {3, 3, 3},     // on the token start
      {5, 3, 5},     // inside the token
      {12, 3, 12},   // nine bytes after the start still finds it
      {13, 13, 13},  // ten bytes after it does not
      {40, 13, 13},  // out of range: cursor kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.answer, b.SetPos(c.p)) << c.p;
    EXPECT_EQ(c.cursor, b.GetPos()) << c.p;
  }
}

TEST(TokenBuffer, DeleteTokenRemovesAndRenumbers) {
  TokenBuffer b(80, 20);
  FillFields(b, 33, 34);
  EXPECT_EQ(1, b.DeleteToken(33));
  EXPECT_EQ("ABCDEFG" + Tok(33), Text(b));
  EXPECT_EQ(7, b.GetTokenPos(33));
  EXPECT_EQ(-1, b.GetTokenPos(34));
  // The cursor was behind both tokens and moves back with the text.
  EXPECT_EQ(11, b.GetPos());
  EXPECT_EQ(-1, b.DeleteToken(12));
  EXPECT_EQ(0, b.DeleteToken(40));
}

TEST(TokenBuffer, DeleteTokenRemovesEveryCopy) {
  TokenBuffer b(80, 20);
  b.InsertToken(kTokenField, 32);
  b.InsertToken(kTokenField, 32);
  b.Insert("x", 1);
  b.InsertToken(kTokenField, 35);
  b.SetPos(0);
  EXPECT_EQ(2, b.DeleteToken(32));
  EXPECT_EQ("x" + Tok(34), Text(b));
  EXPECT_EQ(0, b.GetPos());
}

// A cursor inside the deleted token was moved back by the whole token and
// ended before it, or wrapped below offset 0.
TEST(TokenBuffer, CursorInsideADeletedTokenGoesToItsPlace) {
  TokenBuffer b(80, 20);
  b.Insert("a", 1);
  b.InsertToken(kTokenField, 32);
  b.Insert("b", 1);
  b.Buffer::SetPos(3);
  EXPECT_EQ(1, b.DeleteToken(32));
  EXPECT_EQ(1, b.GetPos());
  EXPECT_EQ("ab", Text(b));
}

TEST(TokenBuffer, RemoveInvalidTokensKeepsTheTextBetween) {
  TokenBuffer b(80, 20);
  for (unsigned char id : {32, 33, 34, 35}) {
    b.Insert("-", 1);
    b.InsertToken(kTokenField, id);
  }
  b.Insert("+", 1);
  b.RemoveInvalidTokens(34);
  EXPECT_EQ("-" + Tok(32) + "-" + Tok(33) + "--+", Text(b));
  EXPECT_EQ(2, b.NumTokens());
}

TEST(TokenBuffer, CountsAndIndexesTokens) {
  TokenBuffer b(80, 20);
  FillFields(b, 40, 33);
  EXPECT_EQ(2, b.NumTokens());
  EXPECT_EQ(40, b.GetTokenID(0));
  EXPECT_EQ(33, b.GetTokenID(1));
  EXPECT_EQ(0, b.GetTokenID(2));
  EXPECT_EQ(0, b.GetTokenID(-1));
  EXPECT_EQ(5, b.GetTokenPos(40));
  EXPECT_EQ(11, b.GetTokenPos(33));
}

TEST(TokenBuffer, TokensKeepTheLineTable) {
  TokenBuffer b(80, 20);
  b.Insert("A\r", 2);
  b.InsertToken(kTokenField, 32);
  b.Insert("\rB", 2);
  ASSERT_EQ(3, b.NumLines());
  EXPECT_EQ(7, b.LineHead(2));
  b.DeleteToken(32);
  EXPECT_EQ(3, b.LineHead(2));
  EXPECT_STREQ("B", b.PLine(2));
}

// Stored element texts are read raw; a token cut off by the end of the text
// must not lead any operation past the tail.
TEST(TokenBuffer, TokenCutShortByTheEnd) {
  TokenBuffer b(20, 5);
  const char raw[] = {'a', '\x01', '\x20'};
  std::memcpy(b.PData(), raw, sizeof raw);
  b.SetTail(sizeof raw);
  b.CompLines();
  b.SetPos(1);
  EXPECT_EQ(0, b.IsToken());
  EXPECT_EQ(nullptr, b.GetToken());
  EXPECT_EQ(1, b.Next());
  EXPECT_EQ(3, b.GetPos());
  EXPECT_EQ(-1, b.GetTokenPos(32));
  EXPECT_EQ(0, b.DeleteToken(32));
  b.RemoveInvalidTokens(32);
  EXPECT_EQ(3, b.GetTail());
  EXPECT_EQ(0, b.GetTokenID(0));
}
