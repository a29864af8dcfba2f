/*
 * Carries a table's reads, writes and file operations to the record manager through one record
 * buffer, one key buffer and one position block. Reads, inserts and updates go through Call, which
 * picks the data length and enlarges the buffer for a long record. With a filter on, Get steps
 * past rejected records, and the key ranges drawn from the filter's rules let it start near the
 * first match and stop behind the last. Those ranges depend on both the rules and the current
 * index, so a change of either on an open table has to rebuild them.
 */
#include "db/tables/BtrieveTable.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "db/tables/CreateBuffer.h"
#include "db/dictionary/DataDictionary.h"
#include "db/fields/Field.h"
#include "db/filters/Filter.h"
#include "platform/btrieve/BtrCall.h"

namespace {

constexpr int kPositionSize = 4;
// Stat: the data buffer and where the record count lies in it.
constexpr int kStatSize = 1024;
constexpr int kStatCountAt = 6;
// The create buffer: file specification, key specifications, sequence.
constexpr size_t kFileSpecSize = 16;
constexpr size_t kKeySpecSize = 16;

// An operation without its lock bias.
int BaseOp(int op) { return op % 100; }

}  // namespace

BtrieveTable::BtrieveTable(Database* database, const char* tableId) : KeyedTable(database, tableId) {
  if (!valid_) return;
  // Without memory this gives null instead of throwing, and the table reports itself through
  // valid_. The trailing parentheses zero the block.
  positionBlock_.reset(new (std::nothrow) uint8_t[btr::kPositionBlockSize]());
  if (!positionBlock_) valid_ = 0;
}

BtrieveTable::BtrieveTable(DataDictionary* dictionary, const char* tableId)
    : KeyedTable(dictionary, tableId) {
  if (!valid_) return;
  positionBlock_.reset(new (std::nothrow) uint8_t[btr::kPositionBlockSize]());
  if (!positionBlock_) valid_ = 0;
}

BtrieveTable::~BtrieveTable() {
  if (open_ && Close() != kDbOk) {
    // The record manager still knows the open file by this block's address;
    // keep the block so that no other block can take that address.
    positionBlock_.release();
  }
}

// ---- the record-manager call

int BtrieveTable::Call(int op, int keyNumber, int32_t* position) {
  // A length given to SetDataLength counts for one call only; the next one offers the whole buffer
  // again.
  if (!explicitLength_) dataLength_ = bufferSize_;
  explicitLength_ = 0;
  uint16_t length = dataLength_;
  int status = BtrCall(static_cast<uint16_t>(op), positionBlock_.get(), recordBuffer_, &length, keyBuffer_,
                       static_cast<int8_t>(keyNumber));
  if (status == btr::kStatusDataBufferLength) status = ReadGrown(op, keyNumber);
  // The operation has succeeded by now, so a position that cannot be read becomes 0 and leaves the
  // status alone.
  if (status == kDbOk && position != nullptr) {
    int32_t now;
    *position = CurrentPosition(&now) == kDbOk ? now : 0;
  }
  return status;
}

int BtrieveTable::ReadGrown(int op, int keyNumber) {
  // The record's first two bytes hold its full length, as PackRecord writes them. If a 100-byte
  // buffer receives a record that starts with 250, a 250-byte buffer is installed and the record
  // is read again. When the stated length already fits, a larger buffer would not help and the
  // status stands.
  if (bufferSize_ < 2) return btr::kStatusDataBufferLength;
  int total = DecodeFixed16(recordBuffer_);
  if (total <= bufferSize_) return btr::kStatusDataBufferLength;
  uint8_t* grown = new (std::nothrow) uint8_t[total]();
  if (grown == nullptr) return btr::kStatusDataBufferLength;
  InstallRecordBuffer(grown, total);
  ClearRecord();
  // This goes to the record manager directly rather than through Call, so a second length status
  // cannot start another round of growing.
  auto again = [&](int operation, int key) {
    uint16_t length = bufferSize_;
    return static_cast<int>(BtrCall(static_cast<uint16_t>(operation), positionBlock_.get(), recordBuffer_,
                                    &length, keyBuffer_, static_cast<int8_t>(key)));
  };
  if (BaseOp(op) == btr::kOpStepFirst) return again(op, keyNumber);
  if (BaseOp(op) == btr::kOpStepNext) {
    // A step has no key to repeat it by, so going back one record and forward again reads the same
    // record into the larger buffer.
    int status = again(btr::kOpStepPrevious, keyNumber);
    return status == kDbOk ? again(btr::kOpStepNext, keyNumber) : status;
  }
  // Get Position leaves the position in the first four bytes of the record buffer, exactly where
  // the Get Direct that follows expects it.
  int status = again(btr::kOpGetPosition, keyNumber);
  return status == kDbOk ? again(btr::kOpGetDirect, currentIndex_) : status;
}

