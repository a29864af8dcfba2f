// The ring of change-notice slots in memory that every running copy of the
// program maps: a sender writes the notice's block into the next slot and
// posts only the slot's sequence number; a receiver copies the slot and
// keeps the copy only when the slot still holds that sequence number before
// and after the copy, so a slot that was refilled meanwhile (a stale or
// torn notice) is refused. Words are in the machine's order: only copies on
// one machine share the region.
//
//   region:  0  4  magic "TVCN"
//            4  4  number of slots
//            8  4  size of a slot
//            12 4  the last sequence number handed out
//            16    the slots
//   slot:    0  4  sequence number (0 while the slot is written)
//            4  4  process id of the sender
//            8  40 the notice block (39 bytes) and one byte of padding
//
// Every word of the region is read and written atomically.
#pragma once

#include <cstddef>
#include <cstdint>

#include "db/notices/ChangeNotice.h"

class NoticeRing {
 public:
  static constexpr uint32_t kSlotCount = 256;
  static constexpr size_t kSlotSize = 48;
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kRegionSize = kHeaderSize + kSlotCount * kSlotSize;

  // REQUIRES: `region` is 4-byte aligned and outlives the ring.
  NoticeRing(uint8_t* region, size_t size) : region_(region), size_(size) {}

  // Lays out an empty ring; false when the region is too small.
  // REQUIRES: no other copy uses the region yet.
  bool Initialise();
  // Whether the region holds a ring of this layout.
  bool IsValid() const;

  // Writes the block into the next slot: its sequence number (never 0), or
  // 0 when the region is no ring.
  uint32_t Write(uint32_t processId, const uint8_t* block);
  // Copies the slot of that sequence number: false when the region is no
  // ring, the number is 0 or the slot holds another (or a half-written)
  // notice.
  bool Read(uint32_t sequence, uint32_t& processId, uint8_t* block) const;
  // Whether so many notices followed that of `sequence` that its slot was
  // refilled: a copy reading it now has missed notices it can never read.
  bool Overrun(uint32_t sequence) const;

 private:
  uint32_t* Word(size_t offset) const;

  uint8_t* region_;
  size_t size_;
};
