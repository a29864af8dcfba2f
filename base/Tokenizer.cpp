/*
 * Cuts a private copy of the list into C strings by overwriting commas with terminators, so items
 * are handed out without further allocation.
 */
#include "base/Tokenizer.h"

#include <cstring>
#include <new>

Tokenizer::Tokenizer(const string& text) { Reset(text); }

Tokenizer& Tokenizer::Reset(const string& text) {
  size_ = static_cast<int>(text.Length());
  copy_.reset(new (std::nothrow) char[size_ + 1]);
  if (copy_) {
    std::memcpy(copy_.get(), text.CStr(), size_);
    copy_[size_] = '\0';
  }
  current_ = nullptr;
  position_ = -1;
  return *this;
}

const char* Tokenizer::NextToken() {
  if (!copy_) return nullptr;
  if (++position_ >= size_) {
    current_ = nullptr;
    copy_.reset();
    return nullptr;
  }
  char* text = copy_.get();
  const int start = position_;
  while (position_ < size_ && text[position_] != ',') ++position_;
  // For "a,,b" the comma at 1 becomes the terminator and position_ moves to 2, so the next call
  // starts at 3.
  if (position_ < size_) {
    text[position_] = '\0';
    while (position_ + 1 < size_ && text[position_ + 1] == ',') ++position_;
  }
  current_ = text + start;
  return current_;
}