int BtrieveTable::CurrentPosition(int32_t* position) {
  // A separate four-byte buffer keeps the current record's contents intact. On failure the
  // position becomes -1, which Get takes to mean that there is no record to return to.
  uint8_t bytes[kPositionSize] = {};
  uint16_t length = kPositionSize;
  int status = BtrCall(btr::kOpGetPosition, positionBlock_.get(), bytes, &length, keyBuffer_, 0);
  *position = status == kDbOk ? DecodeSigned32(bytes) : -1;
  return status;
}

int BtrieveTable::ReadAt(int32_t position) {
  if (bufferSize_ < kPositionSize) return btr::kStatusDataBufferLength;
  // The position overwrites the start of the record buffer, so the old record's contents are gone
  // even when the read fails.
  EncodeFixed32(recordBuffer_, static_cast<uint32_t>(position));
  return Call(btr::kOpGetDirect, currentIndex_, nullptr);
}

void BtrieveTable::DropDetachedValues() {
  if (!(tableDef_.FileFlags() & kFileVariableLength)) return;
  // A detached value lives outside the record buffer and would otherwise hide the field's data in
  // the record just read.
  for (int i = 0; i < fields_.Count(); ++i) fields_.Get(i)->FreeDetachedData();
}

bool BtrieveTable::Accepted() {
  // The filter must see the record just read, not values set before.
  DropDetachedValues();
  return filter_->Matches() != 0;
}

// ---- records

int BtrieveTable::PackRecord() {
  // Without file flags nothing needs packing, and Call chooses the length.
  if (tableDef_.FileFlags() == 0) return kDbOk;
  bool detached = false;
  for (int i = 0; i < fields_.Count(); ++i) detached = detached || fields_.Get(i)->HasDetachedData();
  if (!detached) {
    int length = bufferSize_ >= 2 ? DecodeFixed16(recordBuffer_) : 0;
    // A record read only in part would lose its tail.
    if (length > bufferSize_) return btr::kStatusDataBufferLength;
    // A stored length below the fixed part, such as the 0 of a cleared record, is refused here,
    // and Call then sends the whole buffer.
    SetDataLength(length);
    return kDbOk;
  }
  // The packed record is the fixed part followed by the variable values in field order. With a
  // fixed part of 100 bytes and values of 20 and 30, the total is 150 and the values start at 100
  // and 120.
  int fixedLength = tableDef_.RecordLength();
  long total = fixedLength;
  for (int i = 0; i < fields_.Count(); ++i) {
    Field* field = fields_.Get(i);
    if (field->IsVariableLength()) total += field->GetDataLength();
  }
  // The limit is tested on the long sum, before the casts to 16 bits below could cut it.
  if (total > kDbMaxRecord) return kDbRecordTooLong;
  uint8_t* packed = new (std::nothrow) uint8_t[total]();
  if (packed == nullptr) return kDbNoMemory;
  // The smaller of the two sizes keeps the copy inside the old buffer; whatever it does not fill
  // stays zero.
  std::memcpy(packed, recordBuffer_, static_cast<size_t>(std::min<int>(fixedLength, bufferSize_)));
  EncodeFixed16(packed, static_cast<uint16_t>(total));
  int offset = fixedLength;
  for (int i = 0; i < fields_.Count(); ++i) {
    Field* field = fields_.Get(i);
    if (!field->IsVariableLength()) continue;
    int length = field->GetDataLength();
    field->GetBytes(packed + offset, length);
    // The field's place in the fixed part holds a reference of six bytes, four for the offset and
    // two for the length: 120 and 30 for the second value of the example above.
    uint8_t* reference = packed + field->GetFieldDef().Offset();
    EncodeFixed32(reference, static_cast<uint32_t>(offset));
    EncodeFixed16(reference + 4, static_cast<uint16_t>(length));
    offset += length;
  }
  InstallRecordBuffer(packed, static_cast<int>(total));
  // The detached values can go only now, since GetBytes had to read them for the new record.
  for (int i = 0; i < fields_.Count(); ++i) fields_.Get(i)->FreeDetachedData();
  return kDbOk;
}

