/*
 * Gathers records in one byte buffer, each behind its encoded key, and sorts small items that
 * refer to them by entry number, so no record moves while sorting. Init fixes the entry size, Add
 * appends, SortAdded closes off a sorted piece, StartMerge makes a heap of the pieces and Next
 * takes from it until it answers null. The entry numbers stay good when the buffer grows, which
 * plain pointers would not.
 */
#include "db/sorting/SortRun.h"

#include <algorithm>
#include <cstring>

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/KeyCodec.h"

int SortRun::Init(const uint8_t* createBuffer, size_t length) {
  Clear();
  const int status = btr::ParseFileSpec(createBuffer, length, &spec_);
  if (status != 0) return status;
  if (spec_.keys.size() != 1) return btr::kStatusInvalidKeyNumber;
  // Every key of an index encodes to the same length: measure one.
  std::string zeros(spec_.keys[0].length, '\0');
  encoded_ = btr::EncodeKey(spec_, spec_.keys[0], reinterpret_cast<const uint8_t*>(zeros.data()));
  keyLength_ = encoded_.size();
  entrySize_ = keyLength_ + spec_.recordLength;
  return 0;
}

void SortRun::Add(const uint8_t* record) {
  btr::ExtractKey(spec_.keys[0], record, spec_.recordLength, &raw_);
  btr::EncodeKeyInto(spec_, spec_.keys[0], reinterpret_cast<const uint8_t*>(raw_.data()), &encoded_);
  encoded_.resize(keyLength_, '\0');
  const size_t at = entries_.size();
  entries_.resize(at + entrySize_);
  std::memcpy(&entries_[at], encoded_.data(), keyLength_);
  std::memcpy(&entries_[at + keyLength_], record, spec_.recordLength);
  uint64_t prefix = 0;
  // The bytes 0x41 0x42 of a two-byte key give 0x4142000000000000: with zeros filled in behind,
  // comparing prefixes as integers agrees with comparing the keys byte by byte.
  for (size_t i = 0; i < 8; ++i)
    prefix = prefix << 8 | (i < keyLength_ ? static_cast<uint8_t>(encoded_[i]) : 0);
  items_.push_back({prefix, static_cast<uint32_t>(items_.size())});
  ++left_;
}

bool SortRun::Less(const Item& a, const Item& b) const {
  if (a.prefix != b.prefix) return a.prefix < b.prefix;
  // A key this short lies wholly in the prefix, so equal prefixes are equal keys, and keyLength_ -
  // 8 below cannot wrap.
  if (keyLength_ <= 8) return false;
  return std::memcmp(&entries_[a.entry * entrySize_ + 8], &entries_[b.entry * entrySize_ + 8],
                     keyLength_ - 8) < 0;
}

void SortRun::SortAdded() {
  if (sortedUpTo_ == items_.size()) return;
  std::sort(items_.begin() + static_cast<std::ptrdiff_t>(sortedUpTo_), items_.end(),
            [this](const Item& a, const Item& b) { return Less(a, b); });
  pieces_.push_back({sortedUpTo_, items_.size()});
  sortedUpTo_ = items_.size();
}

void SortRun::StartMerge() {
  // A min-heap: the piece whose next item is least comes first.
  std::make_heap(pieces_.begin(), pieces_.end(),
                 [this](const Piece& a, const Piece& b) { return Less(items_[b.at], items_[a.at]); });
}

const uint8_t* SortRun::Next() {
  if (pieces_.empty()) return nullptr;
  auto later = [this](const Piece& a, const Piece& b) { return Less(items_[b.at], items_[a.at]); };
  std::pop_heap(pieces_.begin(), pieces_.end(), later);
  Piece& piece = pieces_.back();
  const uint8_t* record = &entries_[items_[piece.at].entry * entrySize_ + keyLength_];
  // The piece goes back into the heap only after moving on, because the heap compares by the item
  // at this index.
  if (++piece.at == piece.end) {
    pieces_.pop_back();
  } else {
    std::push_heap(pieces_.begin(), pieces_.end(), later);
  }
  --left_;
  return record;
}

void SortRun::Clear() {
  std::vector<uint8_t>().swap(entries_);
  std::vector<Item>().swap(items_);
  pieces_.clear();
  sortedUpTo_ = 0;
  left_ = 0;
}
