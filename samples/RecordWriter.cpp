/*
 * Fills and inserts records of one table, with the status from opening it deciding what later
 * calls do. Setters reach their field through Find, which answers null when the table is not open,
 * so they return false without touching it. Insert does not call Clear itself.
 */
#include "samples/RecordWriter.h"

#include "base/Date.h"
#include "db/tables/BtrieveTable.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"

RecordWriter::RecordWriter(DataDictionary& dictionary, const char* tableId)
    : table_(std::make_unique<BtrieveTable>(&dictionary, tableId)) {
  // A table that is not valid is not opened but gets a nonzero status, which also keeps the
  // destructor from closing it.
  status_ = table_->IsValid() ? table_->Open(0) : btr::kStatusFileNotFound;
  if (status_ == 0) Clear();
}

RecordWriter::~RecordWriter() {
  if (status_ == 0) table_->Close();
}

Field* RecordWriter::Find(const char* fieldId) const {
  return status_ == 0 ? table_->FindField(fieldId) : nullptr;
}

void RecordWriter::Clear() {
  if (status_ == 0) table_->ClearRecord();
}

bool RecordWriter::SetText(const char* fieldId, const char* text) {
  Field* field = Find(fieldId);
  return field && field->SetText(text) == kFieldOk;
}

bool RecordWriter::SetInteger(const char* fieldId, int32_t value) {
  Field* field = Find(fieldId);
  return field && field->SetLong(value) == kFieldOk;
}

bool RecordWriter::SetNumber(const char* fieldId, double value) {
  Field* field = Find(fieldId);
  return field && field->SetDouble(value) == kFieldOk;
}

bool RecordWriter::SetDate(const char* fieldId, int day, int month, int year) {
  Field* field = Find(fieldId);
  // Date takes the year first, the reverse of this method's order.
  return field && field->SetDate(Date(year, month, day)) == kFieldOk;
}

bool RecordWriter::SetBytes(const char* fieldId, const void* bytes, int size) {
  Field* field = Find(fieldId);
  if (!field || !field->IsVariableLength()) return false;
  field->SetBytes(bytes, size);
  // Success is judged by the length the field now holds: 80 after passing 100 answers false.
  return field->GetDataLength() == size;
}

int RecordWriter::Insert() {
  if (status_ != 0) return status_;
  int32_t position = 0;
  return table_->Insert(&position);
}
