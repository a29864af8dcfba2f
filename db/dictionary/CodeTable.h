// The open _DDDATA table: the validation records of the dictionary's
// fields, read and written through the record manager, and the lookups of
// lookup codes, ranges and sets over them. Its layout comes from the
// dictionary's own definition of _DDDATA:
//
//   0   2   record length word
//   2   8   TABLEID            index 0: TABLEID, FIELDID, RECTYPE, CODE
//   10  8   FIELDID            index 1: TABLEID, FIELDID (duplicates)
//   18  4   RECTYPE            "LKU", "RAN" or "SET"
//   22  16  CODE
//   38  6   DESC reference: 32-bit offset and 16-bit length (counting the
//           NUL) of the text behind the fixed part; length 0 for none
//
// Character values are padded with NULs; every key segment ignores case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/dictionary/CodeArray.h"

class DataDictionary;

// Record types.
extern const char kCodeLookup[];  // "LKU"
extern const char kCodeRange[];   // "RAN"
extern const char kCodeSet[];     // "SET"

class CodeTable {
 public:
  // Takes the definition of _DDDATA from the dictionary; not valid when the
  // dictionary has none or it lacks a field the records need.
  explicit CodeTable(DataDictionary& dictionary);
  ~CodeTable();
  CodeTable(const CodeTable&) = delete;
  CodeTable& operator=(const CodeTable&) = delete;

  bool IsValid() const { return valid_; }
  bool IsOpen() const { return open_; }
  // Opens the file normally for dictionary mode 1, read-only otherwise:
  // the record manager's status.
  int Open(int mode);
  int Close();

  // Appends the table's records to the list, in key order.
  void ReadCodes(const char* tableId, CodeArray& list);
  void DeleteCodes(const char* tableId);
  // Inserts one record per entry; an insert that fails (a duplicate, say)
  // does not stop the others. 0, or the status of the first that failed;
  // 3 when the table is not open.
  int WriteCodes(const CodeArray& list);

  // 0 (the description, or the code when it has none, in the buffer when
  // one is given), -4 no such code, -3 it does not fit in `size`.
  int LookupCode(const char* tableId, const char* fieldId, const char* code, char* buffer, int size);
  // Bound 0 (low) or 1 (high) of the field's range: 0 with the bound (empty
  // when there is none), -3 a null buffer or a bound that does not fit,
  // -4 no range record.
  int GetRange(const char* tableId, const char* fieldId, int bound, char* buffer, int size);
  // 0 with the allowed characters and `caseFlag` 1 when the check respects
  // case; -4 no set record for the field; -3 the set does not fit.
  int GetSetCodes(const char* tableId, const char* fieldId, char* buffer, int size, int* caseFlag);

  // The key of index 0 and the record last read, for the lookup windows.
  void ClearKey();
  void SetKey(const char* tableId, const char* fieldId, const char* recordType, const char* code);
  // A get operation of the record manager on index 0: its status.
  int Get(uint16_t operation);
  std::string TableId() const { return Value(tableId_); }
  std::string FieldId() const { return Value(fieldId_); }
  std::string RecordType() const { return Value(recordType_); }
  std::string Code() const { return Value(code_); }
  std::string Description() const;

 private:
  struct Column {
    int offset = 0;
    int size = 0;
    int keyOffset = 0;
  };
  bool FindColumn(DataDictionary& dictionary, const char* fieldId, int type, Column& column);
  std::string Value(const Column& column) const;
  int Insert(const DdCode& entry);
  int Call(uint16_t operation, void* data, uint16_t length);

  Column tableId_, fieldId_, recordType_, code_, desc_;
  int recordLength_ = 0;
  std::string path_;
  bool valid_ = false;
  bool open_ = false;
  std::vector<uint8_t> position_;
  std::vector<uint8_t> record_;
  uint16_t dataLength_ = 0;
  std::vector<uint8_t> key_;
};
