/*
 * Stores, parses and compares signed 16-bit and 32-bit numbers, the definition's type choosing the
 * width. Raw and Store reach the bytes; number and text setters pass Fits first, which keeps the
 * null number from being stored as a value, and the getters test IsNull before they hand out Raw.
 * ParseInteger reads typed text and dictionary bounds alike. The six comparisons share Compared
 * and do not test this field for null, so a null takes part as the lowest number of its width.
 */
#include "db/fields/IntegerField.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "db/dictionary/DataDictionary.h"

namespace {

constexpr int32_t kShortNull = -32768;
constexpr int32_t kLongNull = INT32_MIN;
constexpr int kBoundSize = 100;

// The whole text as a signed decimal integer: an optional sign and digits,
// or a number whose fraction is all zeros ("12.00", as a number field shows
// it). False for anything else ("12abc", "abc") and beyond 64 bits.
bool ParseInteger(const std::string& text, int64_t& out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
    // Tested before multiplying, because signed overflow is undefined: a value that passes still
    // has room for value * 10 + 9.
    if (value > (INT64_MAX - 9) / 10) return false;
    value = value * 10 + (text[i] - '0');
  }
  // A sign alone or ".00" has no digits and is refused.
  if (digits == 0) return false;
  // "12." and "12.00" both run to the end and give 12; "12.50" stops at the 5 and fails the next
  // test.
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && text[i] == '0';) ++i;
  if (i != text.size()) return false;
  out = negative ? -value : value;
  return true;
}

// The 32-bit number a Field holds by its own type byte (Short sign-extended,
// anything else as 32 bits); bytes it lacks count as 0.
int32_t RawOf(const Field& field) {
  uint8_t bytes[4] = {};
  field.GetBytes(bytes, field.GetType() == kFieldShort ? 2 : 4);
  if (field.GetType() == kFieldShort) return DecodeSigned16(bytes);
  return DecodeSigned32(bytes);
}

// This field's stored number against the other's in a type that holds
// both: against a Numeric field (a filter's constant beyond this field's
// width) as doubles, a null one comparing as NaN does.
template <class Compare>
int Compared(int32_t mine, const Field& other, Compare compare) {
  if (other.GetType() == kFieldNumeric) {
    double theirs = 0.0;
    // Against NaN just not-equal holds, so IsNotEqual answers 1 and the other five answer 0.
    if (other.GetDouble(theirs) != kFieldOk) theirs = std::nan("");
    return compare(static_cast<double>(mine), theirs) ? 1 : 0;
  }
  return compare(mine, RawOf(other)) ? 1 : 0;
}

}  // namespace

int32_t IntegerField::Raw() const {
  const uint8_t* value = ValueAddress();
  // A Field without a buffer reads as null.
  if (value == nullptr) return IsShort() ? kShortNull : kLongNull;
  if (IsShort()) return DecodeSigned16(value);
  return DecodeSigned32(value);
}

void IntegerField::Store(int32_t value) {
  uint8_t* at = ValueAddress();
  if (at == nullptr) return;
  if (IsShort())
    EncodeFixed16(at, static_cast<uint16_t>(value));
  else
    EncodeFixed32(at, static_cast<uint32_t>(value));
}

// The lower bound is exclusive because it is the null number: a Short takes -32767 to 32767. The
// wide parameter lets a parsed number be judged before it is narrowed; 70000 cut to 16 bits would
// turn into 4464.
bool IntegerField::Fits(int64_t value) const {
  if (IsShort()) return value > kShortNull && value <= INT16_MAX;
  return value > kLongNull && value <= INT32_MAX;
}

int IntegerField::IsNull() const {
  if (!IsInteger()) return 1;
  return Raw() == (IsShort() ? kShortNull : kLongNull);
}

void IntegerField::SetNull() {
  if (IsInteger()) Store(IsShort() ? kShortNull : kLongNull);
}

int IntegerField::GetText(char* buffer, int size) const {
  if (buffer == nullptr || size <= 0) return kFieldBadBuffer;
  // Emptied first, so the early returns below leave a terminated text; a null value shows as ""
  // with kFieldOk.
  buffer[0] = '\0';
  if (!IsInteger()) return kFieldWrongType;
  if (IsNull()) return kFieldOk;
  char text[16];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(Raw()));
  size_t n = std::strlen(text);
  // Text that does not fit is cut and reported: -1234 into 4 bytes gives "-12" and
  // kFieldBadBuffer.
  bool cut = n > static_cast<size_t>(size - 1);
  if (cut) n = static_cast<size_t>(size - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return cut ? kFieldBadBuffer : kFieldOk;
}

