/*
 * Constructors, appends and assignments all go through Replace, which joins up to two pieces in a
 * new block of the exact size and then swaps it in. Spare capacity is not reused, so each append
 * that adds text copies the whole of it.
 */
#include "base/String.h"

#include <cstring>
#include <new>

String::String() { Replace(nullptr, 0, nullptr, 0); }

String::String(const char* text) {
  Replace(text, text ? static_cast<int>(std::strlen(text)) : 0, nullptr, 0);
}

String::~String() = default;

bool String::Replace(const char* a, int aLength, const char* b, int bLength) {
  int length = aLength + bLength;
  std::unique_ptr<char[]> block(new (std::nothrow) char[length + 1]);
  if (!block) return false;
  if (aLength > 0) std::memcpy(block.get(), a, aLength);
  if (bLength > 0) std::memcpy(block.get() + aLength, b, bLength);
  block[length] = '\0';
  // The old block is released only now, after both copies, so either piece may lie inside it;
  // appending a text to itself relies on this.
  text_ = std::move(block);
  length_ = length;
  capacity_ = length + 1;
  return true;
}

void String::Clear(bool release) {
  if (release || !text_) {
    // When even one byte cannot be allocated, the old block is still dropped and Text() becomes
    // null.
    if (!Replace(nullptr, 0, nullptr, 0)) {
      text_.reset();
      capacity_ = 0;
    }
  } else {
    std::memset(text_.get(), 0, capacity_);
  }
  length_ = 0;
}

void String::Append(const String& other) {
  if (other.length_ > 0) Replace(text_.get(), length_, other.text_.get(), other.length_);
}

void String::Append(const char* text) {
  if (text != nullptr && text[0] != '\0')
    Replace(text_.get(), length_, text, static_cast<int>(std::strlen(text)));
}

void String::Append(char c) {
  if (c != '\0') Replace(text_.get(), length_, &c, 1);
}

void String::Assign(const String& other) {
  if (&other != this) Replace(other.text_.get(), other.length_, nullptr, 0);
}

void String::Assign(const char* text) {
  Replace(text, text ? static_cast<int>(std::strlen(text)) : 0, nullptr, 0);
}

void String::Assign(char c) { Replace(&c, c != '\0' ? 1 : 0, nullptr, 0); }
