// How typed characters change the type-ahead text.
#include <gtest/gtest.h>

#include <string>

#include "controls/scrollwindow/TypeAheadText.h"

namespace {

constexpr int kBackspace = 8;

// One key with the answer Type must give for it and the whole text that must stand afterwards, not
// just the part the key added.
struct Keystroke {
  int ch;
  bool shift;
  int answer;
  const char* text;
};

// The text carries over from key to key and from call to call, while the two mode flags hold for
// the whole list. The trace names the character code of the key that failed.
void TypeKeys(TypeAheadText& typed, bool singleKey, bool spaceResets, std::initializer_list<Keystroke> keys) {
  for (const Keystroke& k : keys) {
    SCOPED_TRACE(k.ch);
    EXPECT_EQ(typed.Type(k.ch, singleKey, spaceResets, k.shift), k.answer);
    EXPECT_EQ(typed.Text(), k.text);
  }
}

// A resetting space empties the text with kCutBack, but on an empty text it answers kUnchanged.
// Backspace takes one character, and with Shift it takes "1," at once. Escape and 0xE9 are not
// typed.
TEST(TypeAheadTextTest, ProgressiveSearch) {
  TypeAheadText typed;
  TypeKeys(typed, false, true,
           {{'S', false, TypeAheadText::kChanged, "S"},
            {'M', false, TypeAheadText::kChanged, "SM"},
            {kBackspace, false, TypeAheadText::kChanged, "S"},
            {' ', false, TypeAheadText::kCutBack, ""},
            {' ', false, TypeAheadText::kUnchanged, ""},
            {kBackspace, false, TypeAheadText::kUnchanged, ""},
            {'1', false, TypeAheadText::kChanged, "1"},
            {',', false, TypeAheadText::kChanged, "1,"},
            {kBackspace, true, TypeAheadText::kCutBack, ""},
            {0x1B, false, TypeAheadText::kUnchanged, ""},
            {0xE9, false, TypeAheadText::kUnchanged, ""}});
}

// Without the reset a plain space is text like any other, yet Shift and space still cut the text
// back.
TEST(TypeAheadTextTest, SpaceIsTypedWhenItDoesNotReset) {
  TypeAheadText typed;
  TypeKeys(typed, false, false,
           {{'A', false, TypeAheadText::kChanged, "A"},
            {' ', false, TypeAheadText::kChanged, "A "},
            {' ', true, TypeAheadText::kCutBack, ""}});
}

TEST(TypeAheadTextTest, SingleKeyReplacesTheTextAfterThePrefix) {
  TypeAheadText typed;
  TypeKeys(typed, true, true,
           {{'b', false, TypeAheadText::kChanged, "b"},
            {'c', false, TypeAheadText::kChanged, "c"},
            {kBackspace, false, TypeAheadText::kUnchanged, "c"}});
  // The "c" left by the keys above becomes the prefix, so 'y' replaces just the 'x' behind it and
  // gives "cy".
  typed.SetPrefixLength(1);
  TypeKeys(typed, true, true,
           {{'x', false, TypeAheadText::kChanged, "cx"}, {'y', false, TypeAheadText::kChanged, "cy"}});
}

TEST(TypeAheadTextTest, PrefixStaysAndTheTextStopsAtFortyCharacters) {
  TypeAheadText typed;
  typed.Type('P', false, true, false);
  typed.Type('/', false, true, false);
  // From here "P/" is fixed: backspace stops at it and a resetting space cuts back to it, not to
  // an empty text.
  typed.SetPrefixLength(2);
  TypeKeys(typed, false, true,
           {{'x', false, TypeAheadText::kChanged, "P/x"},
            {kBackspace, false, TypeAheadText::kChanged, "P/"},
            {kBackspace, false, TypeAheadText::kUnchanged, "P/"},
            {'y', false, TypeAheadText::kChanged, "P/y"},
            {' ', false, TypeAheadText::kCutBack, "P/"}});
  // The text starts at the two characters of the prefix, so 38 of the 50 fit and the other 12 are
  // refused.
  for (int i = 0; i < 50; ++i) typed.Type('z', false, true, false);
  EXPECT_EQ(typed.Text().size(), 40u);
  EXPECT_EQ(typed.Type('z', false, true, false), TypeAheadText::kUnchanged);
  typed.Clear();
  EXPECT_EQ(typed.Text(), "");
  EXPECT_EQ(typed.PrefixLength(), 0);
  // A prefix cannot be longer than the text, so on an empty text the 5 becomes 0.
  typed.SetPrefixLength(5);
  EXPECT_EQ(typed.PrefixLength(), 0);
}

// Empty parts are dropped, whether the extra comma stands first, last or in the middle, and a
// space inside a part is kept.
TEST(TypeAheadTextTest, KeyPartsSplitAtCommas) {
  EXPECT_EQ(TypeAheadText::KeyParts("10,B"), (std::vector<std::string>{"10", "B"}));
  EXPECT_EQ(TypeAheadText::KeyParts("10,,B,"), (std::vector<std::string>{"10", "B"}));
  EXPECT_EQ(TypeAheadText::KeyParts(",a b"), (std::vector<std::string>{"a b"}));
  EXPECT_TRUE(TypeAheadText::KeyParts("").empty());
}

TEST(TypeAheadTextTest, AGivenPrefixIsKeptAndTypedAfter) {
  TypeAheadText typed;
  typed.SetPrefix("1001,");
  EXPECT_EQ(typed.PrefixLength(), 5);
  TypeKeys(typed, false, true,
           {{'5', false, TypeAheadText::kChanged, "1001,5"},
            {kBackspace, false, TypeAheadText::kChanged, "1001,"},
            {kBackspace, false, TypeAheadText::kUnchanged, "1001,"}});
  // A prefix longer than any text is cut, and typing finds no room.
  typed.SetPrefix(std::string(45, '9'));
  EXPECT_EQ(typed.Text().size(), 40u);
  EXPECT_EQ(typed.PrefixLength(), 40);
  EXPECT_EQ(typed.Type('1', false, true, false), TypeAheadText::kUnchanged);
}

}  // namespace