int BtrieveTable::SetDataLength(int length) {
  // The length must cover the fixed part and stay within the buffer; a refused length leaves the
  // earlier setting as it was.
  if (length < tableDef_.RecordLength() || length > bufferSize_) return kDbBufferTooSmall;
  dataLength_ = static_cast<uint16_t>(length);
  explicitLength_ = 1;
  return kDbOk;
}

int BtrieveTable::Open(int mode) {
  if (tableDef_.FileName().empty()) return kDbNoFile;
  if (!positionBlock_) return kDbNoMemory;
  // From here on, each failure undoes this call with KeyedTable::Close, so that the table does not
  // count as open without an open file.
  int status = KeyedTable::Open(mode);
  if (status != kDbOk) return status;
  // The path may be longer than the key buffer.
  std::vector<char> path = PathKey();
  if (path.empty()) {
    KeyedTable::Close();
    return kDbNoFile;
  }
  uint16_t length = 0;
  status = BtrCall(btr::kOpOpen, positionBlock_.get(), recordBuffer_, &length, path.data(),
                   static_cast<int8_t>(mode));
  if (status != kDbOk) {
    KeyedTable::Close();
    return status;
  }
  ClearKey();
  return kDbOk;
}

int BtrieveTable::Close() {
  if (open_) {
    uint16_t length = 0;
    int status = BtrCall(btr::kOpClose, positionBlock_.get(), recordBuffer_, &length, keyBuffer_, 0);
    // When the close is refused the table stays open in its own eyes too, which is what the
    // destructor goes by when it keeps the position block.
    if (status != kDbOk) return status;
  }
  KeyedTable::Close();
  return kDbOk;
}

int BtrieveTable::SkipRejected(int status, int step, bool inRange) {
  // inRange tells whether the walk has reached the range yet. Take a range on key 5, the keys 3,
  // 5, 5, 7 and another rule that rejects both fives: 3 is stepped over, the fives set inRange,
  // and 7 ends the walk as filtered without reading the rest of the file.
  while (status == kDbOk && !Accepted()) {
    if (rangeMode_ != 0) {
      if (InRange())
        inRange = true;
      else if (inRange)
        return kDbFiltered;
    }
    status = Call(step, currentIndex_, nullptr);
  }
  return status;
}

