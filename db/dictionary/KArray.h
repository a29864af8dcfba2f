// KArray: the keyed, sorted form of SArray that holds the data dictionary's
// records. Elements are kept in the order of a key made of segments of the
// element record; new elements go behind those with an equal key, so the
// records of one table stay together in the order they were added. A range
// restricts the array to the run of elements whose key equals a given key,
// and every index is then counted from the range's first element.
//
// Key segment (8 bytes, also its stream form):
//   0  u16  offset of the segment in the element record
//   2  u16  length in bytes
//   4  u16  flags: low 5 bits the type (kKeyInteger ... kKeyBytesNoCase),
//           kKeyDescending
//   6  u16  1 when another segment follows, 0 for the last
//
// "KA" stream, little-endian:
//   0   2                 "KA", no terminator
//   2   2                 capacity
//   4   2                 delta
//   6   2                 count
//   8   2                 key segment count
//   10  8 * segments      the key segments
//   ..  count * size      every element in index order, whatever the range
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "base/SArray.h"
#include "db/fields/FixedText.h"
#include "base/Coding.h"
#include "base/PStream.h"

struct KeySegment {
  uint16_t offset;
  uint16_t length;
  uint16_t flags;
  uint16_t more;
};

constexpr uint16_t kKeyTypeMask = 0x1F;
constexpr uint16_t kKeyInteger = 1;       // signed, 1, 2 or 4 bytes
constexpr uint16_t kKeyString = 2;        // up to the terminator, with case
constexpr uint16_t kKeyStringNoCase = 4;  // up to the terminator, without case
constexpr uint16_t kKeyBytes = 8;         // exactly `length` bytes, with case
constexpr uint16_t kKeyBytesNoCase = 16;  // exactly `length` bytes, without case
constexpr uint16_t kKeyDescending = 0x100;

// Operations of KArray::Get.
constexpr int kGetAt = 1;
constexpr int kGetEqual = 2;
constexpr int kGetGreaterOrEqual = 3;
constexpr int kGetFirst = 10;
constexpr int kGetLast = 11;
constexpr int kGetNext = 12;
constexpr int kGetPrevious = 13;

// A result of RemoveAt (Remove) and Move for an index below 0 or beyond
// Count().
constexpr int kKArrayBadIndex = -1;

// Compares one key segment of two records: -1, 0 or 1.
// REQUIRES: both hold `segment.length` bytes at the places given.
int CompareKeySegment(const KeySegment& segment, const uint8_t* a, const uint8_t* b);

template <typename T>
class KArray : public SArray<T> {
  using Base = SArray<T>;

 public:
  // `segments` is a list ending with the segment whose `more` is 0, or null
  // for an unkeyed array.
  KArray(const KeySegment* segments, int capacity, int delta) : Base(capacity, delta) {
    for (const KeySegment* s = segments; s != nullptr; ++s) {
      keys_.push_back(*s);
      if (s->more == 0) break;
    }
  }

  // Reads a "KA" stream: 0 for another tag, a short stream, a header whose
  // count exceeds its capacity or a key segment outside the element; the
  // array is then unchanged. 1 when it was read whole.
  int Read(PStream& stream) override {
    if constexpr (!Base::Element::kStreamable) {
      return 0;
    } else {
      return ReadStream(stream);
    }
  }

  int Write(PStream& stream) const override {
    if constexpr (!Base::Element::kStreamable) {
      return 0;
    } else {
      return WriteStream(stream);
    }
  }

  // The stream's size in bytes.
  size_t StreamSize() const {
    return 10 + 8 * keys_.size() + static_cast<size_t>(this->count_) * Base::kElementSize;
  }

  int Count() const override { return rangeOn_ ? rangeCount_ : this->count_; }

  int Append(const T& record) override { return Insert(kSArrayEnd, record); }

  // Inserts at the record's sorted place, behind the elements with an equal
  // key; a position that holds an element with an equal key (or any
  // position in an unkeyed array) stands. Answers the index, relative to
  // the range while it is on (-1 when the record lies outside it), or a
  // negative code of SArray.
  int Insert(int position, const T& record) override {
    T copy = record;
    int room = Base::Grow();
    if (room != 0) return room;
    int count = this->count_;
    int at = kSArrayEnd;
    if (position != kSArrayEnd) at = rangeOn_ ? rangeFirst_ + position : position;
    bool standing = at >= 0 && at < count;
    if (!keys_.empty() && (!standing || CompareRecords(*Base::At(at), copy) != 0)) {
      Find(copy, at, true);
    } else if (!standing) {
      at = count;
    }
    Base::Insert(at, copy);
    if (!rangeOn_) return at;
    UpdateRange();
    if (CompareRecords(copy, rangeKey_) != 0 || at < rangeFirst_ || at >= rangeFirst_ + rangeCount_)
      return -1;
    return at - rangeFirst_;
  }

