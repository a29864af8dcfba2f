// String: the program's own counted text (text, length, capacity), used
// beside the run-time string class. Every change that reallocates leaves a
// block of exactly length + 1 bytes. Allocation failures leave the text as
// it was, except in the constructor from a text, which then holds no block
// at all (Text() null, length and capacity 0).
#pragma once

#include <memory>

class String {
 public:
  String();
  String(const char* text);  // a null text gives the empty string
  String(const String&) = delete;
  String& operator=(const String&) = delete;
  virtual ~String();

  // Empties the text. With `release` (or without a block) the block becomes
  // a fresh one-byte block; otherwise it is kept and zero-filled.
  void Clear(bool release);

  // An empty or null text and the NUL character change nothing.
  void Append(const String& other);
  void Append(const char* text);
  void Append(char c);

  // A null text, and the NUL character, assign the empty string.
  void Assign(const String& other);
  void Assign(const char* text);
  void Assign(char c);

  // REQUIRES: 0 <= index < Capacity(); there is no range test.
  char* CharAt(int index) { return text_.get() + index; }

  const char* Text() const { return text_.get(); }
  int Length() const { return length_; }
  int Capacity() const { return capacity_; }

 private:
  // Replaces the block by a fresh one holding a followed by b; false (and
  // nothing changed) when it cannot be allocated.
  bool Replace(const char* a, int aLength, const char* b, int bLength);

  std::unique_ptr<char[]> text_;
  int length_ = 0;
  int capacity_ = 0;
};
