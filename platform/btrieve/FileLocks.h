// Byte-range locks that the record manager takes on a table file, beside
// SQLite's own. They are open-file-description locks: they belong to our
// descriptor, not to the process, so a close of another descriptor of the
// file does not drop them, and they die with the process. The bytes lie far
// past SQLite's lock bytes (at 1 GiB) and past any real file size.
//
//   byte                 held shared by            held exclusive by
//   kOpenByte            every process that has    a process that opened
//                        the file open             it exclusively (-4)
//   kTransactionByte     -                         a process whose open
//                                                  transaction wrote the file
//   kRecordBase + pos    -                         the process holding the
//                                                  record lock on pos
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace btr {

constexpr off_t kOpenByte = static_cast<off_t>(1) << 32;
constexpr off_t kTransactionByte = kOpenByte + 1;
constexpr off_t kRecordBase = kOpenByte + 256;

inline off_t RecordByte(uint32_t pos) { return kRecordBase + static_cast<off_t>(pos); }

// Answers true when the lock was taken (or converted), false when another
// descriptor holds a conflicting one or the descriptor cannot take it.
bool TryLockByte(int fd, off_t offset, bool exclusive);
void UnlockByte(int fd, off_t offset);
// True when some other descriptor holds a lock that an exclusive one on the
// byte (on any byte from first to last) would conflict with.
bool ByteHeldElsewhere(int fd, off_t offset);
bool RangeHeldElsewhere(int fd, off_t first, off_t last);

// True when `path` names the file open on `fd` (same device and inode): a
// rename or delete of the name has not come between.
bool NamesFile(const std::string& path, int fd);

}  // namespace btr