  // RemoveAt: -1 for an index below 0 or beyond Count(), -4 for Count()
  // itself (never an element outside the range), else 0.
  int Remove(int index) override {
    if (index < 0 || index > Count()) return kKArrayBadIndex;
    if (index == Count()) return kSArrayBadIndex;
    int result = Base::Remove(Absolute(index));
    UpdateRange();
    return result;
  }

  // Without a range every element goes; with one only the range's, and the
  // range stays on, empty.
  void Clear() override {
    if (!rangeOn_) {
      Base::Clear();
      return;
    }
    if (rangeCount_ > 0) {
      T* data = this->data_.get();
      std::memmove(data + rangeFirst_, data + rangeFirst_ + rangeCount_,
                   sizeof(T) * (this->count_ - rangeFirst_ - rangeCount_));
      this->count_ -= rangeCount_;
    }
    rangeFirst_ = -1;
    rangeCount_ = 0;
  }

  // Moves within a run of equal keys only: -4 when the keys differ.
  int Move(int from, int to) override {
    if (from < 0 || from >= Count()) return kKArrayBadIndex;
    if (to < 0 || to >= Count()) return kSArrayBadIndex;
    if (!keys_.empty() && CompareRecords(*At(from), *At(to)) != 0) return kSArrayBadIndex;
    return Base::Move(Absolute(from), Absolute(to));
  }

  // REQUIRES: 0 <= index < Count(); there is no range test.
  T* At(int index) const override { return Base::At(Absolute(index)); }
  T* Data() const override { return Base::Data(); }
  // The range's first element (the block without a range); null for an
  // empty range.
  virtual T* RangeData() const {
    if (!rangeOn_) return Base::Data();
    return rangeFirst_ < 0 ? nullptr : Base::At(rangeFirst_);
  }

  // Copies the element the operation names into `record` and answers its
  // index, or -1 when there is none (see the kGet constants).
  int Get(int op, int index, T& record) const {
    int total = Count();
    if (total == 0) return -1;
    int found;
    switch (op) {
      case kGetAt:
        found = index;
        break;
      case kGetEqual:
      case kGetGreaterOrEqual: {
        if (keys_.empty()) return -1;
        int at;
        int result = Find(record, at, false);
        if (result == 1 || (op == kGetEqual && result != 0)) return -1;
        found = rangeOn_ ? at - rangeFirst_ : at;
        break;
      }
      case kGetFirst:
        found = 0;
        break;
      case kGetLast:
        found = total - 1;
        break;
      case kGetNext:
        if (index < -1 || index >= total) return -1;
        found = index + 1;
        break;
      case kGetPrevious:
        if (index < 1 || index > total) return -1;
        found = index - 1;
        break;
      default:
        return -1;
    }
    if (found < 0 || found >= total) return -1;
    record = *At(found);
    return found;
  }

  // Walks the whole array from the first element. With an equal element
  // and without `afterEquals`: its index and 0. Otherwise the walk ends at
  // the first greater element (index there; 0 when equal ones were passed,
  // else -1) or at the end (index Count of the array, 1).
  int Find(const T& record, int& index, bool afterEquals) const {
    bool seenEqual = false;
    for (int i = 0; i < this->count_; ++i) {
      int c = CompareRecords(*Base::At(i), record);
      if (c < 0) continue;
      if (c > 0) {
        index = i;
        return seenEqual ? 0 : -1;
      }
      if (!afterEquals) {
        index = i;
        return 0;
      }
      seenEqual = true;
    }
    index = this->count_;
    return 1;
  }

  // Compares the first `segments` key segments (all for a negative number
  // or one beyond the key) of `a` and `b`: -1, 0 or 1. With `packed`, the
  // segments of `a` lie one behind the other as in a key buffer.
  // REQUIRES: `a` and `b` hold the segments compared.
  int CompareKeys(const uint8_t* a, const uint8_t* b, int segments, bool packed) const {
    size_t n = keys_.size();
    if (segments >= 0 && static_cast<size_t>(segments) < n) n = static_cast<size_t>(segments);
    size_t packedOffset = 0;
    for (size_t i = 0; i < n; ++i) {
      const KeySegment& key = keys_[i];
      const uint8_t* inA = packed ? a + packedOffset : a + key.offset;
      int c = CompareKeySegment(key, inA, b + key.offset);
      if (c != 0) return c;
      packedOffset += key.length;
    }
    return 0;
  }

