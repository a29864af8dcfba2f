/*
 * Turns typed reads and writes into byte transfers. Each integer passes through a small local
 * buffer and the fixed-width coders, then through ReadBytes or WriteBytes, which hand the bytes to
 * the derived stream's DoRead or DoWrite. Those two gates test the status first, so after one
 * recorded failure no transfer reaches the derived stream again.
 */
#include "base/PStream.h"

#include <cstring>
#include <vector>

#include "base/Coding.h"

bool PStream::Fail(int status) {
  if (status_ == kStreamOk) status_ = status;
  return false;
}

bool PStream::ReadBytes(void* out, size_t n) {
  if (!Good()) return false;
  // A zero-length transfer ends here, so the pointer may be null, as data() of an empty vector may
  // be.
  if (n == 0) return true;
  return DoRead(out, n);
}

bool PStream::WriteBytes(const void* data, size_t n) {
  if (!Good()) return false;
  if (n == 0) return true;
  return DoWrite(data, n);
}

bool PStream::ReadByte(uint8_t& value) { return ReadBytes(&value, 1); }

bool PStream::ReadWord(uint16_t& value) {
  uint8_t bytes[2];
  if (!ReadBytes(bytes, sizeof bytes)) return false;
  value = DecodeFixed16(bytes);
  return true;
}

bool PStream::ReadWord(int16_t& value) {
  uint16_t raw;
  if (!ReadWord(raw)) return false;
  value = static_cast<int16_t>(raw);
  return true;
}

bool PStream::ReadLong(uint32_t& value) {
  uint8_t bytes[4];
  if (!ReadBytes(bytes, sizeof bytes)) return false;
  value = DecodeFixed32(bytes);
  return true;
}

bool PStream::ReadLong(int32_t& value) {
  uint32_t raw;
  if (!ReadLong(raw)) return false;
  value = static_cast<int32_t>(raw);
  return true;
}

bool PStream::WriteByte(uint8_t value) { return WriteBytes(&value, 1); }

bool PStream::WriteWord(uint16_t value) {
  uint8_t bytes[2];
  EncodeFixed16(bytes, value);
  return WriteBytes(bytes, sizeof bytes);
}

bool PStream::WriteLong(uint32_t value) {
  uint8_t bytes[4];
  EncodeFixed32(bytes, value);
  return WriteBytes(bytes, sizeof bytes);
}

bool PStream::WriteString(const char* text) {
  if (text == nullptr) return WriteWord(0);
  size_t n = std::strlen(text) + 1;
  // The length word is signed: a longer text cannot be stored.
  if (n > 0x7FFF) return Fail(kStreamBadData);
  // The count includes the NUL: "AB" is stored with length 3 and "" with length 1, which keeps it
  // apart from a null text.
  return WriteWord(static_cast<uint16_t>(n)) && WriteBytes(text, n);
}

bool PStream::ReadString(std::string& text, bool* present) {
  int16_t n;
  if (!ReadWord(n)) return false;
  // Tested before the cast to size_t, which would turn a stored -1 into an enormous vector size.
  if (n < 0) return Fail(kStreamBadData);
  std::vector<char> bytes(static_cast<size_t>(n));
  if (n > 0 && !ReadBytes(bytes.data(), bytes.size())) return false;
  auto end = bytes.begin();
  while (end != bytes.end() && *end != 0) ++end;
  text.assign(bytes.begin(), end);
  if (present) *present = n > 0;
  return true;
}
