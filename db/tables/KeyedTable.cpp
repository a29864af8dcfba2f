/*
 * Gives an open table a separate buffer for search keys, with typed fields laid over it. Open
 * sizes the buffer for the longest index, so SetIndex only has to replace the fields.
 * MakeKeyFields lays out segments both for the current index and for BuildIndexKeyFields, so the
 * two sets of fields share the same bytes.
 */
#include "db/tables/KeyedTable.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"

// The qualified Close also resets open_, so the base destructor does not close again.
KeyedTable::~KeyedTable() {
  if (open_) KeyedTable::Close();
  FreeKeyBuffer();
}

void KeyedTable::FreeKeyBuffer() {
  delete[] keyBuffer_;
  keyBuffer_ = nullptr;
}

int KeyedTable::KeyAreaSize() const {
  return std::max<int>(keyLength_, static_cast<int>(btr::kMaxKeyLength) + 1);
}

int KeyedTable::IndexKeyLength(const IndexDef& index) {
  int length = 0;
  for (int s = 0; s < index.SegmentCount() && s < kMaxSegments; ++s) {
    FieldDef def;
    if (FindFieldDef(string(index.Segment(s).c_str()), &def, nullptr) != kDbOk) return -1;
    length += Field::Span(def);
  }
  return length;
}

int KeyedTable::Open(int mode) {
  int status = Table::Open(mode);
  if (status != kDbOk) return status;
  int longest = kMinKeyLength;
  int count = GetIndexCount();
  for (int i = 0; i < count; ++i) {
    IndexDef index;
    // A missing field gives -1, which cannot win. Key lengths 40 and 150 give 150; 40 alone gives
    // 128.
    if (GetIndexDef(i, &index) == kDbOk) longest = std::max(longest, IndexKeyLength(index));
  }
  keyLength_ = static_cast<uint16_t>(std::min(longest, 0xFFFF));
  FreeKeyBuffer();
  keyBuffer_ = new (std::nothrow) uint8_t[KeyAreaSize()]();
  if (keyBuffer_ == nullptr) {
    KeyedTable::Close();
    return kDbNoMemory;
  }
  // Must precede SetIndex: CreateBoundField rejects a segment that ends beyond the extent.
  keyExtent_ = keyLength_;
  ClearKey();
  SetIndex(currentIndex_);
  return kDbOk;
}

int KeyedTable::Close() {
  keyFields_.Clear();
  FreeKeyBuffer();
  return Table::Close();
}

void KeyedTable::ClearKey() {
  if (!open_ || keyBuffer_ == nullptr) return;
  std::memset(keyBuffer_, 0, static_cast<size_t>(KeyAreaSize()));
  for (int i = 0; i < keyFields_.Count(); ++i) {
    Field* field = keyFields_.Get(i);
    if (field->IsVariableLength())
      field->FreeDetachedData();
    else
      field->SetNull();
  }
}

int KeyedTable::MakeKeyFields(const IndexDef& index, std::vector<std::unique_ptr<Field>>& out) {
  int status = kDbOk;
  int offset = 0;
  for (int s = 0; s < index.SegmentCount() && s < kMaxSegments; ++s) {
    FieldDef def;
    int found = FindFieldDef(string(index.Segment(s).c_str()), &def, nullptr);
    if (found != kDbOk && found != kDbNotInPrimary) status = kDbNoField;
    // Replaces the record offset with the key offset: segments of 9 and 4 bytes start at 0 and 9.
    def.SetOffset(offset);
    std::unique_ptr<Field> field = CreateBoundField(&keyBuffer_, &keyExtent_, def);
    if (field) out.push_back(std::move(field));
    offset += Field::Span(def);
  }
  return status;
}

int KeyedTable::BuildKeyFields() {
  // Cleared first, so that a failure leaves no fields of the previous index.
  keyFields_.Clear();
  if (dictionary_ == nullptr || dictionary_->SelectTable(tableDef_.Id().c_str()) < 0) return kDbNoTable;
  IndexDef index;
  int status = GetIndexDef(currentIndex_, &index);
  if (status != kDbOk) return status;
  std::vector<std::unique_ptr<Field>> made;
  status = MakeKeyFields(index, made);
  for (std::unique_ptr<Field>& field : made)
    if (keyFields_.Add(field.get(), 1, this) >= 0) field.release();
  return status;
}

int KeyedTable::SetIndex(int index) {
  // Stored even while closed; Open later builds the fields for it.
  currentIndex_ = index;
  if (open_ && BuildKeyFields() != kDbOk) return kDbNoIndex;
  return kDbOk;
}

// The caller owns these fields, and keyFields_ stays untouched. While closed there is no key
// buffer, so `fields` stays empty.
int KeyedTable::BuildIndexKeyFields(int index, std::vector<std::unique_ptr<Field>>& fields) {
  fields.clear();
  if (index < 0 || index >= GetIndexCount()) return 0;
  IndexDef def;
  if (GetIndexDef(index, &def) != kDbOk) return 0;
  MakeKeyFields(def, fields);
  return 1;
}
