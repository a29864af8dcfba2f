// The change notice: what one window or running copy tells every other one
// about a change of a table or a record, and its 39-byte block, which is
// the form it travels in between running copies:
//
//   0   9  database id (up to 8 characters and a NUL); empty with no database
//   9   2  scope: 1 a whole table changed, 2 one record changed
//   11  2  kind: 0 insert, 1 update, 2 delete
//   13  9  table id (up to 8 characters and a NUL); empty when none is given
//   22  4  record position; 0 when none
//   26  9  second id (up to 8 characters and a NUL)
//   35  4  sender: a number for the object that made the change within its
//          own process, 0 for none (a pointer means nothing to another copy)
//
// All integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr size_t kChangeNoticeSize = 39;

// scope: every table of the database. Never sent: a copy that missed
// notices (DbChangeNotifier::Receive) reads what it missed as this.
constexpr int kNoticeEveryTable = 0;
constexpr int kNoticeTable = 1;   // scope: a whole table
constexpr int kNoticeRecord = 2;  // scope: one record

constexpr int kNoticeInsert = 0;
constexpr int kNoticeUpdate = 1;
constexpr int kNoticeDelete = 2;

struct ChangeNotice {
  std::string databaseId;
  int scope = 0;
  int kind = 0;
  std::string tableId;
  uint32_t position = 0;
  std::string secondId;
  uint32_t sender = 0;
  // The process of the copy that sent it; not part of the block.
  uint32_t senderProcess = 0;

  // Whether the notice concerns the database of that id (without regard to
  // case); never for an empty id.
  bool IsFor(const char* id) const;
};

// Writes the block; ids longer than 8 characters are cut to 8.
void EncodeChangeNotice(const ChangeNotice& notice, uint8_t* out);

// Reads a block of `size` bytes: false for a short block, an id without
// its terminator, or a scope or kind that is never sent. `senderProcess`
// is left as it was.
bool DecodeChangeNotice(const uint8_t* block, size_t size, ChangeNotice& out);
