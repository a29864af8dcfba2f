/*
 * Reads and writes validation records in the Btrieve table _DDDATA, taking the column places from
 * the dictionary. A record is a 16-bit length word, fixed columns and then the description text,
 * which DESC points to. Open must succeed before records can be read or written. A lookup fills
 * key_, Get reads into record_, and the accessors decode what arrived, up to dataLength_. Scans
 * and lookups share the key, the buffer and the file position, so a lookup made inside a scan
 * would lose the scan's place.
 */
#include "db/dictionary/CodeTable.h"

#include <cstring>

#include "db/dictionary/DataDictionary.h"
#include "db/fields/RangeText.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/PathKey.h"
#include "base/Coding.h"

const char kCodeLookup[] = "LKU";
const char kCodeRange[] = "RAN";
const char kCodeSet[] = "SET";

namespace {

const char kCodeTableId[] = "_DDDATA";
// The record manager refuses records above this length.
constexpr size_t kMaxRecord = 0xD800;
// The status of a record that cannot be written.
constexpr int kRecordTooLong = 502;

// Copies a value into its place, padded with NULs, cut to the width.
void PutPadded(uint8_t* at, int width, const char* text) {
  std::memset(at, 0, static_cast<size_t>(width));
  if (text != nullptr) std::memcpy(at, text, strnlen(text, static_cast<size_t>(width)));
}

void CopyOut(const std::string& text, char* buffer) { std::memcpy(buffer, text.c_str(), text.size() + 1); }

}  // namespace

// Sets valid_ only at the very end, so any early return leaves an object whose Open answers file
// not found.
CodeTable::CodeTable(DataDictionary& dictionary)
    : position_(btr::kPositionBlockSize, 0), key_(btr::kMaxKeyLength, 0) {
  TableDef table;
  if (dictionary.FindTable(kCodeTableId, table) < 0 || table.Type() != kTableTypeBtrieve) return;
  recordLength_ = table.RecordLength();
  if (recordLength_ < 2) return;
  // DESC has to be 6 bytes because Description and Insert treat it as a 4-byte offset followed by
  // a 2-byte length.
  if (!FindColumn(dictionary, "TABLEID", kFieldCharacter, tableId_) ||
      !FindColumn(dictionary, "FIELDID", kFieldCharacter, fieldId_) ||
      !FindColumn(dictionary, "RECTYPE", kFieldCharacter, recordType_) ||
      !FindColumn(dictionary, "CODE", kFieldCharacter, code_) ||
      !FindColumn(dictionary, "DESC", kFieldText, desc_) || desc_.size != 6)
    return;
  // The key parts lie end to end in the order table, field, type, code. With sizes 8, 8, 4 and 16
  // the last three start at 8, 16 and 20.
  fieldId_.keyOffset = tableId_.size;
  recordType_.keyOffset = fieldId_.keyOffset + fieldId_.size;
  code_.keyOffset = recordType_.keyOffset + recordType_.size;
  // SetKey writes into key_ without checking bounds, so the whole key must fit here.
  if (code_.keyOffset + code_.size > static_cast<int>(btr::kMaxKeyLength)) return;
  path_ = dictionary.FilePath(table);
  // The 256 spare bytes let a record with a short description arrive in one read; Get enlarges the
  // buffer for longer ones.
  record_.assign(static_cast<size_t>(recordLength_) + 256, 0);
  valid_ = true;
}

CodeTable::~CodeTable() { Close(); }

bool CodeTable::FindColumn(DataDictionary& dictionary, const char* fieldId, int type, Column& column) {
  FieldDef field;
  if (!dictionary.FindField(fieldId, field, kCodeTableId, nullptr) || field.Type() != type) return false;
  column.offset = field.Offset();
  column.size = field.StorageSize();
  // Bytes 0 and 1 hold the record's length word, so no column may start before 2. The upper bound
  // keeps each column inside the fixed part that Insert allocates.
  return column.offset >= 2 && column.size > 0 && column.offset + column.size <= recordLength_;
}

int CodeTable::Open(int mode) {
  // The position block is about to be reused, so a file that is still open is closed first.
  Close();
  if (!valid_) return btr::kStatusFileNotFound;
  std::vector<char> path = btr::PathKey(path_);
  uint16_t length = 0;
  int status = BtrCall(btr::kOpOpen, position_.data(), record_.data(), &length, path.data(),
                       mode == 1 ? btr::kModeNormal : btr::kModeReadOnly);
  open_ = status == btr::kStatusOk;
  return status;
}

