/*
 * Builds index keys that compare correctly byte by byte. ExtractKey gathers a key's raw segments
 * from a record; IsNullKey and EncodeKeyInto then walk those raw bytes in the same segment order.
 * EncodeSegment picks the rewriting by type and inverts descending segments last. Each encoding is
 * as long as its input, so one offset serves both sides.
 */
#include "platform/btrieve/KeyCodec.h"

#include <cmath>
#include <cstring>

#include "platform/btrieve/BtrCall.h"
#include "base/Coding.h"

namespace btr {

namespace {

// Signed little-endian integer: most significant byte first, sign flipped.
void EncodeInteger(const uint8_t* in, size_t n, uint8_t* out) {
  // As 16-bit values, -1 (FF FF) becomes 7F FF and 1 (01 00) becomes 80 01, so -1 sorts first.
  for (size_t i = 0; i < n; ++i) out[i] = in[n - 1 - i];
  out[0] ^= 0x80;
}

// IEEE float: every NaN sorts below every number and equals every other
// NaN; -0 equals +0. Negative numbers have all bits inverted, others the
// sign bit set, so that the bits compare as unsigned integers.
void EncodeFloat(const uint8_t* in, size_t n, uint8_t* out) {
  uint64_t bits;
  uint64_t sign;
  bool nan;
  bool zero;
  if (n == 4) {
    const uint32_t b32 = DecodeFixed32(in);
    float f;
    std::memcpy(&f, &b32, 4);
    bits = b32;
    sign = 0x80000000u;
    nan = std::isnan(f);
    zero = f == 0.0f;
  } else {
    bits = DecodeFixed64(in);
    double d;
    std::memcpy(&d, &bits, 8);
    sign = 0x8000000000000000ull;
    nan = std::isnan(d);
    zero = d == 0.0;
  }
  // All zeros lie below even minus infinity, which as a 4-byte float, FF800000, becomes 007FFFFF.
  if (nan) {
    std::memset(out, 0, n);
    return;
  }
  if (zero) bits = 0;
  // For 4-byte floats, 1.0 (3F800000) becomes BF800000 and -1.0 (BF800000) becomes 407FFFFF.
  // Inverting also sets the upper half of bits, but only the low n bytes are written.
  bits = (bits & sign) ? ~bits : (bits | sign);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * (n - 1 - i)));
}

// Date: day, month, year (16 bits) compared year first.
void EncodeDate(const uint8_t* in, uint8_t* out) {
  // The year is little-endian: 31 December 1999, stored 1F 0C CF 07, becomes 07 CF 0C 1F.
  out[0] = in[3];
  out[1] = in[2];
  out[2] = in[1];
  out[3] = in[0];
}

void EncodeSegment(const FileSpec& spec, const KeySegment& seg, const uint8_t* in, uint8_t* out) {
  const size_t n = seg.length;
  switch (seg.type) {
    case kTypeInteger:
      EncodeInteger(in, n, out);
      break;
    case kTypeFloat:
      EncodeFloat(in, n, out);
      break;
    case kTypeDate:
      EncodeDate(in, out);
      break;
    case kTypeUnsignedBinary:
      for (size_t i = 0; i < n; ++i) out[i] = in[n - 1 - i];
      break;
    default:
      if (seg.altSequence() && spec.hasAltSequence) {
        for (size_t i = 0; i < n; ++i) out[i] = spec.altTable[in[i]];
      } else {
        std::memcpy(out, in, n);
      }
      break;
  }
  if (seg.descending()) {
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(~out[i]);
  }
}

}  // namespace

bool ExtractKey(const KeyDef& key, const uint8_t* record, size_t length, std::string* raw) {
  raw->clear();
  for (const KeySegment& seg : key.segments) {
    const size_t start = seg.position - 1u;
    // A failure here leaves the earlier segments in *raw.
    if (start + seg.length > length) return false;
    raw->append(reinterpret_cast<const char*>(record + start), seg.length);
  }
  return true;
}

std::string EncodeKey(const FileSpec& spec, const KeyDef& key, const uint8_t* raw) {
  std::string encoded;
  EncodeKeyInto(spec, key, raw, &encoded);
  return encoded;
}

// raw must not point into *encoded: the resize may move the storage, and the reversals do not work
// in place.
void EncodeKeyInto(const FileSpec& spec, const KeyDef& key, const uint8_t* raw, std::string* encoded) {
  encoded->resize(key.length);
  uint8_t* out = reinterpret_cast<uint8_t*>(&(*encoded)[0]);
  size_t offset = 0;
  for (const KeySegment& seg : key.segments) {
    EncodeSegment(spec, seg, raw + offset, out + offset);
    offset += seg.length;
  }
}

// Takes the raw key, not the encoded one, since nullValue is compared with bytes as the record
// holds them.
bool IsNullKey(const KeyDef& key, const uint8_t* raw) {
  if (!key.nullKey) return false;
  size_t offset = 0;
  for (const KeySegment& seg : key.segments) {
    for (size_t i = 0; i < seg.length; ++i) {
      if (raw[offset + i] != seg.nullValue) return false;
    }
    offset += seg.length;
  }
  return true;
}

}  // namespace btr
