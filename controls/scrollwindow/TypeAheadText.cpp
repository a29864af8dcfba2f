/*
 * Edits a search text made of a kept prefix followed by typed characters. The prefix length stays
 * between 0 and the text's length, so cutting back to it never lengthens the text.
 */
#include "controls/scrollwindow/TypeAheadText.h"

#include <algorithm>

namespace {

constexpr int kBackspace = 8;

}  // namespace

bool TypeAheadText::IsPrintable(int ch) { return ch >= 0x20 && ch <= 0x7E; }

void TypeAheadText::SetPrefixLength(int n) {
  prefixLength_ = std::clamp(n, 0, static_cast<int>(text_.size()));
}

void TypeAheadText::Clear() {
  text_.clear();
  prefixLength_ = 0;
}

void TypeAheadText::SetPrefix(const std::string& prefix) {
  text_ = prefix.substr(0, kMaxLength);
  prefixLength_ = static_cast<int>(text_.size());
}

int TypeAheadText::Type(int ch, bool singleKey, bool spaceResets, bool shift) {
  if (singleKey) {
    if (!IsPrintable(ch)) return kUnchanged;
    text_.resize(prefixLength_);
    text_ += static_cast<char>(ch);
    return kChanged;
  }
  // Tested before the printable case, because Space is printable too and would otherwise be
  // appended instead of cutting back.
  if ((ch == ' ' && (spaceResets || shift)) || (ch == kBackspace && shift)) {
    if (static_cast<int>(text_.size()) <= prefixLength_) return kUnchanged;
    text_.resize(prefixLength_);
    return kCutBack;
  }
  if (IsPrintable(ch)) {
    if (static_cast<int>(text_.size()) >= kMaxLength) return kUnchanged;
    text_ += static_cast<char>(ch);
    return kChanged;
  }
  if (ch == kBackspace && static_cast<int>(text_.size()) > prefixLength_) {
    text_.pop_back();
    return kChanged;
  }
  return kUnchanged;
}

std::vector<std::string> TypeAheadText::KeyParts(const std::string& text) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(',', i);
    if (end == std::string::npos) end = text.size();
    // For "a,,b" the second comma is found at i itself, so end equals i and nothing is added; the
    // parts are "a" and "b".
    if (end > i) parts.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  return parts;
}
