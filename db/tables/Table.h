// Table: record-at-a-time access to one table of the data dictionary, the
// record-source interface that Btrieve tables, buffer tables and views all
// offer. It keeps the record buffer laid out as the dictionary describes
// it, one typed Field per dictionary field bound into that buffer (through
// the address of the buffer pointer, so that a replaced buffer needs no
// re-binding), an optional attached Filter and the file path.
//
// Record layout (in the buffer and in the table file):
//   0              2  total length of the record, variable part included
//   2              …  the dictionary fields at their FieldDef offsets
//   record length  …  the values of the variable-length fields, packed in
//                     field order and named by their 6-byte references
//
// States:
//   invalid (the constructor did not find the table)
//   closed --Open--> open (record buffer, Fields) --Close--> closed
// Field pointers taken from a table are good only while it stays open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/RtString.h"
#include "db/DbObject.h"
#include "db/dictionary/DictRecords.h"
#include "db/EngineStatus.h"
#include "db/fields/FieldList.h"

class DataDictionary;
class Database;
class Field;
class Filter;
struct FilterDef;

// Lock biases of the record manager.
constexpr int kLockSingleWait = 100;
constexpr int kLockSingleNoWait = 200;
constexpr int kLockMultipleWait = 300;
constexpr int kLockMultipleNoWait = 400;

class Table : public DbObject {
 public:
  Table(Database* database, const char* tableId);
  Table(DataDictionary* dictionary, const char* tableId);
  ~Table() override;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  virtual int IsOpen() const { return open_; }
  virtual int IsValid() const { return valid_; }
  virtual int GetBufferSize() const { return bufferSize_; }
  // REQUIRES: the table is closed (501 otherwise).
  virtual int SetBufferSize(int bytes);
  virtual void ClearRecord();
  virtual int PackRecord() { return kDbOk; }
  virtual int SetDataLength(int) { return kDbOk; }
  virtual int GetDataLength() const { return dataLength_; }
  virtual uint8_t* GetRecordBuffer() const { return recordBuffer_; }
  virtual uint8_t** GetRecordBufferRef() { return &recordBuffer_; }
  virtual const TableDef* GetTableDef() const { return &tableDef_; }
  virtual int Open(int mode);
  virtual int Close();
  virtual int Get(int op, int32_t* position) = 0;
  virtual int GetDirect(int32_t position, int lockBias) = 0;
  virtual int Insert(int32_t* position) = 0;
  virtual int Update(int32_t* position) = 0;
  virtual int Delete() = 0;
  virtual int GetPosition(int32_t* position) = 0;
  virtual int Step(int op, int32_t* position) = 0;
  // Re-reads the current record with the lock bias added to Get Direct.
  virtual int Lock(int lockBias);
  virtual int Unlock(int32_t position) = 0;
  virtual void ReservedHook() = 0;
  virtual int AddFilter(const FilterDef* def, FieldList* values) = 0;
  virtual int AddFilterFromTable(const FilterDef* def, Table* values) = 0;
  virtual int AddFilterFrom(Filter* other, int group) = 0;
  virtual int RemoveFilter(int group) = 0;
  virtual void EnableFilter(int flag) = 0;
  virtual int GetFieldCount() = 0;
  virtual int GetFieldDef(int index, FieldDef* out) = 0;
  virtual int FindFieldDef(const string& fieldId, FieldDef* out, int* index) = 0;
  virtual Field* GetField(int index) const { return fields_.Get(index); }
  virtual Field* FindField(const string& fieldId) const { return fields_.FindById(fieldId); }
  virtual int GetRecordCount(int32_t* count) = 0;
  virtual int GetFilePath(char* buffer, int size);
  virtual int GetFilePathLength();
  virtual void SetFilePath(const char* path);
  virtual int FileExists();
  virtual int CreateFile(const char* path, const uint8_t* collatingSequence);
  virtual int DeleteFile();
  virtual int ReservedQuery() { return 1; }
  virtual int BuildFields();
  virtual int GetKeyLength() const = 0;
  virtual uint8_t* GetKeyBuffer() const = 0;
  virtual void ClearKey() = 0;
  virtual int BuildKeyFields() = 0;
  virtual int SetIndex(int index) = 0;
  virtual int GetIndex() const = 0;
  virtual int ReservedQueryA() = 0;
  virtual int ReservedQueryB() = 0;
  virtual int GetIndexCount() = 0;
  virtual int GetIndexDef(int index, IndexDef* out) = 0;
  virtual int GetLinkCount() = 0;
  virtual int FindLinkDef(const string& linkId, LinkDef* out) = 0;
  virtual int GetLinkDef(int index, LinkDef* out) = 0;
  // Copies the link's associated table id: 0 for a null buffer, a size
  // below 9 or no such link (nothing written), else 1.
  virtual int GetLinkTable(const string& linkId, char* buffer, int size);
  virtual int GetLinkSegmentCount(const string& linkId);
  // This table's field index of the link's foreign-key segment, or -1.
  virtual int GetLinkSegmentField(const string& linkId, int segment);
  // The first link (in GetLinkDef order) whose foreign key holds the field.
  virtual int FindLinkOfField(const string& fieldId, string* linkId);
  // Fills `fields` (emptied first) with one Field per segment of the index,
  // laid over the key buffer as the key fields are; 0 for no such index.
  virtual int BuildIndexKeyFields(int index, std::vector<std::unique_ptr<Field>>& fields) = 0;
  virtual int GetKeyFieldCount() const = 0;
  virtual Field* GetKeyField(int n) const = 0;
  virtual Field* FindKeyField(const string& fieldId) const = 0;
  // The positions that GetDirect will be asked for next are the 4-byte
  // values at `offset` of the records the record-manager file of
  // positionBlock reads in order (a view's sort file), or, with null,
  // come from nowhere: a table of the record manager then reads them in
  // batches. Changes no answer.
  virtual void FollowPositions(const void* /*positionBlock*/, int /*offset*/) {}

  Database* GetDatabase() const { return database_; }
  DataDictionary* GetDictionary() const { return dictionary_; }
  Filter* GetFilter() const { return filter_.get(); }
  int IsFilterEnabled() const { return filterEnabled_; }

 protected:
  // A Field bound through `bufferRef` by the type byte; null when the
  // buffer is missing, the type is unknown or the value would not lie
  // inside `extent` bytes.
  static std::unique_ptr<Field> CreateBoundField(uint8_t** bufferRef, const uint16_t* extent,
                                                 const FieldDef& def);
  // Replaces the record buffer; the Fields follow it.
  void InstallRecordBuffer(uint8_t* buffer, int size);
  // The file's path, zero-terminated, in a buffer of at least a key
  // buffer's size, however long the path: the key buffer of the calls that
  // name the file. Empty when there is no path.
  std::vector<char> PathKey();

  FieldList fields_{20, 5};
  std::unique_ptr<Filter> filter_;
  TableDef tableDef_;
  int open_ = 0;
  int valid_ = 0;
  Database* database_ = nullptr;
  DataDictionary* dictionary_ = nullptr;
  uint8_t* recordBuffer_ = nullptr;  // owned
  uint16_t bufferSize_ = 0;
  uint16_t dataLength_ = 0;
  int filterEnabled_ = 0;
  bool hasPathOverride_ = false;
  std::string pathOverride_;

 private:
  void Find(const char* tableId);
  void FreeRecordBuffer();
};
