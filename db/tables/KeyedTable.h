// KeyedTable: a Table with a key buffer and one Field per segment of the
// current index laid over it, the segments packed from offset 0 in index
// order, each with its field's storage size. The key buffer is at least
// 128 bytes and large enough for the longest key of the table's indexes.
#pragma once

#include "db/tables/Table.h"

class KeyedTable : public Table {
 public:
  // The smallest key buffer.
  static constexpr int kMinKeyLength = 128;

  KeyedTable(Database* database, const char* tableId) : Table(database, tableId) {}
  KeyedTable(DataDictionary* dictionary, const char* tableId) : Table(dictionary, tableId) {}
  ~KeyedTable() override;

  int SetDataLength(int length) override = 0;
  int Open(int mode) override;
  int Close() override;
  int GetKeyLength() const override { return keyLength_; }
  uint8_t* GetKeyBuffer() const override { return keyBuffer_; }
  void ClearKey() override;
  int BuildKeyFields() override;
  // Stores the index; when open, builds its key fields (513 when that fails).
  int SetIndex(int index) override;
  int GetIndex() const override { return currentIndex_; }
  int BuildIndexKeyFields(int index, std::vector<std::unique_ptr<Field>>& fields) override;
  int GetKeyFieldCount() const override { return keyFields_.Count(); }
  Field* GetKeyField(int n) const override { return keyFields_.Get(n); }
  Field* FindKeyField(const string& fieldId) const override { return keyFields_.FindById(fieldId); }

 protected:
  // The bytes allocated for the key buffer: the key, and room for the
  // longest key and file path the record manager takes.
  int KeyAreaSize() const;
  // The key length of an index, by its fields' value spans; -1 when a
  // segment names no field.
  int IndexKeyLength(const IndexDef& index);

  FieldList keyFields_{5, 1};
  uint8_t* keyBuffer_ = nullptr;  // owned; key Fields are bound through its address
  uint16_t keyLength_ = kMinKeyLength;
  uint16_t keyExtent_ = 0;
  int currentIndex_ = 0;

 private:
  void FreeKeyBuffer();
  // Appends one Field per segment of the index to `out`: 511 when a
  // segment's field is missing, 0 otherwise.
  int MakeKeyFields(const IndexDef& index, std::vector<std::unique_ptr<Field>>& out);
};
