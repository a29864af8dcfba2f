/*
 * Reads a text from the detached copy if there is one, else from the record, and puts new text
 * only into a detached copy. TextBytes makes that choice for IsNull and GetText. Nothing here
 * writes to the record.
 */
#include "db/fields/TextField.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

const uint8_t* TextField::TextBytes(int* length) const {
  if (detached_) {
    *length = detachedLength_;
    return detached_.get();
  }
  const uint8_t* data;
  Stored(&data, length);
  return data;
}

int TextField::GetTextLength() const {
  // A detached length counts the terminating zero, which is taken off here; a length from the
  // record is returned as stored.
  if (UsesDetached()) return detachedLength_ > 0 ? detachedLength_ - 1 : 0;
  const uint8_t* data;
  int length;
  Stored(&data, &length);
  return length;
}

int TextField::IsNull() const {
  int length;
  const uint8_t* text = TextBytes(&length);
  return text == nullptr || length == 0 || text[0] == 0;
}

void TextField::SetNull() {
  if (detached_) {
    if (detachedLength_ > 0) detached_[0] = 0;
    return;
  }
  // Without a detached value an own-buffer field is null already.
  if (OwnsBuffer()) return;
  const uint8_t* data;
  int length;
  if (!Stored(&data, &length)) return;
  // A detached empty text hides the stored one until the record is packed.
  std::unique_ptr<uint8_t[]> empty(new (std::nothrow) uint8_t[1]());
  if (!empty) return;
  detached_ = std::move(empty);
  detachedLength_ = 1;
}

int TextField::GetText(char* buffer, int size) const {
  if (buffer == nullptr || size <= 0) return kFieldBadBuffer;
  int length;
  const uint8_t* text = TextBytes(&length);
  // For a record the length may include the zero, so the loop below also stops at the first zero.
  // A text cut to fit still gives kFieldOk.
  int limit = std::min(GetTextLength(), size - 1);
  limit = std::min(limit, length);
  int n = 0;
  if (text != nullptr)
    while (n < limit && text[n] != 0) ++n;
  if (n > 0) std::memcpy(buffer, text, static_cast<size_t>(n));
  buffer[n] = '\0';
  return n == 0 ? kFieldEmpty : kFieldOk;
}

int TextField::SetText(const char* text) {
  if (text == nullptr || text[0] == '\0') {
    SetNull();
    return kFieldOk;
  }
  size_t n = std::strlen(text) + 1;
  std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[n]);
  // The old value is replaced only after the copy, so a failure here leaves it in place.
  if (!copy) return kFieldNoMemory;
  std::memcpy(copy.get(), text, n);
  char* chars = reinterpret_cast<char*>(copy.get());
  TrimBlanks(chars);
  // The length stays that of the text given; the bytes behind the trimmed
  // text are zero.
  size_t kept = std::strlen(chars);
  std::memset(copy.get() + kept, 0, n - kept);
  detached_ = std::move(copy);
  detachedLength_ = static_cast<int>(n);
  return kFieldOk;
}
