// The text typed into a record list for type-ahead search: how each typed
// character changes it in progressive and in single-key search, the prefix
// that typing does not remove, and the key parts a search sets from it.
// Only printable 7-bit characters are ever added, at most 40 of them.
#pragma once

#include <string>
#include <vector>

class TypeAheadText {
 public:
  static constexpr int kMaxLength = 40;

  // What typing a character did.
  static constexpr int kUnchanged = 0;
  static constexpr int kChanged = 1;  // a search is due
  static constexpr int kCutBack = 2;  // cut back to the prefix; no search

  // A letter, digit, punctuation mark or space of the 7-bit range.
  static bool IsPrintable(int ch);

  const std::string& Text() const { return text_; }
  int PrefixLength() const { return prefixLength_; }
  // Keeps the first n characters (at most the text's length) from typing.
  void SetPrefixLength(int n);
  // Empties the text and forgets the prefix.
  void Clear();
  // The text becomes `prefix` (cut to the longest text), all of it kept
  // from typing.
  void SetPrefix(const std::string& prefix);

  // Types one character. In single-key search a printable character
  // replaces the text after the prefix. In progressive search Space (when
  // it resets, or with Shift) and Shift+Backspace cut the text back to its
  // prefix, a printable character is appended, Backspace removes the last
  // character after the prefix.
  int Type(int ch, bool singleKey, bool spaceResets, bool shift);

  // The comma-separated parts of a search text, one a key field; runs of
  // commas count as one and empty parts are skipped.
  static std::vector<std::string> KeyParts(const std::string& text);

 private:
  std::string text_;
  int prefixLength_ = 0;
};
