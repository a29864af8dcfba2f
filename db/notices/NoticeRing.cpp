/*
 * Keeps 256 slots that processes fill and read without a lock. Write takes the next sequence
 * number from the shared header, which also picks the slot, and publishes the number in the slot
 * last. Read copies the slot between two checks of that number, and Overrun tells a refilled slot
 * from a number that was not handed out.
 */
#include "db/notices/NoticeRing.h"

#include <cstring>

namespace {

constexpr uint32_t kMagic = 0x4E435654;  // "TVCN" read as a little-endian word
constexpr size_t kMagicAt = 0;
constexpr size_t kCountAt = 4;
constexpr size_t kSlotSizeAt = 8;
constexpr size_t kLastSequenceAt = 12;
constexpr size_t kSlotSequenceAt = 0;
constexpr size_t kSlotProcessAt = 4;
constexpr size_t kSlotBlockAt = 8;
constexpr size_t kBlockWords = (NoticeRing::kSlotSize - kSlotBlockAt) / 4;

static_assert(kBlockWords * 4 >= kChangeNoticeSize, "a slot holds a whole notice block");

// Acquire loads paired with release stores: a reader that sees a word of a newer notice also sees
// that the slot's sequence number was cleared before it.
uint32_t Load(const uint32_t* word) { return __atomic_load_n(word, __ATOMIC_ACQUIRE); }
void Store(uint32_t* word, uint32_t value) { __atomic_store_n(word, value, __ATOMIC_RELEASE); }

// Sequence 1 and 257 both give 16 + 1 * 48 = 64. The modulo keeps every number inside the region,
// whatever the header holds.
size_t SlotOffset(uint32_t sequence) {
  return NoticeRing::kHeaderSize + (sequence % NoticeRing::kSlotCount) * NoticeRing::kSlotSize;
}

}  // namespace

uint32_t* NoticeRing::Word(size_t offset) const { return reinterpret_cast<uint32_t*>(region_ + offset); }

bool NoticeRing::Initialise() {
  if (region_ == nullptr || size_ < kRegionSize) return false;
  std::memset(region_, 0, kRegionSize);
  Store(Word(kCountAt), kSlotCount);
  Store(Word(kSlotSizeAt), kSlotSize);
  // The magic goes in last, so IsValid fails until the rest of the header is in place.
  Store(Word(kMagicAt), kMagic);
  return true;
}

bool NoticeRing::IsValid() const {
  return region_ != nullptr && size_ >= kRegionSize && Load(Word(kMagicAt)) == kMagic &&
         Load(Word(kCountAt)) == kSlotCount && Load(Word(kSlotSizeAt)) == kSlotSize;
}

uint32_t NoticeRing::Write(uint32_t processId, const uint8_t* block) {
  if (!IsValid()) return 0;
  uint32_t sequence = __atomic_add_fetch(Word(kLastSequenceAt), 1, __ATOMIC_ACQ_REL);
  // The counter has wrapped; 0 marks a slot being written, so it is skipped.
  if (sequence == 0) sequence = __atomic_add_fetch(Word(kLastSequenceAt), 1, __ATOMIC_ACQ_REL);
  size_t slot = SlotOffset(sequence);
  Store(Word(slot + kSlotSequenceAt), 0);
  Store(Word(slot + kSlotProcessAt), processId);
  uint8_t padded[kBlockWords * 4] = {};
  std::memcpy(padded, block, kChangeNoticeSize);
  for (size_t i = 0; i < kBlockWords; ++i) {
    uint32_t word;
    std::memcpy(&word, padded + 4 * i, 4);
    Store(Word(slot + kSlotBlockAt + 4 * i), word);
  }
  Store(Word(slot + kSlotSequenceAt), sequence);
  return sequence;
}

bool NoticeRing::Overrun(uint32_t sequence) const {
  if (sequence == 0 || !IsValid()) return false;
  // Unsigned: sequence numbers wrap. A number far ahead is none handed out.
  const uint32_t behind = Load(Word(kLastSequenceAt)) - sequence;
  // With 300 as the last number, 44 is 256 behind and its slot now belongs to 300, while 45 is 255
  // behind and still held. Number 301 wraps to 0xFFFFFFFF and is rejected.
  return behind >= kSlotCount && behind < 0x80000000u;
}

bool NoticeRing::Read(uint32_t sequence, uint32_t& processId, uint8_t* block) const {
  if (sequence == 0 || !IsValid()) return false;
  size_t slot = SlotOffset(sequence);
  if (Load(Word(slot + kSlotSequenceAt)) != sequence) return false;
  uint32_t process = Load(Word(slot + kSlotProcessAt));
  uint8_t padded[kBlockWords * 4];
  for (size_t i = 0; i < kBlockWords; ++i) {
    uint32_t word = Load(Word(slot + kSlotBlockAt + 4 * i));
    std::memcpy(padded + 4 * i, &word, 4);
  }
  // A writer may have started on the slot during the copy; the caller's buffers are filled only
  // after this check.
  if (Load(Word(slot + kSlotSequenceAt)) != sequence) return false;
  processId = process;
  std::memcpy(block, padded, kChangeNoticeSize);
  return true;
}
