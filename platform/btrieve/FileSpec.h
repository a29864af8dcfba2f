// The description of a table file as its create buffer gives it: record
// layout, keys and alternate collating sequence. Parsed and checked once at
// Create and again at every Open from the copy kept in the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace btr {

struct KeySegment {
  uint16_t position = 0;  // 1-based offset of the segment in the record
  uint16_t length = 0;
  uint16_t flags = 0;
  uint8_t type = 0;  // extended key type
  uint8_t nullValue = 0;
  bool descending() const;
  bool altSequence() const;
};

struct KeyDef {
  std::vector<KeySegment> segments;
  bool duplicates = false;
  bool modifiable = false;
  bool nullKey = false;
  uint16_t length = 0;  // sum of the segment lengths
};

struct FileSpec {
  uint16_t recordLength = 0;
  uint16_t pageSize = 0;
  uint16_t fileFlags = 0;
  std::vector<KeyDef> keys;
  bool hasAltSequence = false;
  std::array<uint8_t, 256> altTable{};
  // The create buffer as far as it describes the file: 16 + 16 * segments
  // bytes, plus the 265-byte sequence when a segment uses it.
  std::vector<uint8_t> image;

  bool variable() const;
  bool keyOnly() const;
};

// Create buffer layout (little-endian):
//   file specification, 16 bytes
//     0  2  record length          6  4  0
//     2  2  page size             10  2  file flags
//     4  2  number of keys        12  4  0
//   key specification, 16 bytes per segment, keys in order
//     0  2  position (1-based)     6  4  0
//     2  2  length                10  1  extended type
//     4  2  key flags             11  1  null value
//                                 12  4  0
//   alternate collating sequence, 265 bytes, when a segment has flag 0x20:
//     0xAC, an 8-byte name, a 256-byte translation table
// Answers 0 and fills *spec, or the status that names the first fault.
int16_t ParseFileSpec(const uint8_t* buffer, size_t length, FileSpec* spec);

// Stat image: the file specification and key specifications with the record
// count at offset 6, then the collating sequence when there is one.
std::vector<uint8_t> StatImage(const FileSpec& spec, uint32_t recordCount);

}  // namespace btr
