// Tokenizer: splits its own copy of a comma-separated list (field lists,
// sort lists, numbered settings, option strings) one item at a time. Only
// the comma separates: spaces belong to the items, runs of commas between
// items give no empty item, a leading comma gives one empty first item.
#pragma once

#include <memory>

#include "base/RtString.h"

class Tokenizer {
 public:
  explicit Tokenizer(const string& text);
  Tokenizer(const Tokenizer&) = delete;
  Tokenizer& operator=(const Tokenizer&) = delete;

  // Drops the old copy and starts again before the first item of `text`.
  Tokenizer& Reset(const string& text);
  // The next item, or null when there are no more; the pointer stays valid
  // until the next Reset or the tokenizer's end.
  const char* NextToken();
  // The item returned last, or null.
  const char* Current() const { return current_; }

 private:
  std::unique_ptr<char[]> copy_;  // cut in place; null once used up
  const char* current_ = nullptr;
  int position_ = -1;  // the character that ended the last item
  int size_ = 0;
};
