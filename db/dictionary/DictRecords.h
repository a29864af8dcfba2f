// The records of the data dictionary, each kept in its stored byte layout:
// the .DDF file and table definition blocks hold them byte for byte, and
// the keyed arrays address their key segments by offset into these bytes.
// The accessors read and write each field explicitly, little-endian; bytes
// behind a terminator and reserved bytes of a new record are zero, and
// reserved bytes of a record read from a file are kept as read.
//
// DictionaryHeader (74 bytes)       TableDef (115 bytes)
//   0   9  database id                0   9  table id
//   9  33  description                9  33  description
//  42   2  version (150 current)     42   2  table type (1 Btrieve)
//  44  30  reserved                  44   2  file flags (0x01 variable, 0x02 blank truncation)
//                                    46   2  user-table word (0 system table)
//                                    48   2  record length
//                                    50   2  page size
//                                    52  13  file name
//                                    65  50  directory ("" database dir, "$" program dir)
//
// FieldDef (88 bytes)               IndexDef (125 bytes)
//   0   9  table id                   0   9  table id
//   9   9  field id                   9  33  index name
//  18  33  description               42   2  flags (0x01 modifiable, 0x02 duplicates, 0x04 null key)
//  51   1  type                      44   1  segment count, 1 to 8
//  52   2  declared size             45  72  8 segment field ids of 9 bytes
//  54   2  storage size             117   8  segment bytes (0x01 descending, 0x02 no case)
//  56   2  offset in the record
//  58   1  case control             LinkDef (135 bytes)
//  59   2  flags                      0   9  table id (holds the foreign key)
//  61   1  decimal places             9   9  link id
//  62  16  reserved                  18  33  link name
//  78   1  validation kind           51   2  integrity on delete
//  79   9  reserved                  53   9  associated table id
//                                    62   1  foreign key field count, 1 to 8
//                                    63  72  8 foreign key field ids of 9 bytes
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

#include "base/SArray.h"
#include "db/fields/FixedText.h"
#include "base/Coding.h"

// Common base: the stored bytes and the field helpers over them.
struct StoredRecordBase {};

template <size_t N>
struct StoredRecord : StoredRecordBase {
  static constexpr int kSize = static_cast<int>(N);
  uint8_t bytes[N] = {};

 protected:
  std::string Text(size_t offset, size_t width) const { return FixedText(bytes + offset, width); }
  void SetText(size_t offset, size_t width, const char* text) { PutFixedText(bytes + offset, width, text); }
  bool Terminated(size_t offset, size_t width) const { return IsTerminated(bytes + offset, width); }
  uint16_t Word(size_t offset) const { return DecodeFixed16(bytes + offset); }
  void SetWord(size_t offset, uint16_t value) { EncodeFixed16(bytes + offset, value); }
};

// The stored records travel in "SA" and "KA" streams as their bytes.
template <typename T>
struct SArrayElement<T, std::enable_if_t<std::is_base_of_v<StoredRecordBase, T>>> {
  static constexpr int kSize = T::kSize;
  static constexpr bool kStreamable = true;
  static void Encode(const T& record, uint8_t* out) {
    for (int i = 0; i < kSize; ++i) out[i] = record.bytes[i];
  }
  static void Decode(const uint8_t* in, T& record) {
    for (int i = 0; i < kSize; ++i) record.bytes[i] = in[i];
  }
};

constexpr int kDictionaryVersion = 150;

struct DictionaryHeader : StoredRecord<74> {
  std::string DatabaseId() const { return Text(0, kIdWidth); }
  void SetDatabaseId(const char* id) { SetText(0, kIdWidth, id); }
  std::string Description() const { return Text(9, 33); }
  void SetDescription(const char* text) { SetText(9, 33, text); }
  int Version() const { return DecodeSigned16(bytes + 42); }
  void SetVersion(int version) { SetWord(42, static_cast<uint16_t>(version)); }
  bool IsSound() const { return Terminated(0, kIdWidth) && Terminated(9, 33); }
};

