/*
 * Converts between scaled integers, reals and text. Writing goes through a double and printf,
 * while parsing works on integers alone, so typed digits never pass through binary fractions. The
 * two Trim and Filter helpers edit the caller's buffer in place and only ever shorten it.
 */
#include "controls/numeric/NumericText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

const char kNumericAllowedChars[] = "01234567890.-";

void TrimTrailingZeros(char* text) {
  // Without this test "100" would lose its zeros and become "1".
  if (!text || !std::strchr(text, '.')) return;
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == '0') text[--length] = '\0';
  if (length > 0 && text[length - 1] == '.') text[--length] = '\0';
}

void FilterText(char* text) {
  if (!text) return;
  char* out = text;
  for (const char* in = text; *in; ++in) {
    if (std::strchr(kNumericAllowedChars, *in)) *out++ = *in;
  }
  *out = '\0';
}

double ScaledToReal(int32_t value, int decimals) {
  double real = value;
  for (int i = 0; i < decimals; ++i) real /= 10;
  return real;
}

bool RealToScaled(double real, int decimals, int32_t* value) {
  for (int i = 0; i < decimals && std::isfinite(real); ++i) real *= 10;
  if (!std::isfinite(real)) return false;
  double rounded = std::round(real);
  // The range is checked before the cast, which is undefined for a double outside 32 bits.
  if (rounded < INT32_MIN || rounded > INT32_MAX) return false;
  *value = static_cast<int32_t>(rounded);
  return true;
}

std::string FormatScaled(int32_t value, int decimals) {
  double real = ScaledToReal(value, decimals);
  // The first call only measures the text, so the buffer fits any number of decimals.
  int length = std::snprintf(nullptr, 0, "%-1.*f", decimals, real);
  if (length <= 0) return std::string();
  std::vector<char> text(static_cast<size_t>(length) + 1);
  std::snprintf(text.data(), text.size(), "%-1.*f", decimals, real);
  return std::string(text.data(), static_cast<size_t>(length));
}

bool ParseScaled(const char* text, int decimals, int32_t* value) {
  // The magnitude is gathered exactly and stops growing past the 32-bit
  // range, so a long typed number can never overflow.
  const int64_t kLimit = int64_t{INT32_MAX} + 1;
  const char* p = text ? text : "";
  bool negative = *p == '-';
  if (negative) ++p;
  int64_t magnitude = 0;
  bool tooBig = false;
  auto push = [&](int digit) {
    if (tooBig) return;
    magnitude = magnitude * 10 + digit;
    if (magnitude > kLimit) tooBig = true;
  };
  for (; *p >= '0' && *p <= '9'; ++p) push(*p - '0');
  if (*p == '.') ++p;
  // Missing decimals count as 0. With 2 decimals "12.5" gives 1250; "12.345" gives 1234 here, and
  // the 5 left over then rounds it to 1235.
  for (int i = 0; i < decimals; ++i) {
    if (*p >= '0' && *p <= '9')
      push(*p++ - '0');
    else
      push(0);
  }
  if (*p >= '5' && *p <= '9') ++magnitude;
  // A magnitude of 2147483648 fits only with a minus sign, as INT32_MIN.
  if (tooBig || magnitude > kLimit || (!negative && magnitude == kLimit)) return false;
  *value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}
