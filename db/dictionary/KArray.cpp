/*
 * Orders two records by one key segment, with the type bits of the flags choosing an integer,
 * string or byte comparison. The helpers answer -1, 0 or 1 in ascending order, and
 * CompareKeySegment turns the sign for a descending segment. A result of 0 lets
 * KArray::CompareKeys go on to the next segment.
 */
#include "db/dictionary/KArray.h"

namespace {

int Sign(long value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

int CompareInteger(const uint8_t* a, const uint8_t* b, uint16_t length) {
  switch (length) {
    case 1:
      return Sign(static_cast<int8_t>(a[0]) - static_cast<int8_t>(b[0]));
    case 2:
      return Sign(static_cast<long>(DecodeSigned16(a)) - DecodeSigned16(b));
    case 4: {
      int32_t x = DecodeSigned32(a), y = DecodeSigned32(b);
      // Compared instead of subtracted, since the difference of two 32-bit values may not fit:
      // 2147483647 minus -1 overflows.
      return x < y ? -1 : x > y ? 1 : 0;
    }
    default:
      return 0;  // other widths have no integer order
  }
}

int CompareString(const uint8_t* a, const uint8_t* b, uint16_t length, bool noCase) {
  for (uint16_t i = 0; i < length; ++i) {
    unsigned char x = noCase ? FoldCase(a[i]) : a[i];
    unsigned char y = noCase ? FoldCase(b[i]) : b[i];
    if (x != y) return x < y ? -1 : 1;
    // Both strings end here, so bytes behind the terminator do not count: "AB", 0, "X" equals
    // "AB", 0, "Y", while CompareBytes tells them apart.
    if (x == 0) return 0;
  }
  return 0;
}

int CompareBytes(const uint8_t* a, const uint8_t* b, uint16_t length, bool noCase) {
  for (uint16_t i = 0; i < length; ++i) {
    unsigned char x = noCase ? FoldCase(a[i]) : a[i];
    unsigned char y = noCase ? FoldCase(b[i]) : b[i];
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

int CompareKeySegment(const KeySegment& segment, const uint8_t* a, const uint8_t* b) {
  int result;
  switch (segment.flags & kKeyTypeMask) {
    case kKeyInteger:
      result = CompareInteger(a, b, segment.length);
      break;
    case kKeyString:
      result = CompareString(a, b, segment.length, false);
      break;
    case kKeyStringNoCase:
      result = CompareString(a, b, segment.length, true);
      break;
    case kKeyBytes:
      result = CompareBytes(a, b, segment.length, false);
      break;
    case kKeyBytesNoCase:
      result = CompareBytes(a, b, segment.length, true);
      break;
    default:
      result = 0;
      break;  // an unknown type orders nothing
  }
  return (segment.flags & kKeyDescending) ? -result : result;
}
