// Lengths of report and label designs are thousandths of an inch, shown and
// typed as decimal text.
#pragma once

#include <string>

// The decimal text of value / 1000 with exactly three decimals and at least
// one digit before the point: 5 gives "0.005", -1234 gives "-1.234".
std::string ThousandthsToText(long value);

// Reads typed text: digits form the number, the first point starts the
// decimals, every other character is ignored; at most `decimals` digits after
// the point count and a missing one counts as 0. A result above 31999 or
// outside min to max is refused (false, out unchanged).
bool TextToThousandths(const char* text, int& out, int decimals, int min, int max);
