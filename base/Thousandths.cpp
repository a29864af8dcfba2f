/*
 * Converts between whole numbers and decimal text in integer arithmetic, so no binary rounding
 * occurs. The reader gathers digits into one scaled number, pads it to the wanted decimals and
 * stores it only after the range test.
 */
#include "base/Thousandths.h"

#include <cstdio>

namespace {

// Every text whose number grows past this is refused, so scanning stops
// counting there instead of overflowing.
constexpr long kLargest = 31999;

}  // namespace

std::string ThousandthsToText(long value) {
  // Negating as unsigned keeps the lowest long defined; -1500 gives 1500 and then "-1.500".
  unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  char text[32];
  std::snprintf(text, sizeof text, "%s%lu.%03lu", value < 0 ? "-" : "", magnitude / 1000, magnitude % 1000);
  return text;
}

bool TextToThousandths(const char* text, int& out, int decimals, int min, int max) {
  if (!text) return false;
  long number = 0;
  bool tooLarge = false;
  bool inDecimals = false;
  int decimalsSeen = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '.') {
      inDecimals = true;
      continue;
    }
    if (*p < '0' || *p > '9') continue;
    if (inDecimals) {
      // Surplus decimals are cut, not rounded: "1.239" with two decimals gives 123.
      if (decimalsSeen == decimals) continue;
      ++decimalsSeen;
    }
    number = number * 10 + (*p - '0');
    if (number > kLargest) {
      tooLarge = true;
      // Held just above the limit, so further digits cannot overflow it.
      number = kLargest + 1;
    }
  }
  // Pads missing decimals: "2.5" with three goes from 25 to 2500.
  for (; decimalsSeen < decimals && !tooLarge; ++decimalsSeen) {
    number *= 10;
    if (number > kLargest) tooLarge = true;
  }
  if (tooLarge || number < min || number > max) return false;
  out = static_cast<int>(number);
  return true;
}
