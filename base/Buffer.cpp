/*
 * Edits text at a cursor inside one block, which Insert replaces by a larger one when the new
 * bytes do not fit. Callers place the cursor with SetPos, Next or Prev before they insert or
 * delete. When the first allocation failed, edits answer 0 and the pointer methods answer null.
 */
#include "base/Buffer.h"

#include <cstring>
#include <new>

namespace {

constexpr long kMaxBlock = 65530;

}  // namespace

Buffer::Buffer(unsigned short size, unsigned short delta) : delta_(delta) {
  if (size == 0) size = 1;
  data_.reset(new (std::nothrow) char[size]);
  if (data_) {
    data_[0] = '\0';
    size_ = size;
    valid_ = 1;
  }
}

Buffer::~Buffer() = default;

void Buffer::Clear() {
  if (!valid_) return;
  tail_ = 0;
  pos_ = 0;
  data_[0] = '\0';
}

int Buffer::Insert(char c) { return Insert(&c, 1); }

int Buffer::Insert(const char* text, unsigned short n) {
  if (!valid_) return 0;
  // The extra 1 is the NUL: with size 10 and tail 7, two more bytes fit, three do not.
  if (static_cast<long>(tail_) + n + 1 > size_) {
    // The larger of the two steps always suffices, because tail_ + 1 never exceeds size_.
    long step = delta_ > n ? delta_ : n;
    long newSize = size_ + step;
    if (newSize > kMaxBlock) return 0;
    std::unique_ptr<char[]> block(new (std::nothrow) char[newSize]);
    if (!block) return 0;
    std::memcpy(block.get(), data_.get(), tail_ + 1);
    data_ = std::move(block);
    size_ = static_cast<unsigned short>(newSize);
    // Runs before the insertion itself, so an override still sees the old tail and cursor.
    UpdatePointers();
  }
  char* data = data_.get();
  if (pos_ < tail_) std::memmove(data + pos_ + n, data + pos_, tail_ - pos_);
  if (n > 0) std::memcpy(data + pos_, text, n);
  tail_ = static_cast<unsigned short>(tail_ + n);
  pos_ = static_cast<unsigned short>(pos_ + n);
  data[tail_] = '\0';
  return 1;
}

int Buffer::Delete(unsigned short n) {
  if (!valid_) return 0;
  int m = tail_ - pos_;
  if (n < m) m = n;
  if (m <= 0) return 0;
  char* data = data_.get();
  // The extra byte moves the closing NUL along with the text behind the gap.
  std::memmove(data + pos_, data + pos_ + m, tail_ - pos_ - m + 1);
  tail_ = static_cast<unsigned short>(tail_ - m);
  data[tail_] = '\0';
  return m;
}

int Buffer::Next() {
  if (pos_ >= tail_) return 0;
  ++pos_;
  return 1;
}

int Buffer::Prev() {
  if (pos_ == 0) return 0;
  --pos_;
  return 1;
}

char* Buffer::PPos() { return valid_ ? data_.get() + pos_ : nullptr; }

char* Buffer::PAt(unsigned short index) { return valid_ && index < size_ ? data_.get() + index : nullptr; }

char* Buffer::PData() { return valid_ ? data_.get() : nullptr; }

unsigned short Buffer::SetPos(unsigned short p) {
  if (p <= tail_) pos_ = p;
  return pos_;
}

int Buffer::SetTail(unsigned short t) {
  if (!valid_ || t >= size_) return 0;
  tail_ = t;
  data_[t] = '\0';
  // The cursor may not stay behind the end, or the next Delete would count
  // the bytes between them as text.
  if (pos_ > tail_) pos_ = tail_;
  return 1;
}

void Buffer::UpdatePointers() {}