int CodeTable::Close() {
  if (!open_) return 0;
  uint16_t length = 0;
  int status = BtrCall(btr::kOpClose, position_.data(), record_.data(), &length, key_.data(), 0);
  // A failed close leaves the table marked open, so a later Close tries again.
  if (status == btr::kStatusOk) open_ = false;
  return status;
}

int CodeTable::Call(uint16_t operation, void* data, uint16_t length) {
  uint16_t inOut = length;
  int status = BtrCall(operation, position_.data(), data, &inOut, key_.data(), 0);
  // Only calls on record_ change dataLength_; Insert's own buffer and the position buffer leave it
  // alone. A failure sets it to 0, so the accessors answer empty strings and not leftovers of an
  // earlier record.
  if (data == record_.data()) dataLength_ = status == btr::kStatusOk ? inOut : 0;
  return status;
}

int CodeTable::Get(uint16_t operation) {
  if (!open_) return btr::kStatusFileNotOpen;
  int status = Call(operation, record_.data(), static_cast<uint16_t>(record_.size()));
  if (status != btr::kStatusDataBufferLength) return status;
  // A record longer than the buffer: grow to its length word, read it again.
  size_t total = DecodeFixed16(record_.data());
  // If the length word asks for no more than the buffer already holds, growing would not help and
  // the status goes back to the caller.
  if (total <= record_.size()) return status;
  record_.assign(total, 0);
  // Get Position yields the 4-byte address of the current record, and Get Direct expects that
  // address at the start of the data buffer. So a record of 1000 bytes met with a 300-byte buffer
  // is read again whole, without searching by key.
  uint8_t position[4];
  status = Call(btr::kOpGetPosition, position, sizeof position);
  if (status != btr::kStatusOk) return status;
  std::memcpy(record_.data(), position, sizeof position);
  return Call(btr::kOpGetDirect, record_.data(), static_cast<uint16_t>(record_.size()));
}

void CodeTable::ClearKey() { std::memset(key_.data(), 0, key_.size()); }

// Null parts stay zero. That matches a record stored with an empty part, and gives scans a
// starting key for everything under the parts that are set.
void CodeTable::SetKey(const char* tableId, const char* fieldId, const char* recordType, const char* code) {
  ClearKey();
  PutPadded(key_.data() + tableId_.keyOffset, tableId_.size, tableId);
  PutPadded(key_.data() + fieldId_.keyOffset, fieldId_.size, fieldId);
  PutPadded(key_.data() + recordType_.keyOffset, recordType_.size, recordType);
  PutPadded(key_.data() + code_.keyOffset, code_.size, code);
}

std::string CodeTable::Value(const Column& column) const {
  // A column that was not read completely counts as empty.
  if (column.offset + column.size > dataLength_) return std::string();
  return FixedText(record_.data() + column.offset, static_cast<size_t>(column.size));
}

std::string CodeTable::Description() const {
  if (desc_.offset + desc_.size > dataLength_) return std::string();
  const uint8_t* reference = record_.data() + desc_.offset;
  size_t offset = DecodeFixed32(reference);
  size_t length = DecodeFixed16(reference + 4);
  // A reference outside the record is no text.
  if (length == 0 || offset > dataLength_ || length > dataLength_ - offset) return std::string();
  return FixedText(record_.data() + offset, length);
}

// Builds the record in a buffer of its own, with the text behind the fixed part. For a fixed
// length of 50 and the text "Yes" the total is 54, and DESC holds offset 50 and length 4, the
// terminator included. Without text DESC stays zero, which Description reads as empty.
int CodeTable::Insert(const DdCode& entry) {
  size_t textLength = entry.description ? std::strlen(entry.description) : 0;
  size_t total = static_cast<size_t>(recordLength_) + (textLength ? textLength + 1 : 0);
  // This limit also keeps the total within the 16 bits of the length word.
  if (total > kMaxRecord) return kRecordTooLong;
  std::vector<uint8_t> record(total, 0);
  EncodeFixed16(record.data(), static_cast<uint16_t>(total));
  PutPadded(record.data() + tableId_.offset, tableId_.size, entry.tableId);
  PutPadded(record.data() + fieldId_.offset, fieldId_.size, entry.fieldId);
  PutPadded(record.data() + recordType_.offset, recordType_.size, entry.recordType);
  PutPadded(record.data() + code_.offset, code_.size, entry.code);
  if (textLength > 0) {
    std::memcpy(record.data() + recordLength_, entry.description, textLength);
    EncodeFixed32(record.data() + desc_.offset, static_cast<uint32_t>(recordLength_));
    EncodeFixed16(record.data() + desc_.offset + 4, static_cast<uint16_t>(textLength + 1));
  }
  return Call(btr::kOpInsert, record.data(), static_cast<uint16_t>(total));
}

