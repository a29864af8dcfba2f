/*
 * Keeps a number as eight encoded bytes at the field's value address and converts it to and from
 * text and integers. Setters end in Store and getters read through Value, while IsNull looks at
 * the raw bytes. Text to be stored and bounds from the dictionary go through the same ParseNumber.
 * The display picture is checked when it is set, because GetText later gives it to snprintf as the
 * format.
 */
#include "db/fields/NumericField.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "db/dictionary/DataDictionary.h"

namespace {

constexpr size_t kPictureLength = 10;
constexpr int kBoundSize = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the picture is literal text with exactly one floating-point
// conversion whose width and precision have at most two digits each.
bool IsSoundPicture(const std::string& picture) {
  int conversions = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    if (picture[i] != '%') continue;
    if (++i >= picture.size()) return false;
    if (picture[i] == '%') continue;
    while (i < picture.size() && std::strchr("-+ #0", picture[i]) != nullptr) ++i;
    // Stops after two digits, so in "%100f" the second '0' is taken for the conversion letter and
    // the picture is refused.
    for (int n = 0; n < 2 && i < picture.size() && IsDigit(picture[i]); ++n) ++i;
    if (i < picture.size() && picture[i] == '.') {
      ++i;
      for (int n = 0; n < 2 && i < picture.size() && IsDigit(picture[i]); ++n) ++i;
    }
    // strchr also finds the terminating zero of "feg", hence the separate test for a zero
    // character.
    if (i >= picture.size() || std::strchr("feg", picture[i]) == nullptr || picture[i] == '\0') return false;
    ++conversions;
  }
  // GetText passes exactly one double: a second conversion would read an argument that is not
  // there, and none would drop the value.
  return conversions == 1;
}

double FromBytes(const uint8_t* bytes) {
  uint64_t bits = DecodeFixed64(bytes);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool IsNullBytes(const uint8_t* bytes) {
  uint8_t null[8];
  uint64_t bits;
  double nan = Field::NanValue();
  std::memcpy(&bits, &nan, sizeof bits);
  EncodeFixed64(null, bits);
  return std::memcmp(bytes, null, sizeof null) == 0;
}

}  // namespace

// The syntax is checked by hand first, since strtod alone would also take "inf", "nan",
// hexadecimal and the head of a longer text. `out` is written only on success.
bool NumericField::ParseNumber(const std::string& text, double& out) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // ".5" and "5." pass, while "-" and "." have no digit and fail.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j >= text.size() || !IsDigit(text[j])) return false;
    while (j < text.size() && IsDigit(text[j])) ++j;
    i = j;
  }
  // Text after the number ("12abc") is no number: storing its head would
  // keep something the user never typed.
  if (i != text.size()) return false;
  double value = std::strtod(text.c_str(), nullptr);
  if (std::isinf(value)) return false;
  out = value;
  return true;
}

double NumericField::Value() const {
  const uint8_t* at = ValueAddress();
  return at ? FromBytes(at) : NanValue();
}

void NumericField::Store(double value) {
  uint8_t* at = ValueAddress();
  if (at == nullptr) return;
  // Every NaN is stored as the one null value.
  if (std::isnan(value)) value = NanValue();
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  EncodeFixed64(at, bits);
}

int NumericField::IsNull() const {
  const uint8_t* at = ValueAddress();
  return at == nullptr || IsNullBytes(at);
}

void NumericField::SetNull() { Store(NanValue()); }

int NumericField::GetText(char* buffer, int size) const {
  if (buffer == nullptr || size < 1) return kFieldBadBuffer;
  // A null value thus gives an empty text with kFieldOk.
  buffer[0] = '\0';
  if (IsNull()) return kFieldOk;
  double value = Value();
  int needed;
  if (!picture_.empty()) {
    needed = std::snprintf(buffer, static_cast<size_t>(size), picture_.c_str(), value);
  } else {
    int width = GetSize() < size ? GetSize() : size;
    needed = std::snprintf(buffer, static_cast<size_t>(size), "%-*.*f", width, def_.Decimals(), value);
  }
  if (needed < 0) {
    buffer[0] = '\0';
    return kFieldBadBuffer;
  }
  // snprintf returns the full length without the zero: 5 characters need a size of 6. On refusal
  // the buffer keeps the cut text.
  if (needed + 1 > size) return kFieldBadBuffer;
  TrimBlanks(buffer);
  return kFieldOk;
}

