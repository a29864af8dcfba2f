/*
 * Fixes the byte layout and failure rules of MemoryStream. Words and longs are stored low byte
 * first, and strings as a length word followed by their bytes. Streams built from a size are
 * written to; streams built over existing bytes are read, so a round trip passes Data() and
 * Length() of one to the other. The failure tests expect an operation that does not fit to change
 * neither position nor target, and to leave a status that blocks later calls.
 */
#include "base/MemoryStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Bytes(const MemoryStream& s) {
  return std::vector<uint8_t>(s.Data(), s.Data() + s.Length());
}

}  // namespace

TEST(MemoryStream, PrimitivesWriteExactBytes) {
  MemoryStream s(64);
  EXPECT_TRUE(s.WriteByte(0xAB));
  // The low byte goes first, so 0x8000 is stored as 00 80, and -2 below as FE FF.
  EXPECT_TRUE(s.WriteWord(0x8000));
  EXPECT_TRUE(s.WriteWord(static_cast<int16_t>(-2)));
  EXPECT_TRUE(s.WriteLong(0x01020304u));
  EXPECT_TRUE(s.WriteString("AB"));
  EXPECT_TRUE(s.WriteString(""));
  // The stored length counts the terminator, which keeps null and empty apart: "AB" has length 3,
  // "" has length 1 and a zero byte, and null is the length word 0 alone.
  EXPECT_TRUE(s.WriteString(nullptr));
  const std::vector<uint8_t> want = {0xAB, 0x00, 0x80, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 3,
                                     0,    'A',  'B',  0,    1,    0,    0,    0,    0};
  EXPECT_EQ(want, Bytes(s));
  EXPECT_EQ(want.size(), s.Tell());
  EXPECT_TRUE(s.Good());
}

TEST(MemoryStream, ReadsBackWhatWasWritten) {
  MemoryStream out(64);
  out.WriteByte(7);
  out.WriteWord(static_cast<int16_t>(-1));
  out.WriteLong(0x80000000u);
  out.WriteString("NAME");
  out.WriteString("");
  out.WriteString(nullptr);

  MemoryStream in(out.Data(), out.Length());
  uint8_t b;
  int16_t w;
  int32_t l;
  // The stale text and the reversed flags show that ReadString sets both outputs, even for a null
  // string.
  std::string name, empty, none = "stale";
  bool emptyPresent = false, nonePresent = true;
  ASSERT_TRUE(in.ReadByte(b));
  ASSERT_TRUE(in.ReadWord(w));
  ASSERT_TRUE(in.ReadLong(l));
  ASSERT_TRUE(in.ReadString(name));
  ASSERT_TRUE(in.ReadString(empty, &emptyPresent));
  ASSERT_TRUE(in.ReadString(none, &nonePresent));
  EXPECT_EQ(7, b);
  EXPECT_EQ(-1, w);
  EXPECT_EQ(INT32_MIN, l);
  EXPECT_EQ("NAME", name);
  EXPECT_EQ("", empty);
  EXPECT_TRUE(emptyPresent);
  EXPECT_EQ("", none);
  EXPECT_FALSE(nonePresent);
  EXPECT_EQ(out.Length(), in.Tell());
}

TEST(MemoryStream, WriteThatFillsTheBufferExactlySucceeds) {
  MemoryStream s(6);
  EXPECT_TRUE(s.WriteLong(1));
  EXPECT_TRUE(s.WriteWord(2));
  EXPECT_EQ(6u, s.Length());
  EXPECT_TRUE(s.Good());
}

TEST(MemoryStream, WritePastTheBufferFailsWithoutTruncating) {
  MemoryStream s(5);
  ASSERT_TRUE(s.WriteWord(0x1111));
  // Four bytes do not fit in the three left: nothing of them may be written.
  EXPECT_FALSE(s.WriteLong(0x22222222u));
  EXPECT_EQ(kStreamFull, s.Status());
  EXPECT_EQ(2u, s.Length());
  EXPECT_EQ(2u, s.Tell());
  // Offset 2 is past Length() but inside the five-byte buffer, so a partly written long would show
  // here.
  EXPECT_EQ(0, s.Data()[2]);
  // The failure sticks: a later write that would fit is refused too, so a
  // stream never holds a record with a hole in it.
  EXPECT_FALSE(s.WriteByte(1));
  EXPECT_EQ(2u, s.Length());
  EXPECT_EQ(kStreamFull, s.Status());
}

TEST(MemoryStream, ReadPastTheEndFailsAndLeavesTheTargetAlone) {
  const uint8_t data[] = {0x34, 0x12, 0x78};
  MemoryStream s(data, sizeof data);
  uint16_t w;
  ASSERT_TRUE(s.ReadWord(w));
  EXPECT_EQ(0x1234, w);
  uint16_t target = 0xBEEF;
  EXPECT_FALSE(s.ReadWord(target));
  EXPECT_EQ(0xBEEF, target);
  EXPECT_EQ(kStreamEnd, s.Status());
  EXPECT_EQ(2u, s.Tell());
  uint8_t b = 0;
  EXPECT_FALSE(s.ReadByte(b));  // sticky, although one byte is left
  EXPECT_EQ(0, b);
}

TEST(MemoryStream, BadStoredStringLengthsFail) {
  // FF FF reads as the length -1, which is bad data. A length of 5 with three bytes left, or half
  // a length word, is an early end instead.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int status;
  } cases[] = {
      {"negative length", {0xFF, 0xFF, 'A', 0}, kStreamBadData},
      {"length past the end", {5, 0, 'A', 'B', 0}, kStreamEnd},
      {"length word cut", {5}, kStreamEnd},
  };
  for (const Case& c : cases) {
    MemoryStream s(c.bytes.data(), c.bytes.size());
    std::string text = "kept";
    EXPECT_FALSE(s.ReadString(text)) << c.name;
    EXPECT_EQ(c.status, s.Status()) << c.name;
    EXPECT_EQ("kept", text) << c.name;
  }
}

TEST(MemoryStream, StoredStringWithoutTerminatorIsTakenWhole) {
  // The length 3 covers only the letters. The 9 must stay unread for the next call, not be taken
  // for a terminator.
  const uint8_t data[] = {3, 0, 'A', 'B', 'C', 9};
  MemoryStream s(data, sizeof data);
  std::string text;
  ASSERT_TRUE(s.ReadString(text));
  EXPECT_EQ("ABC", text);
  uint8_t next;
  ASSERT_TRUE(s.ReadByte(next));
  EXPECT_EQ(9, next);
}

TEST(MemoryStream, StoredStringStopsAtItsFirstTerminator) {
  const uint8_t data[] = {4, 0, 'A', 0, 'C', 0};
  MemoryStream s(data, sizeof data);
  std::string text;
  ASSERT_TRUE(s.ReadString(text));
  EXPECT_EQ("A", text);
  // The text ends at the zero after A, yet the position passes all four counted bytes: 2 + 4 = 6.
  // Otherwise the next read would start inside this string.
  EXPECT_EQ(6u, s.Tell());
}
