// SArray: the program's growable array of fixed-size element records, with
// a virtual interface that derived arrays (the dictionary's keyed array)
// override, and the "SA" stream form. Elements are copied byte for byte; an
// array of pointers owns nothing they point to.
//
// "SA" stream, little-endian:
//   offset  size              content
//   0       2                 "SA", no terminator
//   2       2                 capacity, signed
//   4       2                 delta, signed
//   6       2                 count, signed
//   8       count * kSize     the elements in index order (SArrayElement)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "base/Coding.h"
#include "base/PStream.h"

// Results of the array operations (0 or more is an index or success).
constexpr int kSArrayBadSource = -1;  // Move: the source is no element
constexpr int kSArrayFull = -2;       // Insert: full and may not grow
constexpr int kSArrayBadIndex = -4;   // Remove, Move: the index is no element
constexpr int kSArrayNoMemory = -6;   // Insert: no memory for a larger block
// Position given to Insert for the end of the array.
constexpr int kSArrayEnd = -20;

// The element block is reached through one 16-bit count and must stay below
// 64K, as stored arrays were made with these limits.
constexpr int kSArrayMaxCapacity = 32767;
constexpr long kSArrayMaxBlockBytes = 65435;

// How an element record counts and is stored. kSize is the element size the
// limits are counted in (and the stored size); a streamable element also has
// Encode(const T&, uint8_t* out) and Decode(const uint8_t* in, T&) over kSize
// bytes. Specialise this for a record that is written in an "SA" stream.
template <typename T, typename Enable = void>
struct SArrayElement {
  static constexpr int kSize = static_cast<int>(sizeof(T));
  static constexpr bool kStreamable = false;
};

// Far pointers were 4 bytes; a pointer has no stream form.
template <typename T>
struct SArrayElement<T*, void> {
  static constexpr int kSize = 4;
  static constexpr bool kStreamable = false;
};

template <typename T>
struct SArrayElement<T, std::enable_if_t<std::is_integral_v<T>>> {
  static constexpr int kSize = static_cast<int>(sizeof(T));
  static constexpr bool kStreamable = true;
  static void Encode(const T& value, uint8_t* out) {
    if constexpr (sizeof(T) == 1)
      out[0] = static_cast<uint8_t>(value);
    else if constexpr (sizeof(T) == 2)
      EncodeFixed16(out, static_cast<uint16_t>(value));
    else if constexpr (sizeof(T) == 4)
      EncodeFixed32(out, static_cast<uint32_t>(value));
    else
      EncodeFixed64(out, static_cast<uint64_t>(value));
  }
  static void Decode(const uint8_t* in, T& value) {
    if constexpr (sizeof(T) == 1)
      value = static_cast<T>(in[0]);
    else if constexpr (sizeof(T) == 2)
      value = static_cast<T>(DecodeFixed16(in));
    else if constexpr (sizeof(T) == 4)
      value = static_cast<T>(DecodeFixed32(in));
    else
      value = static_cast<T>(DecodeFixed64(in));
  }
};

// A record kept in its stored byte layout (the dictionary's records, whose
// key segments are offsets into these bytes).
template <size_t N>
struct ByteRecord {
  uint8_t bytes[N];
};

template <size_t N>
struct SArrayElement<ByteRecord<N>, void> {
  static constexpr int kSize = static_cast<int>(N);
  static constexpr bool kStreamable = true;
  static void Encode(const ByteRecord<N>& record, uint8_t* out) { std::memcpy(out, record.bytes, N); }
  static void Decode(const uint8_t* in, ByteRecord<N>& record) { std::memcpy(record.bytes, in, N); }
};

template <typename T>
class SArray {
  static_assert(std::is_trivially_copyable_v<T>, "SArray elements are copied byte for byte");

 public:
  using Element = SArrayElement<T>;
  static constexpr int kElementSize = Element::kSize;
  // The most elements one block can hold.
  static constexpr int kMaxElements = kSArrayMaxBlockBytes / kElementSize < kSArrayMaxCapacity
                                          ? static_cast<int>(kSArrayMaxBlockBytes / kElementSize)
                                          : kSArrayMaxCapacity;

  // Allocates room for `capacity` elements at once; `delta` elements are
  // added each time the array is full (0: it never grows). Values outside
  // the limits are brought inside them; a block that cannot be allocated
  // leaves the capacity 0.
  SArray(int capacity, int delta)
      : capacity_(Clamp(capacity, 0, kMaxElements)), delta_(Clamp(delta, 0, kSArrayMaxCapacity)) {
    data_ = NewBlock(capacity_);
    if (!data_) capacity_ = 0;
  }
  virtual ~SArray() = default;
  SArray(const SArray&) = delete;
  SArray& operator=(const SArray&) = delete;

  // Reads an "SA" stream: 1 when it was read whole and is sound, else 0.
  // On 0 the array is unchanged.
  virtual int Read(PStream& stream) {
    if constexpr (!Element::kStreamable) {
      return 0;
    } else {
      char tag[2];
      if (!stream.ReadBytes(tag, sizeof tag) || tag[0] != 'S' || tag[1] != 'A') return 0;
      uint8_t header[6];
      if (!stream.ReadBytes(header, sizeof header)) return 0;
      int capacity = DecodeSigned16(header);
      int delta = DecodeSigned16(header + 2);
      int count = DecodeSigned16(header + 4);
      if (!ValidShape(capacity, delta, count)) return 0;
      std::unique_ptr<T[]> block = NewBlock(capacity);
      if (!block || !ReadElements(stream, block.get(), count)) return 0;
      Adopt(std::move(block), capacity, delta, count);
      return 1;
    }
  }