int BtrieveTable::Get(int op, int32_t* position) {
  if (position) *position = -1;
  if (!open_) return btr::kStatusFileNotOpen;
  if (!filterEnabled_ || !filter_) {
    int status = Call(op, currentIndex_, position);
    // With a buffer that is too short the record has still been read in part, so the old detached
    // values go in that case as well.
    if (status == kDbOk || status == btr::kStatusDataBufferLength) DropDetachedValues();
    return status;
  }
  // The current record is noted before anything moves, so that a search without a match can go
  // back to it.
  int32_t remembered = -1;
  CurrentPosition(&remembered);
  // The hundreds carry the lock: 212 splits into operation 12 and bias 200, and the bias is added
  // again when another operation takes the place of the first read.
  const int base = BaseOp(op);
  const int bias = op - base;
  int status;
  bool read = false;  // a record was read before any stepping
  switch (base) {
    case btr::kOpGetEqual:
      status = Call(op, currentIndex_, nullptr);
      // A rejected match ends the search at once; no other record is tried.
      if (status == kDbOk && !Accepted()) status = kDbFiltered;
      break;
    case btr::kOpGetNext:
    case btr::kOpGetGreater:
    case btr::kOpGetGreaterOrEqual:
    case btr::kOpGetPrevious:
    case btr::kOpGetLess:
    case btr::kOpGetLessOrEqual: {
      bool forward =
          base == btr::kOpGetNext || base == btr::kOpGetGreater || base == btr::kOpGetGreaterOrEqual;
      // Next and previous start from the current record, whose key the key
      // buffer holds; a search starts from a key of the caller's.
      bool fromRange =
          (base == btr::kOpGetNext || base == btr::kOpGetPrevious) && rangeMode_ != 0 && InRange();
      // fromRange had to be settled before this call, which replaces the key in the key buffer.
      status = Call(op, currentIndex_, nullptr);
      read = status == kDbOk;
      status = SkipRejected(status, forward ? btr::kOpGetNext : btr::kOpGetPrevious, fromRange);
      break;
    }
    case btr::kOpGetFirst: {
      // With the range's key loaded, Get First becomes Get Greater Or Equal and lands on the first
      // record the range can hold. The walk then counts as inside the range from the start, so a
      // rejected record beyond it ends the search.
      bool loaded = rangeMode_ != 0 && LoadRangeKey();
      status = Call(loaded ? btr::kOpGetGreaterOrEqual + bias : op, currentIndex_, nullptr);
      read = status == kDbOk;
      status = SkipRejected(status, btr::kOpGetNext, loaded);
      break;
    }
    case btr::kOpGetLast: {
      // Only a key with all its segments fixed will do here: with a partly filled key, Get Greater
      // could stop inside the range instead of behind it. For key 5 among 3, 5, 5, 7 it reads 7,
      // and Get Previous then gives the last 5.
      bool loaded = rangeMode_ == 2 && LoadRangeKey();
      if (loaded) {
        // The first record behind the range, then back into it; when the
        // range holds the last keys of the file, the file's last record.
        status = Call(btr::kOpGetGreater + bias, currentIndex_, nullptr);
        read = status == kDbOk;
        if (status == kDbOk) {
          status = Call(btr::kOpGetPrevious, currentIndex_, nullptr);
        } else if (status == btr::kStatusEndOfFile) {
          status = Call(btr::kOpGetLast + bias, currentIndex_, nullptr);
          read = status == kDbOk;
        }
      } else {
        status = Call(op, currentIndex_, nullptr);
        read = status == kDbOk;
      }
      status = SkipRejected(status, btr::kOpGetPrevious, loaded);
      break;
    }
    default:
      status = Call(op, currentIndex_, nullptr);
      break;
  }
  // Running off the file after a record was read means that there are records but none that
  // passes. If the first read already found the end, the end-of-file status stays.
  if (read && status == btr::kStatusEndOfFile) status = kDbFiltered;
  if (status == kDbFiltered) {
    // The caller gets its former record back along with the filtered status, and -1 as position
    // when there was none or it cannot be read again.
    bool back = remembered != -1 && ReadAt(remembered) == kDbOk;
    if (position) *position = back ? remembered : -1;
  } else if (status == kDbOk && position) {
    int32_t now;
    *position = CurrentPosition(&now) == kDbOk ? now : 0;
  }
  DropDetachedValues();
  return status;
}

int BtrieveTable::GetDirect(int32_t position, int lockBias) {
  if (!open_) return btr::kStatusFileNotOpen;
  if (bufferSize_ < kPositionSize) return btr::kStatusDataBufferLength;
  EncodeFixed32(recordBuffer_, static_cast<uint32_t>(position));
  int status = Call(btr::kOpGetDirect + lockBias, currentIndex_, nullptr);
  if (status != kDbOk) return status;
  DropDetachedValues();
  // Unlike Get, this does not return to the former record: a rejected one stays in the buffer as
  // the current record.
  if (filterEnabled_ && filter_ && !Accepted()) return kDbFiltered;
  return kDbOk;
}

void BtrieveTable::FollowPositions(const void* positionBlock, int offset) {
  if (open_ && offset >= 0)
    BtrFollowPositions(positionBlock_.get(), positionBlock, static_cast<uint16_t>(offset));
}

int BtrieveTable::Insert(int32_t* position) {
  if (!open_) return btr::kStatusFileNotOpen;
  // Packing comes first because it settles what Call sends: either the length stored in the record
  // or a newly built buffer.
  int status = PackRecord();
  if (status != kDbOk) return status;
  return Call(btr::kOpInsert, currentIndex_, position);
}

int BtrieveTable::Update(int32_t* position) {
  if (!open_) return btr::kStatusFileNotOpen;
  // A record that was read only in part is refused here, before the file is touched.
  int status = PackRecord();
  if (status != kDbOk) return status;
  return Call(btr::kOpUpdate, currentIndex_, position);
}

