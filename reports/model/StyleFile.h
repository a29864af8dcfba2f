// Style records and style files. A style record of _STYLES begins with a
// StyleHeader (its fixed fields STRMID to TYPE); a style file is a sequence
// of entries, each a StyleHeader followed at once by the style's body, the
// bytes of its STYLE field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "reports/model/ReportStyle.h"
#include "reports/model/StyleHeader.h"

// A style of that category read from its body, or null when the category is
// unknown or the body is cut short or damaged. `*used`, when given, takes
// the count of bytes the body took.
std::unique_ptr<ReportStyle> ReadStyleBody(int category, const uint8_t* data, size_t size,
                                           size_t* used = nullptr);

// The body of a style as it is stored; empty when it cannot be written.
std::vector<uint8_t> StyleBody(const ReportStyle& style);

struct StyleFileEntry {
  StyleHeader header;
  std::unique_ptr<ReportStyle> style;
};

// Reads the entries of a style file in order into `out`, stopping at the
// first damaged one: 0 when the whole file was read, else IDS_NOT_A_STYLE_FILE
// (a tag that is neither "LABEL" nor "ENVEL", an unknown category or one
// that disagrees with the tag, a header or body cut short, a body of another
// category: without its category the body's length is unknown, so nothing
// after it can be read); the entries before it stay in `out`.
int ReadStyleFile(const uint8_t* data, size_t size, std::vector<StyleFileEntry>& out);

// Appends one entry: the record's header bytes and its body.
void AppendStyleEntry(std::vector<uint8_t>& file, const uint8_t* header, const uint8_t* body,
                      size_t bodySize);