constexpr int kTableTypeBtrieve = 1;
constexpr int kFileVariableLength = 0x01;
constexpr int kFileBlankTruncation = 0x02;

struct TableDef : StoredRecord<115> {
  std::string Id() const { return Text(0, kIdWidth); }
  void SetId(const char* id) { SetText(0, kIdWidth, id); }
  std::string Description() const { return Text(9, 33); }
  void SetDescription(const char* text) { SetText(9, 33, text); }
  int Type() const { return DecodeSigned16(bytes + 42); }
  void SetType(int type) { SetWord(42, static_cast<uint16_t>(type)); }
  int FileFlags() const { return Word(44); }
  void SetFileFlags(int flags) { SetWord(44, static_cast<uint16_t>(flags)); }
  // 0 for a system table of the database, nonzero for any other table.
  int UserTable() const { return DecodeSigned16(bytes + 46); }
  void SetUserTable(int word) { SetWord(46, static_cast<uint16_t>(word)); }
  int RecordLength() const { return Word(48); }
  void SetRecordLength(int length) { SetWord(48, static_cast<uint16_t>(length)); }
  int PageSize() const { return Word(50); }
  void SetPageSize(int size) { SetWord(50, static_cast<uint16_t>(size)); }
  std::string FileName() const { return Text(52, 13); }
  void SetFileName(const char* name) { SetText(52, 13, name); }
  std::string Directory() const { return Text(65, 50); }
  void SetDirectory(const char* directory) { SetText(65, 50, directory); }
  bool IsSound() const {
    return Terminated(0, kIdWidth) && Terminated(9, 33) && Terminated(52, 13) && Terminated(65, 50);
  }
};

// Field types (the type byte).
constexpr int kFieldCharacter = 0;
constexpr int kFieldShort = 1;
constexpr int kFieldLong = 2;
constexpr int kFieldNumeric = 3;
constexpr int kFieldDate = 4;
constexpr int kFieldText = 5;
constexpr int kFieldImage = 6;
constexpr int kFieldBinary = 7;

// Field flags.
constexpr int kFieldRequired = 0x01;
constexpr int kFieldVariable = 0x02;
constexpr int kFieldComparable = 0x04;
constexpr int kFieldFixedSegment = 0x10;
constexpr int kFieldPrimarySegment = 0x20;

// Validation kinds.
constexpr int kValidateNone = 0;
constexpr int kValidateRange = 1;
constexpr int kValidateLookup = 2;
constexpr int kValidateSet = 3;

struct FieldDef : StoredRecord<88> {
  std::string TableId() const { return Text(0, kIdWidth); }
  void SetTableId(const char* id) { SetText(0, kIdWidth, id); }
  std::string Id() const { return Text(9, kIdWidth); }
  void SetId(const char* id) { SetText(9, kIdWidth, id); }
  std::string Description() const { return Text(18, 33); }
  void SetDescription(const char* text) { SetText(18, 33, text); }
  int Type() const { return bytes[51]; }
  void SetType(int type) { bytes[51] = static_cast<uint8_t>(type); }
  int Size() const { return Word(52); }
  void SetSize(int size) { SetWord(52, static_cast<uint16_t>(size)); }
  int StorageSize() const { return Word(54); }
  void SetStorageSize(int size) { SetWord(54, static_cast<uint16_t>(size)); }
  int Offset() const { return Word(56); }
  void SetOffset(int offset) { SetWord(56, static_cast<uint16_t>(offset)); }
  // 0 none, 1 upper case, 3 digits only.
  int CaseControl() const { return bytes[58]; }
  void SetCaseControl(int control) { bytes[58] = static_cast<uint8_t>(control); }
  int Flags() const { return Word(59); }
  void SetFlags(int flags) { SetWord(59, static_cast<uint16_t>(flags)); }
  int Decimals() const { return bytes[61]; }
  void SetDecimals(int decimals) { bytes[61] = static_cast<uint8_t>(decimals); }
  int Validation() const { return bytes[78]; }
  void SetValidation(int kind) { bytes[78] = static_cast<uint8_t>(kind); }
  bool IsSound() const { return Terminated(0, kIdWidth) && Terminated(9, kIdWidth) && Terminated(18, 33); }
};

