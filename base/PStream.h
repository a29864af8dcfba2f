// A persistent byte stream: the base of the memory and file streams that
// stored designs, reports, styles and the dictionary are written through.
// Integers are little-endian; every read and write is all-or-nothing.
//
// Failures are sticky: the first failed read, write or seek records its
// status, and every later operation fails at once without touching the data,
// so a writer may check Good() once after a run of writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Stream statuses (Status()).
constexpr int kStreamOk = 0;
constexpr int kStreamEnd = 1;      // a read or seek past the end of the data
constexpr int kStreamFull = 2;     // a write past the end of a fixed buffer
constexpr int kStreamBadData = 3;  // a stored length that cannot be right
constexpr int kStreamIoError = 4;  // the file system refused a read or write
constexpr int kStreamNotOpen = 5;  // a file stream that is not open

class PStream {
 public:
  virtual ~PStream() = default;
  PStream(const PStream&) = delete;
  PStream& operator=(const PStream&) = delete;

  bool Good() const { return status_ == kStreamOk; }
  int Status() const { return status_; }

  // Offset of the next byte read or written, from the start of the stream.
  virtual uint32_t Tell() const = 0;

  bool ReadBytes(void* out, size_t n);
  bool WriteBytes(const void* data, size_t n);

  bool ReadByte(uint8_t& value);
  bool ReadWord(uint16_t& value);
  bool ReadWord(int16_t& value);
  bool ReadLong(uint32_t& value);
  bool ReadLong(int32_t& value);

  bool WriteByte(uint8_t value);
  bool WriteWord(uint16_t value);
  bool WriteLong(uint32_t value);

  // A text is stored as a 16-bit length that counts its terminating NUL,
  // then the characters and the NUL; a null text is stored as length 0.
  bool WriteString(const char* text);
  // Reads a text written by WriteString. `present` (when given) tells a
  // stored text, even an empty one, from a null one. A stored text without
  // its NUL is taken whole; a negative length fails with kStreamBadData.
  bool ReadString(std::string& text, bool* present = nullptr);

 protected:
  PStream() = default;

  // Moves exactly n bytes, or records the failure with Fail() and returns
  // false. A memory stream leaves `out` untouched on failure.
  // REQUIRES: the stream is Good().
  virtual bool DoRead(void* out, size_t n) = 0;
  virtual bool DoWrite(const void* data, size_t n) = 0;

  // Records the first failure; returns false for the caller's convenience.
  bool Fail(int status);

 private:
  int status_ = kStreamOk;
};
