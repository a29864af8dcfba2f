/*
 * Checks the fixed-width integer encoders and decoders against literal bytes, then against each
 * other. The literal bytes pin down the order, which a round trip alone could not, since two
 * matching mistakes would cancel out.
 */
#include "base/Coding.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Coding, WritesLittleEndianBytes) {
  uint8_t b16[2], b32[4], b64[8];
  EncodeFixed16(b16, 0x1234);
  EncodeFixed32(b32, 0x12345678u);
  EncodeFixed64(b64, 0x0102030405060708ull);
  const uint8_t want16[] = {0x34, 0x12};
  const uint8_t want32[] = {0x78, 0x56, 0x34, 0x12};
  const uint8_t want64[] = {8, 7, 6, 5, 4, 3, 2, 1};
  EXPECT_EQ(0, std::memcmp(b16, want16, 2));
  EXPECT_EQ(0, std::memcmp(b32, want32, 4));
  EXPECT_EQ(0, std::memcmp(b64, want64, 8));
}

TEST(Coding, ReadsBackEveryWidthIncludingHighBits) {
  uint8_t b[8];
  for (uint16_t v : {0x0000, 0x0001, 0x00FF, 0x8000, 0xFFFF}) {
    EncodeFixed16(b, v);
    EXPECT_EQ(v, DecodeFixed16(b));
  }
  for (uint32_t v : {0u, 1u, 0x80000000u, 0xFFFFFFFFu, 0x00FF00FFu}) {
    EncodeFixed32(b, v);
    EXPECT_EQ(v, DecodeFixed32(b));
  }
  // The last value has the bit pattern of a NaN double, so it would show up any detour through
  // floating point.
  for (uint64_t v : {0ull, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x7FF8000000000001ull}) {
    EncodeFixed64(b, v);
    EXPECT_EQ(v, DecodeFixed64(b));
  }
}

TEST(Coding, SignedValuesAreTwosComplement) {
  const uint8_t minus1[] = {0xFF, 0xFF, 0xFF, 0xFF};
  // Low byte first, 00 80 is 0x8000, the smallest 16-bit value, -32768.
  const uint8_t null16[] = {0x00, 0x80};
  const uint8_t null32[] = {0x00, 0x00, 0x00, 0x80};
  EXPECT_EQ(-1, DecodeSigned16(minus1));
  EXPECT_EQ(-1, DecodeSigned32(minus1));
  EXPECT_EQ(-32768, DecodeSigned16(null16));
  EXPECT_EQ(INT32_MIN, DecodeSigned32(null32));
}