int BtrieveTable::Delete() {
  if (!open_) return btr::kStatusFileNotOpen;
  uint16_t length = bufferSize_;
  int status = BtrCall(btr::kOpDelete, positionBlock_.get(), recordBuffer_, &length, keyBuffer_,
                       static_cast<int8_t>(currentIndex_));
  // The buffer is cleared only once the record is gone; after a failed delete the values are still
  // there.
  if (status == kDbOk) ClearRecord();
  return status;
}

int BtrieveTable::GetPosition(int32_t* position) {
  if (!open_) {
    *position = -1;
    return btr::kStatusFileNotOpen;
  }
  return CurrentPosition(position);
}

int BtrieveTable::Step(int op, int32_t* position) {
  if (!open_) return btr::kStatusFileNotOpen;
  // Steps follow the physical order of the file, so neither the index nor the filter takes part,
  // and key number 0 is merely a filler.
  int status = Call(op, 0, position);
  if (status == kDbOk) DropDetachedValues();
  return status;
}

int BtrieveTable::Unlock(int32_t position) {
  if (!open_) return btr::kStatusFileNotOpen;
  uint8_t bytes[kPositionSize] = {};
  // Position 0 releases a single-record lock and needs no data; another value releases the lock on
  // that one record among several and travels in the data buffer.
  if (position == 0) {
    uint16_t length = 0;
    return BtrCall(btr::kOpUnlock, positionBlock_.get(), bytes, &length, keyBuffer_, btr::kUnlockSingle);
  }
  EncodeFixed32(bytes, static_cast<uint32_t>(position));
  uint16_t length = kPositionSize;
  return BtrCall(btr::kOpUnlock, positionBlock_.get(), bytes, &length, keyBuffer_, btr::kUnlockOneMultiple);
}

// ---- filters

int BtrieveTable::AddGroup(const std::function<int(Filter&)>& compile) {
  int group;
  if (filter_) {
    group = compile(*filter_);
  } else {
    // The first filter is built on the side and installed only when its rules compile, so a failed
    // attempt leaves the table without a filter. Rules added to an existing filter do not change
    // whether it is enabled.
    auto made = std::make_unique<Filter>(this);
    group = made->IsEnabled() ? compile(*made) : -1;
    if (group >= 0) {
      filter_ = std::move(made);
      filterEnabled_ = 1;
    } else {
      filterEnabled_ = 0;
    }
  }
  // The ranges refer to rules by number, so they are worked out again after the rules change. The
  // index is the same, and so the array keeps its size.
  if (open_) RefreshKeyRanges(false);
  return group;
}

int BtrieveTable::AddFilter(const FilterDef* def, FieldList* values) {
  if (def == nullptr || def->RuleCount() == 0) return -1;
  return AddGroup([&](Filter& filter) { return filter.AddRules(def, values); });
}

int BtrieveTable::AddFilterFromTable(const FilterDef* def, Table* values) {
  if (def == nullptr || def->RuleCount() == 0) return -1;
  return AddGroup([&](Filter& filter) { return filter.AddRulesFromTable(def, values); });
}

int BtrieveTable::AddFilterFrom(Filter* other, int group) {
  if (other == nullptr || !other->IsEnabled() || other->GetRuleCount() == 0) return -1;
  return AddGroup([&](Filter& filter) { return filter.AddRulesFrom(other, group); });
}

int BtrieveTable::RemoveFilter(int group) {
  if (!filter_) return 0;
  int result = filter_->RemoveRules(group);
  // The answer 1 makes the table drop the filter altogether; after other answers the remaining
  // rules stay in force.
  if (result == 1) {
    filter_.reset();
    filterEnabled_ = 0;
  }
  if (open_) RefreshKeyRanges(false);
  return result;
}

void BtrieveTable::EnableFilter(int flag) {
  int before = filterEnabled_;
  if (!flag)
    filterEnabled_ = 0;
  else if (!filterEnabled_ && filter_ && filter_->IsEnabled())
    filterEnabled_ = 1;
  if (before != filterEnabled_ && open_) RefreshKeyRanges(false);
}

// ---- key ranges

