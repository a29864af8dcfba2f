// Text of scaled numbers: a 32-bit integer with a number of decimals (1250
// with 2 decimals is 12.50), written and read as the numeric edit control
// and other dialogs show it.
#pragma once

#include <cstdint>
#include <string>

// The characters kept from typed text.
extern const char kNumericAllowedChars[];

// With a '.', removes the trailing '0's and then a '.' that ends the text
// ("12.500" -> "12.5", "3.00" -> "3"); a text without '.' is left alone.
void TrimTrailingZeros(char* text);
// Removes, in place, every character that is not in kNumericAllowedChars.
void FilterText(char* text);

// The scaled value as a real: divided by 10 once per decimal.
double ScaledToReal(int32_t value, int decimals);
// The real multiplied by 10 once per decimal and rounded to the nearest
// integer (halves away from zero); false when that is no 32-bit value.
bool RealToScaled(double real, int decimals, int32_t* value);

// The real of the value with `decimals` digits, left-aligned.
std::string FormatScaled(int32_t value, int decimals);

// Reads the number at the start of the text: an optional '-', digits, a '.'
// and digits; nothing readable is 0. Digits beyond the decimals round the
// last one (halves away from zero). Exact for any length of text; false
// when the scaled value does not fit in 32 bits.
bool ParseScaled(const char* text, int decimals, int32_t* value);
