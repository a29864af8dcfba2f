/*
 * Wraps std::string in a class whose comparisons depend on one static flag. Compare and StartsWith
 * both fold characters through CompareChars, so switching the flag changes their later results at
 * once, and an order built under one setting may not hold under the other.
 */
#include "base/RtString.h"

namespace {

bool caseSensitive = true;

unsigned char Fold(char c) {
  // Unsigned values put characters from 128 up after the ASCII ones, whatever the sign of char.
  auto u = static_cast<unsigned char>(c);
  if (!caseSensitive && u >= 'a' && u <= 'z') return static_cast<unsigned char>(u - 'a' + 'A');
  return u;
}

// Compares the first n characters of a and b.
int CompareChars(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = Fold(a[i]);
    unsigned char y = Fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

string::string(const char* text) : text_(text ? text : "") {}

string::string(const char* text, size_t n) : text_(text ? std::string(text, n) : std::string()) {}

string& string::operator+=(const string& other) {
  text_ += other.text_;
  return *this;
}

string& string::operator+=(char c) {
  text_ += c;
  return *this;
}

int string::Compare(const string& other) const {
  size_t common = text_.size() < other.text_.size() ? text_.size() : other.text_.size();
  int result = CompareChars(text_.data(), other.text_.data(), common);
  if (result != 0) return result;
  // The shared part is equal here, so the shorter text comes first: "AB" sorts before "ABC".
  if (text_.size() == other.text_.size()) return 0;
  return text_.size() < other.text_.size() ? -1 : 1;
}

bool string::StartsWith(const string& prefix) const {
  // The length test must come first, because CompareChars has no bound of its own.
  return prefix.text_.size() <= text_.size() &&
         CompareChars(text_.data(), prefix.text_.data(), prefix.text_.size()) == 0;
}

bool string::SetCaseSensitive(bool on) {
  bool previous = caseSensitive;
  caseSensitive = on;
  return previous;
}

bool string::IsCaseSensitive() { return caseSensitive; }

string operator+(const string& a, const string& b) {
  string result = a;
  result += b;
  return result;
}