void CodeTable::ReadCodes(const char* tableId, CodeArray& list) {
  SetKey(tableId, nullptr, nullptr, nullptr);
  for (int status = Get(btr::kOpGetGreaterOrEqual); status == btr::kStatusOk; status = Get(btr::kOpGetNext)) {
    std::string table = TableId();
    // The table id leads the key, so the first record of another table ends the scan.
    if (!SameId(table, tableId)) break;
    list.AddCode(table.c_str(), FieldId().c_str(), RecordType().c_str(), Code().c_str(),
                 Description().c_str());
  }
}

void CodeTable::DeleteCodes(const char* tableId) {
  SetKey(tableId, nullptr, nullptr, nullptr);
  for (int status = Get(btr::kOpGetGreaterOrEqual); status == btr::kStatusOk; status = Get(btr::kOpGetNext)) {
    if (!SameId(TableId(), tableId)) break;
    // After a delete Btrieve still finds the following record with Get Next, so the scan goes on
    // without a new key. A refused delete ends it and leaves the remaining records in place.
    if (Call(btr::kOpDelete, record_.data(), dataLength_) != btr::kStatusOk) break;
  }
}

// Goes on after a failed insert and answers the first status that was not 0: results of 0, 5, 0, 2
// give 5. Entries written before or after the failure stay in the table.
int CodeTable::WriteCodes(const CodeArray& list) {
  if (!open_) return btr::kStatusFileNotOpen;
  int first = 0;
  for (int i = 0; i < list.Count(); ++i) {
    const int status = Insert(*list.At(i));
    if (first == 0) first = status;
  }
  return first;
}

int CodeTable::LookupCode(const char* tableId, const char* fieldId, const char* code, char* buffer,
                          int size) {
  // Emptied before the search, so the buffer holds an empty string when no code is found or the
  // text does not fit.
  if (buffer != nullptr && size > 0) buffer[0] = 0;
  SetKey(tableId, fieldId, kCodeLookup, code);
  if (Get(btr::kOpGetEqual) != btr::kStatusOk) return kDdNoCode;
  // A null buffer asks only whether the code exists.
  if (buffer == nullptr) return 0;
  std::string text = Description();
  // A code without a description is answered with the code itself.
  if (text.empty()) text = code ? code : "";
  if (size <= 0 || text.size() >= static_cast<size_t>(size)) return kDdTooSmall;
  CopyOut(text, buffer);
  return 0;
}

// Both bounds live in the description of one record with an empty code; SplitRange parts them, and
// a bound of 0 picks the low one, any other the high one. When there is no such record the buffer
// keeps its old contents.
int CodeTable::GetRange(const char* tableId, const char* fieldId, int bound, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return kDdTooSmall;
  SetKey(tableId, fieldId, kCodeRange, nullptr);
  if (Get(btr::kOpGetEqual) != btr::kStatusOk) return kDdNoCode;
  std::string low, high;
  SplitRange(Description(), low, high);
  const std::string& piece = bound == 0 ? low : high;
  buffer[0] = 0;
  // Room for the terminator is needed: a bound of 4 characters takes a size of 5. The size was
  // checked to be positive above, so the subtraction cannot wrap.
  if (piece.size() > static_cast<size_t>(size) - 1) return kDdTooSmall;
  CopyOut(piece, buffer);
  return 0;
}

int CodeTable::GetSetCodes(const char* tableId, const char* fieldId, char* buffer, int size, int* caseFlag) {
  SetKey(tableId, fieldId, kCodeSet, nullptr);
  // The code column of a set record holds its flags and is part of the key, so an exact search
  // with an empty code would miss a record flagged C. The search takes the next key instead, and
  // the checks below make sure that it is a set of the same field.
  if (Get(btr::kOpGetGreaterOrEqual) != btr::kStatusOk) return kDdNoCode;
  if (!SameId(TableId(), tableId) || !SameId(FieldId(), fieldId) ||
      CompareNoCase(RecordType().c_str(), kCodeSet, 4) != 0)
    return kDdNoCode;
  if (buffer == nullptr) return 0;
  // The case flag is given before the size check, so the caller has it even when the answer is
  // kDdTooSmall. With a null buffer it is not set.
  if (caseFlag != nullptr) *caseFlag = Code().find('C') != std::string::npos ? 1 : 0;
  std::string text = Description();
  // The set and its terminator must fit.
  if (size <= 0 || text.size() >= static_cast<size_t>(size)) return kDdTooSmall;
  CopyOut(text, buffer);
  return 0;
}
