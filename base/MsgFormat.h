// Formatting of message texts by the Windows wsprintf conversions (%d, %i,
// %u, %x, %X, %s, %c and %%, with the flags "-", "0" and "#", a width, a
// precision and the size letters "l" and "h"), over typed arguments: an
// argument that is missing or of another kind than its conversion prints
// safely, and the result is bounded. A text is never taken as a format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class MsgArg {
 public:
  enum Kind { kSigned, kUnsigned, kText };

  MsgArg(int v) : kind_(kSigned), signed_(v) {}
  MsgArg(long v) : kind_(kSigned), signed_(v) {}
  MsgArg(long long v) : kind_(kSigned), signed_(v) {}
  MsgArg(short v) : kind_(kSigned), signed_(v) {}
  MsgArg(char v) : kind_(kSigned), signed_(static_cast<unsigned char>(v)) {}
  MsgArg(signed char v) : kind_(kSigned), signed_(v) {}
  MsgArg(unsigned v) : kind_(kUnsigned), unsigned_(v) {}
  MsgArg(unsigned long v) : kind_(kUnsigned), unsigned_(v) {}
  MsgArg(unsigned long long v) : kind_(kUnsigned), unsigned_(v) {}
  MsgArg(unsigned short v) : kind_(kUnsigned), unsigned_(v) {}
  MsgArg(unsigned char v) : kind_(kUnsigned), unsigned_(v) {}
  MsgArg(const char* v) : kind_(kText), text_(v) {}
  // The string must outlive the formatting call.
  MsgArg(const std::string& v) : kind_(kText), text_(v.c_str()) {}
  MsgArg(double) = delete;
  MsgArg(bool) = delete;

  Kind kind() const { return kind_; }
  int64_t AsSigned() const;
  uint64_t AsUnsigned() const;
  // The text of a text argument (null shows as "(null)"), or the number in
  // decimal.
  std::string AsText() const;

 private:
  Kind kind_;
  int64_t signed_ = 0;
  uint64_t unsigned_ = 0;
  const char* text_ = nullptr;
};

using MsgArgs = std::vector<MsgArg>;

// The longest formatted message, as the 512-byte block of the message boxes
// holds it.
constexpr size_t kMaxMessageLength = 511;

// Formats `format` with the arguments; the result has at most `limit`
// characters. A null format gives the empty text.
std::string FormatMessageText(const char* format, const MsgArgs& args, size_t limit = kMaxMessageLength);
