// The data buffer of the record manager's Create operation for a table of
// the dictionary, made from its TableDef, fields and indexes:
//
//   0   2   record length              file specification
//   2   2   page size
//   4   2   number of indexes
//   6   4   0
//   10  2   file flags: 0x0001 variable-length records, 0x0002 blank truncation
//   12  4   0
//   16  16 per segment, indexes in dictionary order, segments in order:
//       0   2  key position (field offset + 1)
//       2   2  key length (field storage size)
//       4   2  key flags (below)
//       6   4  0
//       10  1  extended type: 0 Character, 1 Short and Long, 2 Numeric, 3 Date
//       11  1  null value 0
//       12  4  0
//   then 265  the alternate collating sequence, when a segment uses it
//
// Key flags: 0x0001 duplicates, 0x0002 modifiable, 0x0008 null key, 0x0010
// another segment follows, 0x0020 alternate collating sequence (a Character
// segment that ignores case), 0x0040 descending, 0x0100 extended type.
// The buffer is always 16 + 16 * segments + 265 bytes long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class DataDictionary;

// The alternate collating sequence: 0xAC, an 8-byte name, 256 bytes.
constexpr size_t kCollatingSequenceSize = 265;

// Statuses of BuildCreateBuffer besides 0.
constexpr int kCreateNoField = 513;    // a segment names no field of the table
constexpr int kCreateBadKeyType = 49;  // a segment on a Text, Image or Binary field
constexpr int kCreateNoSequence = 48;  // a segment needs the sequence, none was given

// Fills `buffer` for the table: 0, or a status above (nothing to create).
// `collatingSequence` (kCollatingSequenceSize bytes) may be null. The
// dictionary's selection is kept.
int BuildCreateBuffer(DataDictionary& dictionary, const char* tableId, const uint8_t* collatingSequence,
                      std::vector<uint8_t>& buffer);
