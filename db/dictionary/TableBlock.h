// The table definition block ("TDX"): one table's whole definition as one
// self-contained block, copied through the clipboard and carried by the
// program's resources for the system tables. All integers are 16-bit
// little-endian:
//
//   0    4    "TDX" and a NUL
//   4    115  the TableDef
//   119  2    number of fields
//   121  2    number of indexes
//   123  2    number of links
//   125  2    number of validation codes
//   127  2    offset of the fields (137)
//   129  2    offset of the indexes
//   131  2    offset of the links
//   133  2    offset of the codes
//   135  2    total size of the block
//   137       the FieldDefs (88 bytes each), IndexDefs (125), LinkDefs (135),
//             then each code as four NUL-terminated strings: field id,
//             record type, code and description ("" for none)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "db/dictionary/DictRecords.h"

constexpr size_t kTableBlockHeaderSize = 137;

struct BlockCode {
  std::string fieldId;
  std::string recordType;
  std::string code;
  std::string description;
};

struct TableBlock {
  TableDef table;
  std::vector<FieldDef> fields;
  std::vector<IndexDef> indexes;
  std::vector<LinkDef> links;
  std::vector<BlockCode> codes;

  // The block; empty when it would not fit its 16-bit size word.
  std::vector<uint8_t> Encode() const;

  // Reads a block that lies within `available` bytes. False, leaving this
  // object unspecified, for anything but a sound block: another tag, a size
  // word past `available`, a part outside the block, a count that does not
  // fit, an unterminated name or string.
  bool Decode(const uint8_t* block, size_t available);

  // The size word of the block at `block`, or 0 when fewer than the header's
  // bytes are available.
  static size_t StoredSize(const uint8_t* block, size_t available);
};
