/*
 * Looks up a table's definition, then on Open allocates a zeroed record buffer and binds one field
 * to it per usable dictionary entry. Fields reach the buffer and its size through the addresses of
 * recordBuffer_ and bufferSize_, so both may change under them. Close undoes this in reverse. The
 * path methods prefer an override to the dictionary's path, and the link methods translate link
 * definitions into table ids and field indexes.
 */
#include "db/tables/Table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/dictionary/DictPaths.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "db/fields/MakeField.h"
#include "platform/btrieve/PathKey.h"
#include "platform/btrieve/FileDeletion.h"

namespace {

// Adding 1 and clearing the lowest bit turns 7 into 8 and leaves 8 as it is.
int RoundUpEven(int length) { return (length + 1) & ~1; }

}  // namespace

Table::Table(Database* database, const char* tableId)
    : database_(database), dictionary_(database ? database->GetDictionary() : nullptr) {
  Find(tableId);
}

Table::Table(DataDictionary* dictionary, const char* tableId) : dictionary_(dictionary) { Find(tableId); }

// Without a dictionary, or when the lookup fails, valid_ stays 0. An empty id counts as valid but
// leaves the definition unset and the buffer size 0.
void Table::Find(const char* tableId) {
  if (dictionary_ == nullptr) return;
  if (tableId == nullptr || tableId[0] == '\0') {
    valid_ = 1;
    return;
  }
  tableDef_.SetId(tableId);
  if (dictionary_->GetTable(kGetEqual, 0, tableDef_) < 0) return;
  bufferSize_ = static_cast<uint16_t>(RoundUpEven(tableDef_.RecordLength()));
  dataLength_ = bufferSize_;
  valid_ = 1;
}

Table::~Table() {
  if (open_) Table::Close();
  FreeRecordBuffer();
}

void Table::FreeRecordBuffer() {
  delete[] recordBuffer_;
  recordBuffer_ = nullptr;
}

// Takes ownership of `buffer`, which must come from new[] and must not be the current buffer,
// since that one is freed first.
void Table::InstallRecordBuffer(uint8_t* buffer, int size) {
  FreeRecordBuffer();
  recordBuffer_ = buffer;
  bufferSize_ = static_cast<uint16_t>(size);
  dataLength_ = bufferSize_;
}

// Takes effect at the next Open. Sizes above the 16-bit limit are cut, so 70000 becomes 65535.
int Table::SetBufferSize(int bytes) {
  if (bytes < tableDef_.RecordLength()) return kDbBufferTooSmall;
  if (open_) return kDbAlreadyOpen;
  bufferSize_ = static_cast<uint16_t>(bytes > 0xFFFF ? 0xFFFF : bytes);
  return kDbOk;
}

void Table::ClearRecord() {
  if (recordBuffer_ == nullptr) return;
  std::memset(recordBuffer_, 0, bufferSize_);
  // The record starts with its own length, which the memset has just erased. The fields are set to
  // null after the memset too, so that whatever they store for null survives.
  if (bufferSize_ >= 2) EncodeFixed16(recordBuffer_, static_cast<uint16_t>(tableDef_.RecordLength()));
  for (int i = 0; i < fields_.Count(); ++i) {
    Field* field = fields_.Get(i);
    if (field->IsVariableLength())
      field->FreeDetachedData();
    else
      field->SetNull();
  }
}

int Table::Open(int) {
  if (open_) return kDbAlreadyOpen;
  recordBuffer_ = new (std::nothrow) uint8_t[bufferSize_ > 0 ? bufferSize_ : 1]();
  if (recordBuffer_ == nullptr) return kDbNoMemory;
  int status = BuildFields();
  if (status != kDbOk) {
    // Qualified, so that a failure undoes only what this level set up and does not run a derived
    // Close.
    Table::Close();
    return status;
  }
  if (filter_) filter_->Bind(1);
  ClearRecord();
  // Set last, so a failed Open leaves the table closed.
  open_ = 1;
  return kDbOk;
}

int Table::Close() {
  if (filter_) filter_->Bind(0);
  // The fields go before the buffer they are bound to.
  fields_.Clear();
  FreeRecordBuffer();
  open_ = 0;
  return kDbOk;
}

std::unique_ptr<Field> Table::CreateBoundField(uint8_t** bufferRef, const uint16_t* extent,
                                               const FieldDef& def) {
  if (bufferRef == nullptr || *bufferRef == nullptr) return nullptr;
  // A value may end exactly at the extent: offset 10 with span 4 needs at least 14 bytes.
  if (extent != nullptr && def.Offset() + Field::Span(def) > *extent) return nullptr;
  std::unique_ptr<Field> field = MakeBoundField(bufferRef, def, 1, 0);
  if (field) field->SetExtent(extent);
  return field;
}

