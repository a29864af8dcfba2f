/*
 * Packs a table definition into one contiguous block and unpacks it again. Encode works out where
 * the parts start, appends the code strings, then fills in the header and the fixed-size records.
 * Decode goes the other way and takes its positions from the stored offsets, checking them against
 * the block's own size word before it reads. StoredSize serves Decode and also callers that step
 * through several blocks lying one behind the other.
 */
#include "db/dictionary/TableBlock.h"

#include <cstring>

#include "base/Coding.h"

namespace {

// Four 2-byte counts follow the tag and the table record (4 + 115 = 119), then four 2-byte offsets
// at 127 and the size word at 135.
constexpr size_t kCountsAt = 119;
constexpr size_t kOffsetsAt = 127;
constexpr size_t kSizeAt = 135;

template <typename Record>
void PutRecords(const std::vector<Record>& records, uint8_t* out) {
  for (const Record& record : records) {
    std::memcpy(out, record.bytes, Record::kSize);
    out += Record::kSize;
  }
}

void PutString(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

// Reads `count` records at `offset`, inside [header, size).
template <typename Record>
bool GetRecords(const uint8_t* block, size_t size, size_t offset, size_t count,
                std::vector<Record>& records) {
  // Must come before the next test, where size - offset would wrap around for an offset beyond the
  // block.
  if (offset < kTableBlockHeaderSize || offset > size) return false;
  // Dividing avoids a product that could overflow. With size 400, offset 137 and 88-byte records,
  // 263 / 88 leaves room for 2, so a count of 3 is refused.
  if (count > (size - offset) / Record::kSize) return false;
  records.resize(count);
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(records[i].bytes, block + offset + i * Record::kSize, Record::kSize);
    if (!records[i].IsSound()) return false;
  }
  return true;
}

bool GetString(const uint8_t* block, size_t size, size_t& at, std::string& text) {
  if (at >= size) return false;
  const void* end = std::memchr(block + at, 0, size - at);
  if (end == nullptr) return false;
  size_t n = static_cast<const uint8_t*>(end) - (block + at);
  text.assign(reinterpret_cast<const char*>(block + at), n);
  // Steps over the terminator to the next string: "AB" at 200 moves the position to 203, and an
  // empty string moves it by 1.
  at += n + 1;
  return true;
}

}  // namespace

// Each part starts where the one before it ends. Two fields, one index and no links put the
// indexes at 137 + 176 = 313 and both the links and the codes at 313 + 125 = 438.
std::vector<uint8_t> TableBlock::Encode() const {
  size_t fieldsAt = kTableBlockHeaderSize;
  size_t indexesAt = fieldsAt + FieldDef::kSize * fields.size();
  size_t linksAt = indexesAt + IndexDef::kSize * indexes.size();
  size_t codesAt = linksAt + LinkDef::kSize * links.size();
  // Holds the header and the records as zeros for now. The strings are appended first because
  // growing the vector may move its storage; the pointers into it are taken afterwards.
  std::vector<uint8_t> out(codesAt, 0);
  for (const BlockCode& code : codes) {
    PutString(out, code.fieldId);
    PutString(out, code.recordType);
    PutString(out, code.code);
    PutString(out, code.description);
  }
  if (out.size() > 0xFFFF || fields.size() > 0xFFFF || indexes.size() > 0xFFFF || links.size() > 0xFFFF ||
      codes.size() > 0xFFFF)
    return {};
  // Four bytes, so the literal's terminator is stored as part of the tag.
  std::memcpy(out.data(), "TDX", 4);
  std::memcpy(out.data() + 4, table.bytes, TableDef::kSize);
  EncodeFixed16(out.data() + kCountsAt, static_cast<uint16_t>(fields.size()));
  EncodeFixed16(out.data() + kCountsAt + 2, static_cast<uint16_t>(indexes.size()));
  EncodeFixed16(out.data() + kCountsAt + 4, static_cast<uint16_t>(links.size()));
  EncodeFixed16(out.data() + kCountsAt + 6, static_cast<uint16_t>(codes.size()));
  EncodeFixed16(out.data() + kOffsetsAt, static_cast<uint16_t>(fieldsAt));
  EncodeFixed16(out.data() + kOffsetsAt + 2, static_cast<uint16_t>(indexesAt));
  EncodeFixed16(out.data() + kOffsetsAt + 4, static_cast<uint16_t>(linksAt));
  EncodeFixed16(out.data() + kOffsetsAt + 6, static_cast<uint16_t>(codesAt));
  EncodeFixed16(out.data() + kSizeAt, static_cast<uint16_t>(out.size()));
  PutRecords(fields, out.data() + fieldsAt);
  PutRecords(indexes, out.data() + indexesAt);
  PutRecords(links, out.data() + linksAt);
  return out;
}

size_t TableBlock::StoredSize(const uint8_t* block, size_t available) {
  if (block == nullptr || available < kTableBlockHeaderSize) return 0;
  return DecodeFixed16(block + kSizeAt);
}

bool TableBlock::Decode(const uint8_t* block, size_t available) {
  size_t size = StoredSize(block, available);
  // From here on the size word is the limit, not `available`, which may take in blocks that
  // follow.
  if (size < kTableBlockHeaderSize || size > available) return false;
  if (std::memcmp(block, "TDX", 4) != 0) return false;
  std::memcpy(table.bytes, block + 4, TableDef::kSize);
  if (!table.IsSound()) return false;
  size_t counts[4], offsets[4];
  for (int i = 0; i < 4; ++i) {
    counts[i] = DecodeFixed16(block + kCountsAt + 2 * i);
    offsets[i] = DecodeFixed16(block + kOffsetsAt + 2 * i);
  }
  if (!GetRecords(block, size, offsets[0], counts[0], fields) ||
      !GetRecords(block, size, offsets[1], counts[1], indexes) ||
      !GetRecords(block, size, offsets[2], counts[2], links))
    return false;
  size_t at = offsets[3];
  // An offset equal to the size passes, as a block without codes ends there; if codes are counted,
  // the first GetString fails.
  if (at < kTableBlockHeaderSize || at > size) return false;
  codes.clear();
  for (size_t i = 0; i < counts[3]; ++i) {
    BlockCode code;
    if (!GetString(block, size, at, code.fieldId) || !GetString(block, size, at, code.recordType) ||
        !GetString(block, size, at, code.code) || !GetString(block, size, at, code.description))
      return false;
    codes.push_back(std::move(code));
  }
  return true;
}
