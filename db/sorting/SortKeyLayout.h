// The key of a view's sort file: the sort fields' values in storage form,
// one after the other, then the 4-byte position of the source record, which
// makes every key unique. Built from the sort list and the view's fields;
// also writes the create buffer of the key-only sort file.
//
// Create buffer (little-endian), 16 * (sort fields) + 297 bytes:
//   0   2  record length: key length + 4     file specification
//   2   2  page size 1024
//   4   2  number of keys: 1
//   10  2  file flags 0x10 (key-only)
//   16  16 per sort field: position (offset + 1), length (storage size),
//          flags 0x100 + 0x10, + 0x40 descending, + 0x20 for Character;
//          byte 10 extended type (0 string, 1 integer, 2 float, 3 date)
//   then 16 for the position: position key length + 1, length 4, flags
//          0x100, type 14 (unsigned binary)
//   then the 265-byte collating sequence "UPPER" when a field is Character
// (at least 256 bytes; the rest is 0).
#pragma once

#include <cstdint>
#include <vector>

#include "db/dictionary/DictRecords.h"

class SortSource;
class Field;

struct SortField {
  int fieldIndex;  // view field
  bool descending;
  int offset;  // in the key
  int length;  // the field's storage size
  int type;    // the FieldDef type
};

class SortKeyLayout {
 public:
  // The record manager's key buffer, which the key and position must fit.
  static constexpr int kKeyBufferSize = 256;
  static constexpr int kMaxKey = 255;
  static constexpr int kPositionSize = 4;
  static constexpr int kPageSize = 1024;

  // Items of the comma-separated list name view fields (ignoring case), cut
  // at their first "-", which marks descending order. Empty items, items
  // that name no view field, and items on Text, Image or Binary fields
  // (whose stored bytes are a reference, not the value) are skipped. The
  // first item that would not fit the key buffer ends the key there.
  void Build(const char* sortList, SortSource& source);

  const std::vector<SortField>& Fields() const { return fields_; }
  int KeyLength() const { return keyLength_; }
  int RecordLength() const { return keyLength_ + kPositionSize; }
  bool HasCharacter() const;

  // REQUIRES: collatingSequence holds 265 bytes when HasCharacter().
  std::vector<uint8_t> CreateBuffer(const uint8_t* collatingSequence) const;

  // Writes the key of the current record into `record` (RecordLength()
  // bytes): each sort field's value (Character values zeroed after their
  // end, so that stale bytes never order a key), then the position.
  // REQUIRES: values[i] is the view field of Fields()[i].
  void FillKey(uint8_t* record, const std::vector<Field*>& values, int32_t position) const;
  // The source position at the end of a sort record.
  int32_t SourcePosition(const uint8_t* record) const;

  // The extended key type for a FieldDef type.
  static int KeyType(int fieldType);

 private:
  std::vector<SortField> fields_;
  int keyLength_ = 0;
};