  // Writes the "SA" stream: 1 when every byte was written, else 0.
  virtual int Write(PStream& stream) const {
    if constexpr (!Element::kStreamable) {
      return 0;
    } else {
      uint8_t header[6];
      EncodeFixed16(header, static_cast<uint16_t>(capacity_));
      EncodeFixed16(header + 2, static_cast<uint16_t>(delta_));
      EncodeFixed16(header + 4, static_cast<uint16_t>(count_));
      if (!stream.WriteBytes("SA", 2) || !stream.WriteBytes(header, sizeof header)) return 0;
      return WriteElements(stream) ? 1 : 0;
    }
  }

  virtual int Count() const { return count_; }

  virtual int Append(const T& element) { return Insert(kSArrayEnd, element); }

  // Inserts a copy at `position` (kSArrayEnd, or any position outside 0 to
  // Count(), appends). Answers the element's index or a negative code.
  virtual int Insert(int position, const T& element) {
    T copy = element;  // `element` may live in the block that moves
    int room = Grow();
    if (room != 0) return room;
    if (position < 0 || position > count_) position = count_;
    T* data = data_.get();
    if (position < count_)
      std::memmove(data + position + 1, data + position, sizeof(T) * (count_ - position));
    data[position] = copy;
    ++count_;
    return position;
  }

  virtual int Remove(int index) {
    if (index < 0 || index >= count_) return kSArrayBadIndex;
    T* data = data_.get();
    std::memmove(data + index, data + index + 1, sizeof(T) * (count_ - index - 1));
    --count_;
    return 0;
  }

  // Keeps the block and the capacity.
  virtual void Clear() { count_ = 0; }

  virtual int Move(int source, int target) {
    if (source < 0 || source >= count_) return kSArrayBadSource;
    if (target < 0 || target >= count_) return kSArrayBadIndex;
    if (source == target) return 0;
    T* data = data_.get();
    T saved = data[source];
    if (target < source)
      std::memmove(data + target + 1, data + target, sizeof(T) * (source - target));
    else
      std::memmove(data + source, data + source + 1, sizeof(T) * (target - source));
    data[target] = saved;
    return 0;
  }

  // REQUIRES: 0 <= index < Count(); there is no range test.
  virtual T* At(int index) const { return data_.get() + index; }
  virtual T* Data() const { return data_.get(); }

  int Capacity() const { return capacity_; }
  int Delta() const { return delta_; }

  // Index of the first element equal to `element`, or -1.
  int IndexOf(const T& element) const {
    for (int i = 0; i < count_; ++i)
      if (data_[i] == element) return i;
    return -1;
  }

 protected:
  // Makes room for one more element: 0, kSArrayFull or kSArrayNoMemory.
  // On failure nothing changes.
  int Grow() {
    if (count_ >= kSArrayMaxCapacity || (count_ == capacity_ && delta_ == 0)) return kSArrayFull;
    if (count_ < capacity_) return 0;
    int step = delta_;
    if (capacity_ + step > kSArrayMaxCapacity) step = kSArrayMaxCapacity - capacity_;
    long bytes = static_cast<long>(capacity_ + step) * kElementSize;
    if (bytes > kSArrayMaxBlockBytes) return kSArrayFull;
    std::unique_ptr<T[]> block = NewBlock(capacity_ + step);
    if (!block) return kSArrayNoMemory;
    if (count_ > 0) std::memcpy(block.get(), data_.get(), sizeof(T) * count_);
    data_ = std::move(block);
    capacity_ += step;
    return 0;
  }

  // Whether a stored header can be taken: the limits above hold and the
  // count fits the capacity.
  static bool ValidShape(int capacity, int delta, int count) {
    return capacity >= 0 && capacity <= kMaxElements && delta >= 0 && count >= 0 && count <= capacity;
  }

  static std::unique_ptr<T[]> NewBlock(int capacity) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[capacity > 0 ? capacity : 1]());
  }

  // The elements 0 to Count() - 1 in their stored form, as one write.
  bool WriteElements(PStream& stream) const {
    std::vector<uint8_t> bytes(static_cast<size_t>(count_) * kElementSize);
    for (int i = 0; i < count_; ++i) Element::Encode(data_[i], bytes.data() + i * kElementSize);
    return stream.WriteBytes(bytes.data(), bytes.size());
  }

  // REQUIRES: `block` holds at least `count` elements.
  static bool ReadElements(PStream& stream, T* block, int count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count) * kElementSize);
    if (!stream.ReadBytes(bytes.data(), bytes.size())) return false;
    for (int i = 0; i < count; ++i) Element::Decode(bytes.data() + i * kElementSize, block[i]);
    return true;
  }

  // Replaces the block and the header words by ones read from a stream.
  void Adopt(std::unique_ptr<T[]> block, int capacity, int delta, int count) {
    data_ = std::move(block);
    capacity_ = capacity;
    delta_ = delta;
    count_ = count;
  }

  int capacity_;
  int delta_;
  int count_ = 0;
  std::unique_ptr<T[]> data_;

 private:
  static int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }
};
