// Case rules of the program's single-byte (Windows-1252) texts: upper-casing
// and comparison without regard to case, for the letters of that code page.
#pragma once

#include <string>

char ToUpperAnsi(char c);
std::string ToUpperAnsi(const std::string& text);
// Whether a and b are equal when letters compare as their upper-case forms.
bool AnsiEqualNoCase(const std::string& a, const std::string& b);
