#include "samples/RecordWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "db/DataDictionary.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/Coding.h"

namespace {

// The null Numeric value: the NaN with the sign bit clear that "+NAN"
// converts to.
constexpr uint64_t kNumericNull = 0x7FF8000000000000ull;

}  // namespace

RecordWriter::RecordWriter(DataDictionary& dictionary, const char* tableId)
    : position_(btr::kPositionBlockSize, 0)
{
  TableDef table;
  if (dictionary.FindTable(tableId, table) < 0) {
    status_ = btr::kStatusFileNotFound;
    return;
  }
  dictionary.SelectTable(tableId);
  FieldDef field;
  for (int i = dictionary.GetField(kGetFirst, 0, field); i >= 0;
       i = dictionary.GetField(kGetNext, i, field))
    fields_.push_back(field);
  dictionary.SelectTable(nullptr);
  record_.assign(static_cast<size_t>(table.RecordLength()), 0);
  std::string path = dictionary.FilePath(table);
  if (path.size() >= btr::kMaxKeyLength) {
    status_ = btr::kStatusInvalidFileName;
    return;
  }
  std::vector<uint8_t> key(btr::kMaxKeyLength, 0);
  std::memcpy(key.data(), path.c_str(), path.size());
  uint16_t length = 0;
  status_ = BtrCall(btr::kOpOpen, position_.data(), nullptr, &length, key.data(), btr::kModeNormal);
  Clear();
}

RecordWriter::~RecordWriter()
{
  if (status_ != 0) return;
  uint16_t length = 0;
  BtrCall(btr::kOpClose, position_.data(), nullptr, &length, nullptr, 0);
}

bool RecordWriter::Fits(const FieldDef& field) const
{
  return field.Offset() >= 2 &&
         static_cast<size_t>(field.Offset() + field.StorageSize()) <= record_.size();
}

const FieldDef* RecordWriter::Find(const char* fieldId) const
{
  for (const FieldDef& field : fields_)
    if (Fits(field) && SameId(field.Id(), fieldId)) return &field;
  return nullptr;
}

void RecordWriter::Clear()
{
  std::fill(record_.begin(), record_.end(), 0);
  if (record_.size() < 2) return;
  EncodeFixed16(record_.data(), static_cast<uint16_t>(record_.size()));
  for (const FieldDef& field : fields_) {
    if (!Fits(field)) continue;
    uint8_t* value = record_.data() + field.Offset();
    switch (field.Type()) {
      case kFieldShort: EncodeFixed16(value, 0x8000); break;
      case kFieldLong: EncodeFixed32(value, 0x80000000u); break;
      case kFieldNumeric: EncodeFixed64(value, kNumericNull); break;
      default: break;
    }
  }
}

bool RecordWriter::SetText(const char* fieldId, const char* text)
{
  const FieldDef* field = Find(fieldId);
  if (!field || field->Type() != kFieldCharacter) return false;
  uint8_t* value = record_.data() + field->Offset();
  size_t size = static_cast<size_t>(field->StorageSize());
  std::memset(value, 0, size);
  size_t length = text ? std::strlen(text) : 0;
  std::memcpy(value, text, length < size ? length : size);
  return true;
}

bool RecordWriter::SetInteger(const char* fieldId, int32_t value)
{
  const FieldDef* field = Find(fieldId);
  if (!field) return false;
  uint8_t* at = record_.data() + field->Offset();
  if (field->Type() == kFieldShort && value >= -32767 && value <= 32767) {
    EncodeFixed16(at, static_cast<uint16_t>(value));
    return true;
  }
  if (field->Type() == kFieldLong && value != INT32_MIN) {
    EncodeFixed32(at, static_cast<uint32_t>(value));
    return true;
  }
  return false;
}

bool RecordWriter::SetNumber(const char* fieldId, double value)
{
  const FieldDef* field = Find(fieldId);
  if (!field || field->Type() != kFieldNumeric) return false;
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  EncodeFixed64(record_.data() + field->Offset(), bits);
  return true;
}

bool RecordWriter::SetDate(const char* fieldId, int day, int month, int year)
{
  const FieldDef* field = Find(fieldId);
  if (!field || field->Type() != kFieldDate) return false;
  uint8_t* at = record_.data() + field->Offset();
  at[0] = static_cast<uint8_t>(day);
  at[1] = static_cast<uint8_t>(month);
  EncodeFixed16(at + 2, static_cast<uint16_t>(year));
  return true;
}

int RecordWriter::Insert()
{
  if (status_ != 0) return status_;
  std::vector<uint8_t> key(btr::kMaxKeyLength, 0);
  uint16_t length = static_cast<uint16_t>(record_.size());
  return BtrCall(btr::kOpInsert, position_.data(), record_.data(), &length, key.data(), 0);
}
