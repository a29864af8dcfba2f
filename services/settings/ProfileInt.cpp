/*
 * Scans the text once from the left, keeping the sign aside until the digits are summed.
 */
#include "services/settings/ProfileInt.h"

bool ParseProfileInt(const std::string& text, long& value) {
  if (text.empty()) return false;
  size_t i = 0;
  while (i < text.size() && static_cast<unsigned char>(text[i]) <= ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long parsed = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    parsed = parsed * 10 + (text[i] - '0');
    // Tested after each digit, so even a very long row of digits cannot overflow the sum.
    if (parsed > 100000) return false;
  }
  value = negative ? -parsed : parsed;
  return true;
}
