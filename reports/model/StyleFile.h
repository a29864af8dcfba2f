// Style records and style files. A style record of _STYLES begins with a
// StyleHeader (its fixed fields STRMID to TYPE); a style file is a sequence
// of entries, each a StyleHeader followed at once by the style's body, the
// bytes of its STYLE field.
//
// StyleHeader (43 bytes, little-endian):
//   0   6  tag "LABEL" or "ENVEL", zero-padded
//   6  33  name, NUL-terminated
//  39   2  category (1 label, 2 envelope)
//  41   2  type
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reports/model/ReportStyle.h"

constexpr int kStyleHeaderSize = 43;
constexpr int kStyleTagSize = 6;
constexpr int kStyleNameSize = 33;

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

// A style of that category read from its body, or null when the category is
// unknown or the body is cut short or damaged.
std::unique_ptr<ReportStyle> ReadStyleBody(int category, const uint8_t* data, size_t size);

struct StyleFileEntry {
  StyleHeader header;
  std::unique_ptr<ReportStyle> style;
};

// Reads the entries of a style file in order into `out`, stopping at the
// first damaged one: 0 when the whole file was read, else IDS_NOT_A_STYLE_FILE
// (a tag that is neither "LABEL" nor "ENVEL", a tag and category that
// disagree, a header or body cut short, a body of another category); the
// entries before it stay in `out`.
int ReadStyleFile(const uint8_t* data, size_t size, std::vector<StyleFileEntry>& out);

// Appends one entry: the record's header bytes and its body.
void AppendStyleEntry(std::vector<uint8_t>& file, const uint8_t* header, const uint8_t* body,
                      size_t bodySize);
