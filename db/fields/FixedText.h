// Texts kept in fixed-width, NUL-padded fields of stored records, and the
// case-insensitive comparison of the dictionary's identifiers. Case is
// folded for ASCII letters only, as the "UPPER" collating sequence does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Identifiers are at most 8 characters, stored NUL-terminated in 9 bytes.
constexpr size_t kIdLength = 8;
constexpr size_t kIdWidth = 9;

// The text of a field: its bytes up to the first NUL, at most `width`.
std::string FixedText(const uint8_t* field, size_t width);

// Zero-fills the field and copies at most `width` - 1 characters of `text`
// (null counts as empty), so the field always ends in a NUL.
void PutFixedText(uint8_t* field, size_t width, const char* text);

// Whether the field holds a NUL, so its text ends inside it.
bool IsTerminated(const uint8_t* field, size_t width);

// ASCII upper case of one byte; other bytes stand for themselves.
inline unsigned char FoldCase(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// strncmp without regard to case: -1, 0 or 1 over at most `n` characters,
// stopping at the first NUL. Null counts as empty.
int CompareNoCase(const char* a, const char* b, size_t n);

// Whether two identifiers are equal without regard to case over their first
// 8 characters.
inline bool SameId(const char* a, const char* b) { return CompareNoCase(a, b, kIdLength) == 0; }
inline bool SameId(const std::string& a, const char* b) { return SameId(a.c_str(), b); }
