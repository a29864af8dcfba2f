// StyleHeader: what a style record of _STYLES begins with (its fixed
// fields STRMID to TYPE) and what stands before each style in a style file.
//
// StyleHeader (43 bytes, little-endian; a new one is all zero):
//   0   6  tag "LABEL" or "ENVEL", zero-padded
//   6  33  name, NUL-terminated
//  39   2  category (1 label, 2 envelope)
//  41   2  type
#pragma once

#include <cstdint>
#include <string>

constexpr int kStyleHeaderSize = 43;
constexpr int kStyleTagSize = 6;
constexpr int kStyleNameSize = 33;

class ReportStyle;

struct StyleHeader {
  std::string tag;
  std::string name;
  int category = 0;
  int type = 0;

  // The header of a style: its category's tag, name, category and type.
  static StyleHeader Of(const ReportStyle& style);
  // REQUIRES: `out` holds kStyleHeaderSize bytes.
  void Encode(uint8_t* out) const;
  // REQUIRES: `in` holds kStyleHeaderSize bytes.
  void Decode(const uint8_t* in);
};

// The tag of a category ("LABEL", "ENVEL"), or null for another.
const char* StyleTagOf(int category);