  // Recomputes the range from its key; nothing while the range is off.
  void UpdateRange() {
    if (!rangeOn_) return;
    int first;
    if (keys_.empty() ? this->count_ == 0 : Find(rangeKey_, first, false) != 0) {
      rangeFirst_ = -1;
      rangeCount_ = 0;
      return;
    }
    if (keys_.empty()) first = 0;
    int n = 1;
    while (first + n < this->count_ && CompareRecords(*Base::At(first + n), rangeKey_) == 0) ++n;
    rangeFirst_ = first;
    rangeCount_ = n;
  }

  // Restricts the array to the elements whose key equals `key`'s.
  void SetRange(const T& key) {
    rangeKey_ = key;
    rangeOn_ = true;
    UpdateRange();
  }
  void LiftRange() {
    rangeOn_ = false;
    rangeCount_ = 0;
    rangeFirst_ = -1;
  }
  bool RangeOn() const { return rangeOn_; }
  int RangeFirst() const { return rangeFirst_; }

  int KeyCount() const { return static_cast<int>(keys_.size()); }
  // REQUIRES: 0 <= i < KeyCount().
  const KeySegment& Key(int i) const { return keys_[static_cast<size_t>(i)]; }

 private:
  int ReadStream(PStream& stream) {
    char tag[2];
    if (!stream.ReadBytes(tag, sizeof tag) || tag[0] != 'K' || tag[1] != 'A') return 0;
    uint8_t header[8];
    if (!stream.ReadBytes(header, sizeof header)) return 0;
    int capacity = DecodeSigned16(header);
    int delta = DecodeSigned16(header + 2);
    int count = DecodeSigned16(header + 4);
    int keyCount = DecodeSigned16(header + 6);
    if (!Base::ValidShape(capacity, delta, count) || keyCount < 0) return 0;
    std::vector<KeySegment> keys(static_cast<size_t>(keyCount));
    for (KeySegment& key : keys) {
      uint8_t bytes[8];
      if (!stream.ReadBytes(bytes, sizeof bytes)) return 0;
      key = {DecodeFixed16(bytes), DecodeFixed16(bytes + 2), DecodeFixed16(bytes + 4),
             DecodeFixed16(bytes + 6)};
      if (key.offset + key.length > Base::kElementSize) return 0;
    }
    std::unique_ptr<T[]> block = Base::NewBlock(capacity);
    if (!block || !Base::ReadElements(stream, block.get(), count)) return 0;
    keys_ = std::move(keys);
    Base::Adopt(std::move(block), capacity, delta, count);
    UpdateRange();
    return 1;
  }

  int WriteStream(PStream& stream) const {
    uint8_t header[8];
    EncodeFixed16(header, static_cast<uint16_t>(this->capacity_));
    EncodeFixed16(header + 2, static_cast<uint16_t>(this->delta_));
    EncodeFixed16(header + 4, static_cast<uint16_t>(this->count_));
    EncodeFixed16(header + 6, static_cast<uint16_t>(keys_.size()));
    if (!stream.WriteBytes("KA", 2) || !stream.WriteBytes(header, sizeof header)) return 0;
    for (const KeySegment& key : keys_) {
      uint8_t bytes[8];
      EncodeFixed16(bytes, key.offset);
      EncodeFixed16(bytes + 2, key.length);
      EncodeFixed16(bytes + 4, key.flags);
      EncodeFixed16(bytes + 6, key.more);
      if (!stream.WriteBytes(bytes, sizeof bytes)) return 0;
    }
    return Base::WriteElements(stream) ? 1 : 0;
  }

  static const uint8_t* BytesOf(const T& record) { return reinterpret_cast<const uint8_t*>(&record); }
  int CompareRecords(const T& a, const T& b) const { return CompareKeys(BytesOf(a), BytesOf(b), -1, false); }
  int Absolute(int index) const { return rangeOn_ ? rangeFirst_ + index : index; }

  std::vector<KeySegment> keys_;
  T rangeKey_{};
  bool rangeOn_ = false;
  int rangeCount_ = 0;
  int rangeFirst_ = -1;
};