constexpr int kMaxSegments = 8;

// Index flags and segment bytes.
constexpr int kIndexModifiable = 0x01;
constexpr int kIndexDuplicates = 0x02;
constexpr int kIndexNullKey = 0x04;
constexpr int kSegmentDescending = 0x01;
constexpr int kSegmentNoCase = 0x02;

struct IndexDef : StoredRecord<125> {
  std::string TableId() const { return Text(0, kIdWidth); }
  void SetTableId(const char* id) { SetText(0, kIdWidth, id); }
  std::string Name() const { return Text(9, 33); }
  void SetName(const char* text) { SetText(9, 33, text); }
  int Flags() const { return Word(42); }
  void SetFlags(int flags) { SetWord(42, static_cast<uint16_t>(flags)); }
  int SegmentCount() const { return bytes[44]; }
  void SetSegmentCount(int count) { bytes[44] = static_cast<uint8_t>(count); }
  // REQUIRES: 0 <= i < kMaxSegments, for these four.
  std::string Segment(int i) const { return Text(45 + kIdWidth * i, kIdWidth); }
  void SetSegment(int i, const char* fieldId) { SetText(45 + kIdWidth * i, kIdWidth, fieldId); }
  int SegmentFlags(int i) const { return bytes[117 + i]; }
  void SetSegmentFlags(int i, int flags) { bytes[117 + i] = static_cast<uint8_t>(flags); }
  bool IsSound() const {
    if (!Terminated(0, kIdWidth) || !Terminated(9, 33) || SegmentCount() > kMaxSegments) return false;
    for (int i = 0; i < kMaxSegments; ++i)
      if (!Terminated(45 + kIdWidth * i, kIdWidth)) return false;
    return true;
  }
};

// Referential integrity on delete (LinkDef offset 51).
constexpr int kLinkLeave = 0x10;
constexpr int kLinkSetNull = 0x20;
constexpr int kLinkDelete = 0x40;
constexpr int kLinkCancel = 0x80;
constexpr int kLinkAsk = 0x100;

struct LinkDef : StoredRecord<135> {
  std::string TableId() const { return Text(0, kIdWidth); }
  void SetTableId(const char* id) { SetText(0, kIdWidth, id); }
  std::string Id() const { return Text(9, kIdWidth); }
  void SetId(const char* id) { SetText(9, kIdWidth, id); }
  std::string Name() const { return Text(18, 33); }
  void SetName(const char* text) { SetText(18, 33, text); }
  int Integrity() const { return Word(51); }
  void SetIntegrity(int rule) { SetWord(51, static_cast<uint16_t>(rule)); }
  std::string AssociatedTable() const { return Text(53, kIdWidth); }
  void SetAssociatedTable(const char* id) { SetText(53, kIdWidth, id); }
  int KeyCount() const { return bytes[62]; }
  void SetKeyCount(int count) { bytes[62] = static_cast<uint8_t>(count); }
  // REQUIRES: 0 <= i < kMaxSegments.
  std::string KeyField(int i) const { return Text(63 + kIdWidth * i, kIdWidth); }
  void SetKeyField(int i, const char* fieldId) { SetText(63 + kIdWidth * i, kIdWidth, fieldId); }
  bool IsSound() const {
    if (!Terminated(0, kIdWidth) || !Terminated(9, kIdWidth) || !Terminated(18, 33) ||
        !Terminated(53, kIdWidth) || KeyCount() > kMaxSegments)
      return false;
    for (int i = 0; i < kMaxSegments; ++i)
      if (!Terminated(63 + kIdWidth * i, kIdWidth)) return false;
    return true;
  }
};
