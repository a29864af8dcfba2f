/*
 * Stores a view spec in two pieces and reads it back: WriteBlock fills the fixed block, WriteParts
 * sends the texts, rules and blob to a stream. The two belong together, since the rule count
 * stands in the block alone and the blob length in both. Read rebuilds the filter's own stream
 * form from block and stream, lets FilterDef parse it, and changes the spec after that has
 * succeeded.
 */
#include "db/views/ViewSpec.h"

#include <cstring>
#include <vector>

#include "db/fields/FixedText.h"
#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "base/PStream.h"

namespace {

// Offsets in the block.
constexpr int kSpecIdAt = 0;
constexpr int kTableIdAt = 9;
constexpr int kFieldListRefAt = 18;
constexpr int kSortListRefAt = 22;
constexpr int kFilterAt = 26;
// Offsets in the FilterDef record.
constexpr int kRuleCountAt = 9;
constexpr int kRulesRefAt = 11;
constexpr int kBlobLengthAt = 15;
constexpr int kBlobRefAt = 17;

// What a reference holds for a part that is present: only zero means
// anything to a reader.
constexpr uint32_t kPresent = 1;

uint32_t Reference(bool present) { return present ? kPresent : 0; }

// A null id becomes the empty text, and a longer one is cut so that the NUL still fits in its
// 9-byte field.
std::string Id(const char* id) { return std::string(id ? id : "").substr(0, kIdLength); }

}  // namespace

void ViewSpec::SetSpecId(const char* id) { specId_ = Id(id); }

void ViewSpec::SetTableId(const char* id) { tableId_ = Id(id); }

void ViewSpec::SetFieldList(const char* list) {
  if (list)
    fieldList_ = std::string(list);
  else
    fieldList_.reset();
}

void ViewSpec::SetSortList(const char* list) {
  if (list)
    sortList_ = std::string(list);
  else
    sortList_.reset();
}

void ViewSpec::WriteBlock(uint8_t* out) const {
  // Clearing the block first keeps stray memory out of bytes that the fields below do not fill.
  std::memset(out, 0, kBlockSize);
  PutFixedText(out + kSpecIdAt, kIdWidth, specId_.c_str());
  PutFixedText(out + kTableIdAt, kIdWidth, tableId_.c_str());
  EncodeFixed32(out + kFieldListRefAt, Reference(fieldList_.has_value()));
  EncodeFixed32(out + kSortListRefAt, Reference(sortList_.has_value()));
  uint8_t* filter = out + kFilterAt;
  // The id array may be full without a NUL, so its length is bounded before it is made into a
  // string.
  PutFixedText(filter, kIdWidth, std::string(filter_.id, strnlen(filter_.id, kIdLength)).c_str());
  EncodeFixed16(filter + kRuleCountAt, static_cast<uint16_t>(filter_.RuleCount()));
  EncodeFixed32(filter + kRulesRefAt, Reference(filter_.RuleCount() > 0));
  EncodeFixed16(filter + kBlobLengthAt, static_cast<uint16_t>(filter_.BlobLength()));
  EncodeFixed32(filter + kBlobRefAt, Reference(filter_.BlobLength() > 0));
}

int ViewSpec::WriteParts(PStream& stream) const {
  const uint32_t start = stream.Tell();
  // The rules in their stored form, as the filter's own stream form has them.
  const size_t rulesSize = static_cast<size_t>(filter_.RuleCount()) * kFilterRuleSize;
  MemoryStream filter(kFilterDefSize + rulesSize + filter_.blob.size());
  // Read takes both counts as signed 16-bit numbers, so 32768 would come back negative. The limits
  // and the filter's own write are checked before anything goes to the caller's stream.
  if (filter_.RuleCount() > 0x7FFF || filter_.BlobLength() > 0x7FFF || !filter_.Write(filter)) return -1;
  const bool written = stream.WriteString(fieldList_ ? fieldList_->c_str() : nullptr) &&
                       stream.WriteString(sortList_ ? sortList_->c_str() : nullptr) &&
                       (rulesSize == 0 || stream.WriteBytes(filter.Data() + kFilterDefSize, rulesSize)) &&
                       stream.WriteWord(static_cast<uint16_t>(filter_.BlobLength())) &&
                       (filter_.blob.empty() || stream.WriteBytes(filter_.blob.data(), filter_.blob.size()));
  return written ? static_cast<int>(stream.Tell() - start) : -1;
}

int ViewSpec::Read(const uint8_t* block, PStream& stream) {
  const uint8_t* filterBlock = block + kFilterAt;
  const int ruleCount = DecodeSigned16(filterBlock + kRuleCountAt);
  const int blobLength = DecodeSigned16(filterBlock + kBlobLengthAt);
  // Negative counts must be refused here, before they are converted to sizes for the buffer below.
  if (!IsTerminated(block + kSpecIdAt, kIdWidth) || !IsTerminated(block + kTableIdAt, kIdWidth) ||
      ruleCount < 0 || blobLength < 0)
    return kViewSpecBadData;
  const uint32_t start = stream.Tell();
  std::string fieldList;
  std::string sortList;
  bool hasFieldList = false;
  bool hasSortList = false;
  if (!stream.ReadString(fieldList, &hasFieldList) || !stream.ReadString(sortList, &hasSortList))
    return kViewSpecBadData;
  // The filter's own stream form: its record, its rules, its blob.
  const size_t rulesSize = static_cast<size_t>(ruleCount) * kFilterRuleSize;
  // Two rules and a 10-byte blob need 21 + 2 * 75 + 10 = 181 bytes. The 16-bit counts keep the
  // size bounded even for a damaged block.
  std::vector<uint8_t> filterForm(kFilterDefSize + rulesSize + static_cast<size_t>(blobLength));
  std::memcpy(filterForm.data(), filterBlock, kFilterDefSize);
  int16_t storedBlobLength = 0;
  // The blob length read from the stream must equal the block's, because the buffer was sized by
  // the block's.
  if ((rulesSize > 0 && !stream.ReadBytes(filterForm.data() + kFilterDefSize, rulesSize)) ||
      !stream.ReadWord(storedBlobLength) || storedBlobLength != blobLength ||
      (blobLength > 0 && !stream.ReadBytes(filterForm.data() + kFilterDefSize + rulesSize, blobLength)))
    return kViewSpecBadData;
  FilterDef filter;
  MemoryStream filterStream(filterForm.data(), filterForm.size());
  if (!filter.Read(filterStream)) return kViewSpecBadData;
  // From here nothing can be refused, so the members are replaced together. On the earlier exits
  // they keep their values, though the stream stays where reading stopped.
  specId_ = FixedText(block + kSpecIdAt, kIdWidth);
  tableId_ = FixedText(block + kTableIdAt, kIdWidth);
  fieldList_.reset();
  if (hasFieldList) fieldList_ = fieldList;
  sortList_.reset();
  if (hasSortList) sortList_ = sortList;
  filter_ = std::move(filter);
  return static_cast<int>(stream.Tell() - start);
}