int IntegerField::SetText(const char* text) {
  if (text == nullptr) {
    SetNull();
    return kFieldOk;
  }
  std::string trimmed = Trimmed(text);
  if (!IsInteger()) return kFieldWrongType;
  if (trimmed.empty()) {
    SetNull();
    return kFieldOk;
  }
  int64_t value = 0;
  // Both tests come before Store, so refused text leaves the old value.
  if (!ParseInteger(trimmed, value) || !Fits(value)) return kFieldRefused;
  Store(static_cast<int32_t>(value));
  return kFieldOk;
}

int IntegerField::GetLong(int32_t& out) const {
  if (!IsInteger()) return kFieldWrongType;
  // Null still sets `out` to 0; the status is what tells it from a stored 0.
  if (IsNull()) {
    out = 0;
    return kFieldEmpty;
  }
  out = Raw();
  return kFieldOk;
}

int IntegerField::GetShort(int16_t& out) const {
  if (!IsInteger()) return kFieldWrongType;
  if (IsNull()) {
    out = 0;
    return kFieldEmpty;
  }
  int32_t value = Raw();
  // Matters for a Long: 40000 is refused and `out` keeps what it had, while -32768 is an ordinary
  // number there.
  if (value < INT16_MIN || value > INT16_MAX) return kFieldRefused;
  out = static_cast<int16_t>(value);
  return kFieldOk;
}

int IntegerField::GetDouble(double& out) const {
  if (!IsInteger()) return kFieldWrongType;
  if (IsNull()) {
    out = 0.0;
    return kFieldEmpty;
  }
  out = Raw();
  return kFieldOk;
}

int IntegerField::SetLong(int32_t value) {
  if (!IsInteger()) return kFieldWrongType;
  if (!Fits(value)) return kFieldRefused;
  Store(value);
  return kFieldOk;
}

int IntegerField::SetDouble(double value) {
  if (!IsInteger()) return kFieldWrongType;
  double low = IsShort() ? -32768.0 : -2147483648.0;
  double high = IsShort() ? 32767.0 : 2147483647.0;
  // Tested before the cast, since converting a double outside the target's range is undefined. The
  // negated form also refuses NaN, for which both comparisons are false.
  if (!(value > low && value <= high)) return kFieldRefused;
  // Drops the fraction toward zero: 12.9 is stored as 12 and -32767.5 as -32767.
  int32_t truncated = static_cast<int32_t>(value);
  if (!Fits(truncated)) return kFieldRefused;
  Store(truncated);
  return kFieldOk;
}

// Compares numbers where the base class compares text, so 9 is refused under a low bound of "10".
// Both bounds are inclusive; one that is empty or does not parse sets no limit. Null passes here,
// as Validate deals with required values beforehand.
int IntegerField::CheckRange(DataDictionary& dictionary) {
  if (IsNull()) return kFieldOk;
  int32_t value = Raw();
  char bound[kBoundSize] = {};
  int64_t limit = 0;
  if (dictionary.GetRangeLow(def_.TableId().c_str(), def_.Id().c_str(), bound, kBoundSize) == 0 &&
      bound[0] != '\0' && ParseInteger(Trimmed(bound), limit) && value < limit)
    return kFieldRefused;
  // Cleared so that a call that writes nothing does not leave the low bound to be read as the high
  // one.
  bound[0] = '\0';
  if (dictionary.GetRangeHigh(def_.TableId().c_str(), def_.Id().c_str(), bound, kBoundSize) == 0 &&
      bound[0] != '\0' && ParseInteger(Trimmed(bound), limit) && value > limit)
    return kFieldRefused;
  return kFieldOk;
}

int IntegerField::IsEqual(const Field& other) const { return Compared(Raw(), other, std::equal_to<>()); }
int IntegerField::IsNotEqual(const Field& other) const {
  return Compared(Raw(), other, std::not_equal_to<>());
}
int IntegerField::IsGreater(const Field& other) const { return Compared(Raw(), other, std::greater<>()); }
int IntegerField::IsLess(const Field& other) const { return Compared(Raw(), other, std::less<>()); }
int IntegerField::IsGreaterOrEqual(const Field& other) const {
  return Compared(Raw(), other, std::greater_equal<>());
}
int IntegerField::IsLessOrEqual(const Field& other) const {
  return Compared(Raw(), other, std::less_equal<>());
}
