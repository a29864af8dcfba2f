/*
 * Reads and writes text in a fixed-size storage area where zeros fill the unused end. SetText and
 * GetText agree that a value may fill the storage without a terminator, so reading is bounded by
 * size and not just by a zero byte.
 */
#include "db/fields/CharacterField.h"

#include <algorithm>
#include <cstring>
#include <string>

int CharacterField::IsNull() const {
  const uint8_t* value = ValueAddress();
  return value == nullptr || GetStorageSize() <= 0 || value[0] == 0;
}

void CharacterField::SetNull() {
  uint8_t* value = ValueAddress();
  if (value != nullptr && GetStorageSize() > 0) std::memset(value, 0, GetStorageSize());
}

int CharacterField::GetText(char* buffer, int size) const {
  if (buffer == nullptr || size < 1) return kFieldBadBuffer;
  buffer[0] = '\0';
  if (GetType() != kFieldCharacter) return kFieldWrongType;
  const uint8_t* value = ValueAddress();
  // Leaves a byte for the terminator: a buffer of 5 receives "LOND" from a stored "LONDON" if the
  // field sizes allow 6.
  int limit = std::min({size - 1, GetSize(), GetStorageSize()});
  int n = 0;
  if (value != nullptr)
    while (n < limit && value[n] != 0) ++n;
  if (n > 0) std::memcpy(buffer, value, static_cast<size_t>(n));
  buffer[n] = '\0';
  return n == 0 ? kFieldEmpty : kFieldOk;
}

int CharacterField::SetText(const char* text) {
  if (text == nullptr) {
    SetNull();
    return kFieldOk;
  }
  std::string trimmed = Trimmed(text);
  if (GetType() != kFieldCharacter) return kFieldWrongType;
  uint8_t* value = ValueAddress();
  int storage = GetStorageSize();
  if (value == nullptr || storage <= 0) return kFieldOk;
  // Clearing first keeps the tail of a longer old value from showing behind a shorter new one.
  std::memset(value, 0, static_cast<size_t>(storage));
  std::memcpy(value, trimmed.data(), std::min(trimmed.size(), static_cast<size_t>(storage)));
  return kFieldOk;
}
