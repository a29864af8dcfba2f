// Writes records into one table of a dictionary through the record
// manager: a record starts with every field null, takes values by field id
// in the stored formats, and is inserted whole. Only for the fixed-length
// field types (Character, Short, Long, Numeric, Date).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class DataDictionary;
struct FieldDef;

class RecordWriter {
 public:
  // Opens the table's file; Status() tells whether that worked.
  RecordWriter(DataDictionary& dictionary, const char* tableId);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  // 0 once the file is open; else the record manager's status, or 12 for a
  // table the dictionary does not have.
  int Status() const { return status_; }

  // Every field null, the length word set.
  void Clear();
  // Each answers false for a field the table lacks or of another type.
  bool SetText(const char* fieldId, const char* text);
  bool SetInteger(const char* fieldId, int32_t value);
  bool SetNumber(const char* fieldId, double value);
  bool SetDate(const char* fieldId, int day, int month, int year);
  // Inserts the record: the record manager's status.
  int Insert();

  const std::vector<uint8_t>& Record() const { return record_; }

 private:
  // Whether the field lies inside the record, behind the length word.
  bool Fits(const FieldDef& field) const;
  const FieldDef* Find(const char* fieldId) const;

  std::vector<FieldDef> fields_;
  std::vector<uint8_t> record_;
  std::vector<uint8_t> position_;
  int status_ = 0;
};
