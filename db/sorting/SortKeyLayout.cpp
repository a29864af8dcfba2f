/*
 * Translates a view's sort list into one composite key and fills that key for each record. Build
 * must run first: it fixes the offsets and lengths that CreateBuffer describes to the record
 * manager and FillKey writes to, so both must follow the same field list. The source position ends
 * each record and leads SourcePosition back to the view's record once the file is in order.
 */
#include "db/sorting/SortKeyLayout.h"

#include <cstring>
#include <string>

#include "base/AnsiCase.h"
#include "base/RtString.h"
#include "base/Tokenizer.h"
#include "db/fields/Field.h"
#include "db/sorting/SortSource.h"
#include "platform/btrieve/BtrCall.h"
#include "base/Coding.h"

namespace {

constexpr int kSegmentSize = 16;
constexpr int kCollatingSize = 265;

// Whether the type's stored bytes are the value itself.
bool Sortable(int type) { return type >= kFieldCharacter && type <= kFieldDate; }

void PutSegment(uint8_t* at, int position, int length, int flags, int type) {
  EncodeFixed16(at, static_cast<uint16_t>(position));
  EncodeFixed16(at + 2, static_cast<uint16_t>(length));
  EncodeFixed16(at + 4, static_cast<uint16_t>(flags));
  at[10] = static_cast<uint8_t>(type);
}

}  // namespace

int SortKeyLayout::KeyType(int fieldType) {
  switch (fieldType) {
    case kFieldCharacter:
      return btr::kTypeString;
    case kFieldShort:
    case kFieldLong:
      return btr::kTypeInteger;
    case kFieldNumeric:
      return btr::kTypeFloat;
    case kFieldDate:
      return btr::kTypeDate;
    default:
      return btr::kTypeUnsignedBinary;
  }
}

void SortKeyLayout::Build(const char* sortList, SortSource& source) {
  fields_.clear();
  keyLength_ = 0;
  if (!sortList || !*sortList) return;
  const FieldDef* defs = source.GetFieldDefs();
  int count = source.GetFieldCount();
  Tokenizer items{string(sortList)};
  for (const char* item = items.NextToken(); item; item = items.NextToken()) {
    std::string name = item;
    // "NAME-D" becomes NAME in descending order; what follows the dash is dropped unread. An item
    // that begins with a dash is left empty and skipped.
    size_t dash = name.find('-');
    bool descending = dash != std::string::npos;
    if (descending) name.erase(dash);
    if (name.empty()) continue;
    int found = -1;
    for (int i = 0; i < count && found < 0; ++i) {
      const char* fieldName = source.GetFieldName(i);
      if (fieldName && AnsiEqualNoCase(fieldName, name)) found = i;
    }
    if (found < 0 || !defs || !Sortable(defs[found].Type())) continue;
    int length = defs[found].StorageSize();
    if (length <= 0) continue;
    // The total may reach 255 exactly: as the first field, 251 bytes fit (251 + 4) and 252 do not.
    // The list ends here even if a later field is shorter, so no lower-ranked field takes the
    // place of a higher one.
    if (keyLength_ + length + kPositionSize > kMaxKey) break;
    fields_.push_back(SortField{found, descending, keyLength_, length, defs[found].Type()});
    keyLength_ += length;
  }
}

bool SortKeyLayout::HasCharacter() const {
  for (const SortField& field : fields_)
    if (field.type == kFieldCharacter) return true;
  return false;
}

std::vector<uint8_t> SortKeyLayout::CreateBuffer(const uint8_t* collatingSequence) const {
  // The 297 bytes are 16 of file specification, 16 for the position segment and 265 for the
  // collating sequence, whose space is reserved even when unused. Two sort fields give 32 + 297 =
  // 329.
  size_t size = kSegmentSize * fields_.size() + 297;
  std::vector<uint8_t> buffer(size < 256 ? 256 : size, 0);
  EncodeFixed16(&buffer[0], static_cast<uint16_t>(RecordLength()));
  EncodeFixed16(&buffer[2], kPageSize);
  EncodeFixed16(&buffer[4], 1);
  EncodeFixed16(&buffer[10], btr::kFileKeyOnly);
  uint8_t* at = &buffer[kSegmentSize];
  for (const SortField& field : fields_) {
    // The segmented flag says that the key continues in the next segment. Every sort field has it,
    // and the position segment below goes without it and so ends the key.
    int flags = btr::kKeyExtendedType | btr::kKeySegmented;
    if (field.descending) flags |= btr::kKeyDescending;
    if (field.type == kFieldCharacter) flags |= btr::kKeyAltSequence;
    // Key positions count from 1 in the record manager, offsets from 0 here.
    PutSegment(at, field.offset + 1, field.length, flags, KeyType(field.type));
    at += kSegmentSize;
  }
  PutSegment(at, keyLength_ + 1, kPositionSize, btr::kKeyExtendedType, btr::kTypeUnsignedBinary);
  at += kSegmentSize;
  if (HasCharacter() && collatingSequence) std::memcpy(at, collatingSequence, kCollatingSize);
  return buffer;
}

void SortKeyLayout::FillKey(uint8_t* record, const std::vector<Field*>& values, int32_t position) const {
  for (size_t i = 0; i < fields_.size(); ++i) {
    const SortField& field = fields_[i];
    uint8_t* at = record + field.offset;
    if (values[i])
      values[i]->GetBytes(at, field.length);
    else
      std::memset(at, 0, static_cast<size_t>(field.length));
    // In a 5-byte field, "AB", NUL, "xy" becomes "AB" and three NULs, so equal texts compare equal
    // and fall back on the position. A value that fills the field has no NUL and stays as it is.
    if (field.type == kFieldCharacter) {
      void* end = std::memchr(at, 0, static_cast<size_t>(field.length));
      if (end) {
        uint8_t* from = static_cast<uint8_t*>(end);
        std::memset(from, 0, static_cast<size_t>(at + field.length - from));
      }
    }
  }
  EncodeFixed32(record + keyLength_, static_cast<uint32_t>(position));
}

int32_t SortKeyLayout::SourcePosition(const uint8_t* record) const {
  return static_cast<int32_t>(DecodeFixed32(record + keyLength_));
}
