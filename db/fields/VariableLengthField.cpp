/*
 * Finds a value either in a detached heap copy or through the record's reference, the detached one
 * taking precedence. SetBytes fills only the detached copy; SetNull drops it and also zeroes the
 * length in a bound record.
 */
#include "db/fields/VariableLengthField.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr int kLengthAt = 4;  // the reference's 16-bit length follows the 32-bit offset

}  // namespace

VariableLengthField::~VariableLengthField() = default;

// Both outputs are set before the first return, so callers may use them without testing the
// result.
bool VariableLengthField::Stored(const uint8_t** data, int* length) const {
  *data = nullptr;
  *length = 0;
  if (OwnsBuffer()) return false;
  const uint8_t* reference = ValueAddress();
  if (reference == nullptr) return false;
  // Only the low word of the offset is read.
  int offset = DecodeFixed16(reference);
  int n = DecodeFixed16(reference + kLengthAt);
  if (n == 0) return false;
  // With an extent of 120, offset 100 and length 20 just fit; length 21 does not.
  if (Extent() != nullptr && offset + n > *Extent()) return false;
  *data = BufferBase() + offset;
  *length = n;
  return true;
}

int VariableLengthField::GetDataLength() const {
  if (UsesDetached()) return detachedLength_;
  const uint8_t* data;
  int length;
  Stored(&data, &length);
  return length;
}

void VariableLengthField::FreeDetachedData() {
  detached_.reset();
  detachedLength_ = 0;
}

int VariableLengthField::IsNull() const { return GetDataLength() == 0; }

void VariableLengthField::SetNull() {
  FreeDetachedData();
  if (OwnsBuffer()) return;
  uint8_t* reference = ValueAddress();
  // A zero length alone makes the reference null; the offset stays.
  if (reference != nullptr) EncodeFixed16(reference + kLengthAt, 0);
}

void VariableLengthField::GetBytes(void* buffer, int size) const {
  if (buffer == nullptr || size <= 0) return;
  if (detached_) {
    std::memcpy(buffer, detached_.get(), static_cast<size_t>(std::min(size, detachedLength_)));
    return;
  }
  const uint8_t* data;
  int length;
  // With no value the buffer stays untouched, so the caller must preset it.
  if (Stored(&data, &length)) std::memcpy(buffer, data, static_cast<size_t>(std::min(size, length)));
}

void VariableLengthField::SetBytes(const void* bytes, int size) {
  if (bytes == nullptr || size <= 0) return;
  std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[size]);
  // A failed allocation leaves the old value.
  if (!copy) return;
  std::memcpy(copy.get(), bytes, static_cast<size_t>(size));
  detached_ = std::move(copy);
  detachedLength_ = size;
}
