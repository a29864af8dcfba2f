// Builds report streams byte by byte for tests, independently of the
// writer: little-endian words, fixed-width texts, counted texts, and marks
// that remember where a part begins so a test can damage it.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class StreamBuilder {
 public:
  StreamBuilder& Word(int value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    return *this;
  }
  StreamBuilder& Byte(int value) {
    bytes.push_back(static_cast<uint8_t>(value));
    return *this;
  }
  StreamBuilder& Long(uint32_t value) { return Word(value & 0xFFFF).Word(value >> 16); }
  // The text NUL-padded to `width` bytes (cut to fill them all).
  StreamBuilder& Fixed(const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes.push_back(i < text.size() ? text[i] : 0);
    return *this;
  }
  StreamBuilder& Zeros(size_t n) { return Fixed("", n); }
  // An i16 length counting the NUL, the text and the NUL; 0 for "".
  StreamBuilder& Counted(const std::string& text) {
    if (text.empty()) return Word(0);
    Word(static_cast<int>(text.size()) + 1);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return Byte(0);
  }
  StreamBuilder& Raw(const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  StreamBuilder& Mark(const std::string& name) {
    marks[name] = bytes.size();
    return *this;
  }
  // Overwrites the word at a mark.
  void PutWord(const std::string& mark, int value) {
    bytes[marks.at(mark)] = static_cast<uint8_t>(value);
    bytes[marks.at(mark) + 1] = static_cast<uint8_t>(value >> 8);
  }

  std::vector<uint8_t> bytes;
  std::map<std::string, size_t> marks;
};