int Table::BuildFields() {
  if (dictionary_ == nullptr || dictionary_->SelectTable(tableDef_.Id().c_str()) < 0) return kDbNoTable;
  FieldDef def;
  for (int i = dictionary_->GetField(kGetFirst, 0, def); i >= 0;
       i = dictionary_->GetField(kGetNext, i, def)) {
    // A field that does not lie inside the record is a damaged definition.
    if (def.Type() <= kFieldBinary && def.Offset() + Field::Span(def) > bufferSize_) {
      fields_.Clear();
      return kDbNoField;
    }
    std::unique_ptr<Field> field = CreateBoundField(&recordBuffer_, &bufferSize_, def);
    // The list owns the field once Add accepts it; otherwise the unique_ptr deletes it. An entry
    // for which no Field can be made is skipped, so fields_ can be shorter than the dictionary's
    // list.
    if (field && fields_.Add(field.get(), 1, this) >= 0) field.release();
  }
  return kDbOk;
}

int Table::Lock(int lockBias) {
  // Only the four exact biases pass; 0 or a sum such as 150 is refused before the record is
  // touched.
  if (lockBias != kLockSingleWait && lockBias != kLockSingleNoWait && lockBias != kLockMultipleWait &&
      lockBias != kLockMultipleNoWait)
    return kDbNotSupported;
  int32_t position = -1;
  int status = GetPosition(&position);
  if (status != kDbOk) return status;
  return GetDirect(position, lockBias);
}

int Table::GetFilePath(char* buffer, int size) {
  if (hasPathOverride_) {
    // The terminator counts: a path of 11 characters needs a size of 12. The negative test comes
    // first because the cast would turn -1 into a huge size.
    if (buffer == nullptr || size < 0 || pathOverride_.size() + 1 > static_cast<size_t>(size))
      return kDbBufferTooSmall;
    std::memcpy(buffer, pathOverride_.c_str(), pathOverride_.size() + 1);
    return kDbOk;
  }
  if (dictionary_ == nullptr) return kDbBufferTooSmall;
  return dictionary_->GetFilePath(tableDef_, buffer, size) == 0 ? kDbOk : kDbBufferTooSmall;
}

int Table::GetFilePathLength() {
  if (hasPathOverride_) return static_cast<int>(pathOverride_.size());
  return dictionary_ ? dictionary_->GetFilePathLength(tableDef_) : 0;
}

// Null or an empty path drops the override and returns to the dictionary's path.
void Table::SetFilePath(const char* path) {
  hasPathOverride_ = path != nullptr && path[0] != '\0';
  pathOverride_ = hasPathOverride_ ? path : "";
}

// An empty result stands for any failure to get a path; FileExists then answers 0 and DeleteFile
// kDbNoFile.
std::vector<char> Table::PathKey() {
  std::vector<char> path(static_cast<size_t>(std::max(GetFilePathLength(), 0)) + 1, '\0');
  if (GetFilePath(path.data(), static_cast<int>(path.size())) != kDbOk || path[0] == '\0') return {};
  return btr::PathKey(path.data());
}

int Table::FileExists() {
  const std::vector<char> path = PathKey();
  // The leading :: is needed, because the member of the same name hides the free function.
  return !path.empty() && ::FileExists(path.data()) ? 1 : 0;
}

int Table::CreateFile(const char*, const uint8_t*) { return kDbNotSupported; }

int Table::DeleteFile() {
  const std::vector<char> path = PathKey();
  if (path.empty()) return kDbNoFile;
  // Through the record manager, which refuses while any running copy has
  // the file open (85).
  return BtrDeleteFile(path.data());
}

int Table::GetLinkTable(const string& linkId, char* buffer, int size) {
  if (buffer == nullptr || size < static_cast<int>(kIdWidth)) return 0;
  LinkDef link;
  if (FindLinkDef(linkId, &link) != kDbOk) return 0;
  std::string table = link.AssociatedTable();
  std::memcpy(buffer, table.c_str(), table.size() + 1);
  return 1;
}

int Table::GetLinkSegmentCount(const string& linkId) {
  LinkDef link;
  if (FindLinkDef(linkId, &link) != kDbOk) return 0;
  return link.KeyCount();
}

// Goes from the link's segment, counted from 0, to a field id and then to that field's index in
// this table.
int Table::GetLinkSegmentField(const string& linkId, int segment) {
  LinkDef link;
  if (FindLinkDef(linkId, &link) != kDbOk) return -1;
  if (segment < 0 || segment >= link.KeyCount() || segment >= kMaxSegments) return -1;
  FieldDef def;
  int index = -1;
  if (FindFieldDef(string(link.KeyField(segment).c_str()), &def, &index) != kDbOk) return -1;
  return index;
}

int Table::FindLinkOfField(const string& fieldId, string* linkId) {
  int count = GetLinkCount();
  for (int i = 0; i < count; ++i) {
    LinkDef link;
    if (GetLinkDef(i, &link) != kDbOk) continue;
    for (int k = 0; k < link.KeyCount() && k < kMaxSegments; ++k) {
      if (string(link.KeyField(k).c_str()) == fieldId) {
        // Written only on a match; callers that need just the yes or no may pass null.
        if (linkId) *linkId = string(link.Id().c_str());
        return 1;
      }
    }
  }
  return 0;
}