void BtrieveTable::RefreshKeyRanges(bool newArray) {
  // Finds how many leading segments of the current index the filter pins to one value each.
  // rangeMode_ becomes 2 when all are pinned, 1 when only a leading part is, and 0 when no range
  // can be used. For an index over three fields, required equality rules on the first two give 1,
  // and a rule on the third as well gives 2.
  IndexDef index;
  bool haveIndex = GetIndexDef(currentIndex_, &index) == kDbOk;
  int segments = haveIndex ? std::min(index.SegmentCount(), kMaxSegments) : 0;
  if (newArray) {
    keyRanges_.assign(static_cast<size_t>(segments), KeyRange());
    rangesMade_ = true;
  }
  // Until SetIndex has asked for the array there is nothing to fill.
  if (!rangesMade_) return;
  for (KeyRange& entry : keyRanges_) entry = KeyRange();
  rangeMode_ = 0;
  // A kept array may be shorter than the index has segments, and the loop must stay inside it.
  segments = std::min(segments, static_cast<int>(keyRanges_.size()));
  bool useFilter = filterEnabled_ && filter_;
  int offset = 0;
  int fixed = 0;
  bool allFixed = true;
  bool unfixedDescending = false;
  for (int s = 0; s < segments; ++s) {
    KeyRange& entry = keyRanges_[static_cast<size_t>(s)];
    entry.fieldId = index.Segment(s);
    FieldDef def;
    bool found = FindFieldDef(string(entry.fieldId.c_str()), &def, nullptr) == kDbOk;
    if (found) {
      entry.type = def.Type();
      entry.keyOffset = offset;
      entry.length = def.StorageSize();
      // The next segment starts after this field's span in the key, which need not equal the
      // storage size noted above.
      offset += Field::Span(def);
    }
    // After the first segment without a rule, later ones are not tried: records that share only a
    // later key value are scattered over the index and form no range.
    int rule = useFilter && found && allFixed ? RuleFixing(entry, def, index.SegmentFlags(s)) : -1;
    if (rule >= 0) {
      ++fixed;
      entry.rule = rule;
      entry.length = std::min(entry.length, filter_->GetRules().At(rule)->value->GetDataLength());
    } else {
      allFixed = false;
      // Segments without a rule stay as ClearKey leaves them when the range key is loaded. Such a
      // key is used as a starting point only when those segments ascend, so a descending one rules
      // out mode 1.
      if (index.SegmentFlags(s) & kSegmentDescending) unfixedDescending = true;
    }
  }
  if (!useFilter || fixed == 0) return;
  if (fixed == segments)
    rangeMode_ = 2;
  else if (!unfixedDescending)
    rangeMode_ = 1;
}

int BtrieveTable::RuleFixing(const KeyRange& entry, const FieldDef& def, int segmentFlags) {
  const SArray<CompiledRule>& rules = filter_->GetRules();
  int found = -1;
  int count = 0;
  for (int i = 0; i < rules.Count(); ++i) {
    const CompiledRule& rule = *rules.At(i);
    if (rule.field != nullptr && SameId(rule.field->GetFieldId(), entry.fieldId.c_str())) {
      ++count;
      found = i;
    }
  }
  // One rule alone must decide the field. With two, say equal to 5 or equal to 7, no single key
  // value would describe the accepted records.
  if (count != 1) return -1;
  const CompiledRule& rule = *rules.At(found);
  // The rule must also be an equality that the filter requires; if a record could pass without it,
  // stopping at the end of the range would lose records.
  if (rule.op != kFilterEq || !filter_->IsRequired(found)) return -1;
  if (rule.value == nullptr || rule.value->GetType() != def.Type() || def.Type() > kFieldDate) return -1;
  if (def.Type() == kFieldCharacter) {
    // The rule must compare as the index orders, or the range would hold
    // other records than the rule accepts.
    if (!(def.Flags() & kFieldComparable)) return -1;
    bool caseSensitive = (rule.flags & kRuleCaseSensitive) != 0;
    bool indexIgnoresCase = (segmentFlags & kSegmentNoCase) != 0;
    // Rule and index must treat case alike. A case-sensitive rule on an index that ignores case
    // makes both flags true, the reverse makes both false, and either way they are equal and the
    // rule is turned down.
    if (caseSensitive == indexIgnoresCase) return -1;
  }
  if (def.Type() == kFieldDate && (rule.flags & (kRuleCaseSensitive | kRuleMonthDay))) return -1;
  return found;
}

