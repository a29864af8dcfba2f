// Little-endian encoding of the fixed-width integers in stored data.
// Every stored format (streams, records, dictionary, notices) goes through
// these helpers; nothing writes or reads a struct image.
#pragma once

#include <cstdint>

inline void EncodeFixed16(void* dst, uint16_t value) {
  auto* p = static_cast<uint8_t*>(dst);
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}

inline void EncodeFixed32(void* dst, uint32_t value) {
  auto* p = static_cast<uint8_t*>(dst);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void EncodeFixed64(void* dst, uint64_t value) {
  auto* p = static_cast<uint8_t*>(dst);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

inline uint16_t DecodeFixed16(const void* src) {
  const auto* p = static_cast<const uint8_t*>(src);
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Written out byte by byte so that the compiler makes one load of it (a
// loop stays a loop, and a scan decodes a word on every call).
inline uint32_t DecodeFixed32(const void* src) {
  const auto* p = static_cast<const uint8_t*>(src);
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline uint64_t DecodeFixed64(const void* src) {
  const auto* p = static_cast<const uint8_t*>(src);
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

// Signed words and longs are stored in two's complement.
inline int16_t DecodeSigned16(const void* src) { return static_cast<int16_t>(DecodeFixed16(src)); }

inline int32_t DecodeSigned32(const void* src) { return static_cast<int32_t>(DecodeFixed32(src)); }
