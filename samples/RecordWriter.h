// Writes records into one table of a dictionary through the program's own
// Btrieve table and typed fields: a record starts with every field null,
// takes values by field id, and is inserted whole.
#pragma once

#include <cstdint>
#include <memory>

class BtrieveTable;
class DataDictionary;
class Field;

class RecordWriter {
 public:
  // Opens the table; Status() tells whether that worked.
  RecordWriter(DataDictionary& dictionary, const char* tableId);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // 0 once the table is open; else the table's status.
  int Status() const { return status_; }

  // Every field null.
  void Clear();
  // Each answers false for a field the table lacks or a value it refuses.
  bool SetText(const char* fieldId, const char* text);
  bool SetInteger(const char* fieldId, int32_t value);
  bool SetNumber(const char* fieldId, double value);
  bool SetDate(const char* fieldId, int day, int month, int year);
  // The stored bytes of a variable-length value (a Text, Image or Binary field).
  bool SetBytes(const char* fieldId, const void* bytes, int size);
  // Inserts the record: the table's status.
  int Insert();

 private:
  Field* Find(const char* fieldId) const;

  std::unique_ptr<BtrieveTable> table_;
  int status_ = 0;
};