int BtrieveTable::LoadRangeKey() {
  if (!filterEnabled_ || !filter_) return 0;
  // Segments beyond the fixed ones must not keep parts of an earlier key.
  ClearKey();
  for (size_t s = 0; s < keyRanges_.size() && keyRanges_[s].rule >= 0; ++s) {
    const CompiledRule& rule = *filter_->GetRules().At(keyRanges_[s].rule);
    // A rule that passes on a null value gives no key to start from. The caller then keeps its
    // original operation.
    if ((rule.flags & kRuleNullPasses) && rule.value->IsNull()) return 0;
    Field* key = keyFields_.Get(static_cast<int>(s));
    if (key != nullptr) key->Assign(*rule.value);
  }
  return 1;
}

int BtrieveTable::InRange() {
  // Compares the key in the key buffer, normally that of the record just read, with the values of
  // the fixing rules. Without a range there is nothing to leave, so the answer is 1.
  if (!filterEnabled_ || !filter_ || rangeMode_ == 0) return 1;
  for (size_t s = 0; s < keyRanges_.size() && keyRanges_[s].rule >= 0; ++s) {
    const CompiledRule& rule = *filter_->GetRules().At(keyRanges_[s].rule);
    if ((rule.flags & kRuleNullPasses) && rule.value->IsNull()) return 1;
    Field* key = keyFields_.Get(static_cast<int>(s));
    if (key == nullptr || keyRanges_[s].type > kFieldDate) continue;
    if (keyRanges_[s].type == kFieldCharacter) key->SetCompareOption(rule.flags & kRuleCaseSensitive);
    bool equal = key->IsEqual(*rule.value) != 0;
    // The option is put back because the key field is shared with other users of the key buffer.
    key->SetCompareOption(0);
    if (!equal) return 0;
  }
  return 1;
}

// ---- the dictionary

bool BtrieveTable::SelectTable() {
  // The dictionary's field, index and link lists are those of its selected table, so the counts
  // and the lookups by number select this table first.
  return dictionary_ != nullptr && dictionary_->SelectTable(tableDef_.Id().c_str()) >= 0;
}

int BtrieveTable::GetFieldCount() { return SelectTable() ? dictionary_->Fields()->Count() : 0; }

int BtrieveTable::GetFieldDef(int index, FieldDef* out) {
  FieldDef def;
  if (SelectTable() && index >= 0 && index < dictionary_->Fields()->Count() &&
      dictionary_->GetField(kGetAt, index, def) >= 0) {
    if (out) *out = def;
    return kDbOk;
  }
  // On failure the caller gets an empty definition rather than whatever its variable held before;
  // the other lookups do the same.
  if (out) *out = FieldDef();
  return kDbNoField;
}

int BtrieveTable::FindFieldDef(const string& fieldId, FieldDef* out, int* index) {
  FieldDef def;
  int at = -1;
  // The table is named in the call itself, so this lookup needs no SelectTable. On failure index
  // is left unchanged.
  if (dictionary_ != nullptr && dictionary_->FindField(fieldId.CStr(), def, tableDef_.Id().c_str(), &at)) {
    if (out) *out = def;
    if (index) *index = at;
    return kDbOk;
  }
  if (out) *out = FieldDef();
  return kDbNoField;
}

int BtrieveTable::GetIndexCount() { return SelectTable() ? dictionary_->Indexes()->Count() : 0; }

int BtrieveTable::GetIndexDef(int index, IndexDef* out) {
  IndexDef def;
  if (SelectTable() && index >= 0 && index < dictionary_->Indexes()->Count() &&
      dictionary_->GetIndex(kGetAt, index, def) >= 0) {
    if (out) *out = def;
    return kDbOk;
  }
  if (out) *out = IndexDef();
  return kDbNoIndex;
}

int BtrieveTable::GetLinkCount() { return SelectTable() ? dictionary_->Links()->Count() : 0; }

int BtrieveTable::FindLinkDef(const string& linkId, LinkDef* out) {
  LinkDef def;
  if (dictionary_ != nullptr && dictionary_->FindLink(linkId.CStr(), def, tableDef_.Id().c_str())) {
    if (out) *out = def;
    return kDbOk;
  }
  if (out) *out = LinkDef();
  return kDbNoLink;
}

int BtrieveTable::GetLinkDef(int index, LinkDef* out) {
  LinkDef def;
  if (SelectTable() && index >= 0 && index < dictionary_->Links()->Count() &&
      dictionary_->GetLink(kGetAt, index, def) >= 0) {
    if (out) *out = def;
    return kDbOk;
  }
  if (out) *out = LinkDef();
  return kDbNoLink;
}