int NumericField::SetText(const char* text) {
  if (text == nullptr) {
    SetNull();
    return kFieldOk;
  }
  std::string trimmed = Trimmed(text);
  if (trimmed.empty()) {
    SetNull();
    return kFieldOk;
  }
  double value;
  // A refused text leaves the old value in place.
  if (!ParseNumber(trimmed, value)) return kFieldRefused;
  Store(value);
  return kFieldOk;
}

int NumericField::GetLong(int32_t& out) const {
  if (IsNull()) {
    out = 0;
    return kFieldEmpty;
  }
  double value = Value();
  // Negated so that a NaN other than null is refused too. -2147483648 itself is refused; what
  // passes is cut toward zero, 2.9 to 2 and -2.9 to -2.
  if (!(value > -2147483648.0 && value <= 2147483647.0)) return kFieldRefused;
  out = static_cast<int32_t>(value);
  return kFieldOk;
}

int NumericField::GetShort(int16_t& out) const {
  if (IsNull()) {
    out = 0;
    return kFieldEmpty;
  }
  double value = Value();
  if (!(value > -32768.0 && value <= 32767.0)) return kFieldRefused;
  out = static_cast<int16_t>(value);
  return kFieldOk;
}

int NumericField::GetDouble(double& out) const {
  if (IsNull()) {
    out = 0.0;
    return kFieldEmpty;
  }
  out = Value();
  return kFieldOk;
}

int NumericField::SetLong(int32_t value) {
  Store(value);
  return kFieldOk;
}

int NumericField::SetDouble(double value) {
  Store(value);
  return kFieldOk;
}

// Both bounds are inclusive: with a low bound of 10, 10 passes and 9.99 is refused. A bound that
// is absent or no number sets no limit, and a null value passes.
int NumericField::CheckRange(DataDictionary& dictionary) {
  if (IsNull()) return kFieldOk;
  double value = Value();
  char bound[kBoundSize] = {};
  double limit;
  if (dictionary.GetRangeLow(def_.TableId().c_str(), def_.Id().c_str(), bound, kBoundSize) == 0 &&
      bound[0] != '\0' && ParseNumber(Trimmed(bound), limit) && !(value >= limit))
    return kFieldRefused;
  // Emptied so that the low bound cannot be read as the high one.
  bound[0] = '\0';
  if (dictionary.GetRangeHigh(def_.TableId().c_str(), def_.Id().c_str(), bound, kBoundSize) == 0 &&
      bound[0] != '\0' && ParseNumber(Trimmed(bound), limit) && value > limit)
    return kFieldRefused;
  return kFieldOk;
}

void NumericField::SetNumericFormat(const char* picture) {
  picture_.clear();
  if (picture == nullptr) return;
  // The cut comes before the check: "Total: %8.2f" becomes "Total: %8.", which has no conversion
  // letter, so the default format applies.
  std::string candidate = std::string(picture).substr(0, kPictureLength);
  if (IsSoundPicture(candidate)) picture_ = candidate;
}

bool NumericField::Comparable(const Field& other, double& mine, double& theirs) const {
  if (other.GetType() != kFieldNumeric || IsNull() || other.IsNull()) return false;
  uint8_t bytes[8] = {};
  other.GetBytes(bytes, sizeof bytes);
  mine = Value();
  theirs = FromBytes(bytes);
  return true;
}

int NumericField::IsEqual(const Field& other) const {
  double a, b;
  return Comparable(other, a, b) && a == b;
}
// Not the negation of IsEqual: with a null on either side both give 0.
int NumericField::IsNotEqual(const Field& other) const {
  double a, b;
  return Comparable(other, a, b) && a != b;
}
int NumericField::IsGreater(const Field& other) const {
  double a, b;
  return Comparable(other, a, b) && a > b;
}
int NumericField::IsLess(const Field& other) const {
  double a, b;
  return Comparable(other, a, b) && a < b;
}
int NumericField::IsGreaterOrEqual(const Field& other) const {
  double a, b;
  return Comparable(other, a, b) && a >= b;
}
int NumericField::IsLessOrEqual(const Field& other) const {
  double a, b;
  return Comparable(other, a, b) && a <= b;
}
