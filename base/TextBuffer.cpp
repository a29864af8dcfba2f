/*
 * Keeps a table of line start offsets in step with the bytes of the underlying buffer. Edits let
 * the base class change the bytes first, then either shift the later starts or, when a carriage
 * return was involved, rescan through CompLines. The table keeps at least the entry 0, so even an
 * empty buffer has one line.
 */
#include "base/TextBuffer.h"

#include <cstring>

namespace {

constexpr char kLineEnd = 13;

unsigned short Clamp(int value) {
  return static_cast<unsigned short>(value < 0 ? 0 : value > 65530 ? 65530 : value);
}

}  // namespace

TextBuffer::TextBuffer(int size, int delta) : Buffer(Clamp(size), Clamp(delta)), lines_{0} {
  lines_.reserve(10);
}

void TextBuffer::Clear() {
  Buffer::Clear();
  lines_.assign(1, 0);
}

int TextBuffer::Insert(const char* text, unsigned short n) {
  const unsigned short cursor = pos_;
  if (!Buffer::Insert(text, n)) return 0;
  if (n > 0 && std::memchr(data_.get() + cursor, kLineEnd, n) != nullptr) {
    CompLines();
  } else {
    // A start equal to the cursor stays, as the new text joins that line. With the cursor at 5 and
    // n = 3, a start of 9 becomes 12.
    for (unsigned short& start : lines_)
      if (start > cursor) start = static_cast<unsigned short>(start + n);
  }
  return 1;
}

int TextBuffer::Delete(unsigned short n) {
  if (!valid_) return 0;
  int m = tail_ - pos_;
  if (n < m) m = n;
  // The bytes must be searched before the delete, while they are still in place.
  const bool lineEnd = m > 0 && std::memchr(data_.get() + pos_, kLineEnd, m) != nullptr;
  if (!Buffer::Delete(n)) return 0;
  if (lineEnd) {
    CompLines();
  } else {
    // No carriage return went, so no start lay within the deleted bytes and the subtraction cannot
    // pass the cursor.
    for (unsigned short& start : lines_)
      if (start > pos_) start = static_cast<unsigned short>(start - m);
  }
  return 1;
}

void TextBuffer::UpdatePointers() { CompLines(); }

int TextBuffer::CurLine() const {
  int line = 0;
  for (int i = 0; i < NumLines(); ++i)
    if (lines_[i] <= pos_) line = i;
  return line;
}

unsigned short TextBuffer::LineHead(int line) const {
  return line >= 0 && line < NumLines() ? lines_[line] : 0;
}

unsigned short TextBuffer::LineTail(int line) const {
  if (line < 0 || line >= NumLines()) return 0;
  if (line == NumLines() - 1) return tail_;
  return static_cast<unsigned short>(lines_[line + 1] - 1);
}

char* TextBuffer::PLine(int line) {
  if (!valid_ || line < 0 || line >= NumLines()) return nullptr;
  return data_.get() + lines_[line];
}

int TextBuffer::Insert(const string& s) {
  // A longer text would wrap in the cast below: 65536 would become 0.
  if (s.Length() > 65535) return 0;
  return Insert(s.CStr(), static_cast<unsigned short>(s.Length()));
}

void TextBuffer::CompLines() {
  lines_.assign(1, 0);
  if (!valid_) return;
  const char* data = data_.get();
  // Scanning ends at the first NUL, even before the tail.
  for (unsigned short i = 0; i < tail_ && data[i] != '\0'; ++i)
    if (data[i] == kLineEnd) lines_.push_back(static_cast<unsigned short>(i + 1));
}