// ---- the file

int BtrieveTable::ReadStat(std::vector<uint8_t>& data, uint16_t& length) {
  data.assign(kStatSize, 0);
  length = kStatSize;
  int status;
  if (open_) {
    status = BtrCall(btr::kOpStat, positionBlock_.get(), data.data(), &length, keyBuffer_, 0);
  } else {
    // A closed table is opened for this one question with a position block and key of its own, so
    // the table's state does not change. The answer is the status of the Stat call, not that of
    // the close.
    std::vector<uint8_t> block(btr::kPositionBlockSize, 0);
    std::vector<char> key = PathKey();
    if (key.empty()) return kDbNoFile;
    uint16_t none = 0;
    status = BtrCall(btr::kOpOpen, block.data(), data.data(), &none, key.data(), btr::kModeAccelerated);
    if (status != kDbOk) return status;
    status = BtrCall(btr::kOpStat, block.data(), data.data(), &length, key.data(), 0);
    none = 0;
    BtrCall(btr::kOpClose, block.data(), data.data(), &none, key.data(), 0);
  }
  return status;
}

int BtrieveTable::GetRecordCount(int32_t* count) {
  std::vector<uint8_t> data;
  uint16_t length = 0;
  const int status = ReadStat(data, length);
  if (status != kDbOk) return status;
  // The count takes bytes 6 to 9, so an answer shorter than 10 bytes does not hold it.
  if (length < kStatCountAt + 4) return btr::kStatusIoError;
  if (count) *count = DecodeSigned32(data.data() + kStatCountAt);
  return kDbOk;
}

int BtrieveTable::GetFileRecordLength(int* recordLength) {
  std::vector<uint8_t> data;
  uint16_t length = 0;
  const int status = ReadStat(data, length);
  if (status != kDbOk) return status;
  if (length < 2) return btr::kStatusIoError;
  if (recordLength) *recordLength = DecodeFixed16(data.data());
  return kDbOk;
}

int BtrieveTable::CreateFile(const char* path, const uint8_t* collatingSequence) {
  if (dictionary_ == nullptr) return kDbNoTable;
  std::vector<uint8_t> buffer;
  int status = BuildCreateBuffer(*dictionary_, tableDef_.Id().c_str(), collatingSequence, buffer);
  if (status != kDbOk) return status;
  // What lies between the file specification and the collating sequence is 16 bytes for each
  // segment: 48 bytes make three segments.
  size_t segments = (buffer.size() - kFileSpecSize - kCollatingSequenceSize) / kKeySpecSize;
  int keyLength = 0;
  for (size_t s = 0; s < segments; ++s) {
    const uint8_t* spec = buffer.data() + kFileSpecSize + kKeySpecSize * s;
    keyLength += DecodeFixed16(spec + 2);
    if (keyLength > static_cast<int>(btr::kMaxKeyLength)) return btr::kStatusKeyLength;
    // The segmented flag says that the key goes on in the next segment. Lengths 4 (flagged), 10
    // and 20 make a key of 14 and one of 20, each held against the limit before the file is made.
    if (!(DecodeFixed16(spec + 4) & btr::kKeySegmented)) keyLength = 0;
  }
  if (path != nullptr && path[0] != '\0') SetFilePath(path);
  std::vector<char> key = PathKey();
  if (key.empty()) return kDbNoFile;
  // Creating does not open the table, so a temporary block serves and the table's own stays
  // untouched.
  std::vector<uint8_t> block(btr::kPositionBlockSize, 0);
  uint16_t length = static_cast<uint16_t>(buffer.size());
  return BtrCall(btr::kOpCreate, block.data(), buffer.data(), &length, key.data(), 0);
}

int BtrieveTable::SetIndex(int index) {
  if (index < 0 || index >= GetIndexCount()) return kDbNoIndex;
  KeyedTable::SetIndex(index);
  currentIndex_ = index;
  if (open_) {
    int32_t position;
    // Next and previous then follow the new index.
    if (CurrentPosition(&position) == kDbOk) ReadAt(position);
    // The new index may have another number of segments, so the array is made afresh.
    RefreshKeyRanges(true);
  }
  return kDbOk;
}
