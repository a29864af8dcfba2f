/*
 * Checks printf-style formatting of message texts whose arguments come as a list that carries its
 * own types. A conversion with no argument, or one of the wrong type, still has to give a defined
 * text, and the result is cut at a maximum length.
 */
#include "base/MsgFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MsgFormatTest, ConversionsOfTheMessageTexts) {
  EXPECT_EQ(FormatMessageText("Could not save the Data Dictionary file.  File error %d.", {12}),
            "Could not save the Data Dictionary file.  File error 12.");
  EXPECT_EQ(FormatMessageText("The database \"%s\" cannot be opened.", {"C:\\DATA"}),
            "The database \"C:\\DATA\" cannot be opened.");
  EXPECT_EQ(FormatMessageText("Only %lu of %lu records", {40UL, 50UL}), "Only 40 of 50 records");
  EXPECT_EQ(FormatMessageText("Run on %s at %d:%02d", {"Monday", 9, 5}), "Run on Monday at 9:05");
  EXPECT_EQ(FormatMessageText("%d\t%s", {3, "Errors"}), "3\tErrors");
  EXPECT_EQ(FormatMessageText("[%c] 100%%", {'x'}), "[x] 100%");
  EXPECT_EQ(FormatMessageText("%5d|%-5d|%05d|%x|%#X|%.3d", {42, 42, -42, 255, 255, 7}),
            "   42|42   |-0042|ff|0XFF|007");
  // The argument -1 wraps to 32 bits under %u, giving 4294967295.
  EXPECT_EQ(FormatMessageText("%u", {-1}), "4294967295");
  EXPECT_EQ(FormatMessageText("%-6s|%6s|%.2s", {"ab", "cd", "efgh"}), "ab    |    cd|ef");
  EXPECT_EQ(FormatMessageText("%ld / %ld", {123456789L, 987654321L}), "123456789 / 987654321");
  // The size letter h is accepted and has no effect on 5, while the unknown conversion %q is
  // copied as it stands.
  EXPECT_EQ(FormatMessageText("%hd and %q", {5}), "5 and %q");
}

// A text whose conversions do not match its arguments used to read whatever
// lay on the stack.
TEST(MsgFormatTest, MissingOrMismatchedArgumentsPrintSafely) {
  EXPECT_EQ(FormatMessageText("%s is not a valid file name.", {}), " is not a valid file name.");
  EXPECT_EQ(FormatMessageText("error %d in %s", {}), "error 0 in ");
  // A number given to %s prints as its digits, but a text given to %d prints as 0. A null text,
  // below, prints as "(null)", unlike a missing one, which prints as nothing.
  EXPECT_EQ(FormatMessageText("%s and %d", {7, "x"}), "7 and 0");
  EXPECT_EQ(FormatMessageText("%s", {static_cast<const char*>(nullptr)}), "(null)");
  EXPECT_EQ(FormatMessageText(nullptr, {1}), "");
  EXPECT_EQ(FormatMessageText("trailing %", {}), "trailing %");
}

// A caller's text is an argument, so its percent signs print as they are.
TEST(MsgFormatTest, PercentSignsInsideAnArgumentAreNotConversions) {
  EXPECT_EQ(FormatMessageText("Could not open file \"%s\".", {"C:\\100%s%n%d.TXT"}),
            "Could not open file \"C:\\100%s%n%d.TXT\".");
}

TEST(MsgFormatTest, ResultIsBounded) {
  std::string huge(2000, 'a');
  EXPECT_EQ(FormatMessageText("%s", {huge}).size(), kMaxMessageLength);
  EXPECT_EQ(FormatMessageText(huge.c_str(), {}).size(), kMaxMessageLength);
  EXPECT_EQ(FormatMessageText("%99999d", {1}).size(), kMaxMessageLength);
  // The limit covers the whole result, not each argument: "ab" and "cd" use up the four
  // characters, so "ef" is dropped.
  EXPECT_EQ(FormatMessageText("ab%sef", {"cd"}, 4), "abcd");
}

}  // namespace
