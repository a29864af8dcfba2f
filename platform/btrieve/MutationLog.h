// The changes of the open transaction in the order they were made, kept so
// that they can be done again when a new file joins the transaction
// (Transaction.h). Entries are packed into bytes; past memoryBytes the
// older ones go to an unnamed temporary file, so that a transaction of any
// size holds little memory.
//
// Entry layout (little-endian):
//   0  4  length of the rest of the entry
//   4  4  file: index among the transaction's files
//   8  1  Mutation::Kind
//   9  4  pos
//  13  8  value
//  21  4  data length n, then n bytes of data
//   .  2  key count, then per key: null (1), flags (1: 1 keepSeq,
//         2 unchanged), seq (8),
//         encoded length m (2) and m bytes
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/btrieve/TableStore.h"

namespace btr {

struct Mutation;

constexpr size_t kLogMemoryBytes = 4 << 20;

class MutationLog {
 public:
  explicit MutationLog(size_t memoryBytes = kLogMemoryBytes) : memoryBytes_(memoryBytes) {}
  ~MutationLog();
  MutationLog(const MutationLog&) = delete;
  MutationLog& operator=(const MutationLog&) = delete;

  // The end of the log, for Truncate.
  uint64_t Mark() const { return spilled_ + buffer_.size(); }
  // False when the temporary file could not take the older entries; the
  // log then holds everything before this entry.
  bool Append(size_t file, const Mutation& m);
  // Drops every entry after mark. REQUIRES: mark came from Mark().
  void Truncate(uint64_t mark);
  void Clear();
  // Calls apply(file, mutation) for each entry in order and stops at the
  // first answer other than SQLITE_OK, which it answers; SQLITE_IOERR when
  // the temporary file cannot be read back.
  int ForEach(const std::function<int(size_t, const Mutation&)>& apply) const;

 private:
  bool Spill();

  size_t memoryBytes_;
  std::string buffer_;    // the entries after the first spilled_ bytes
  uint64_t spilled_ = 0;  // bytes in the temporary file
  int fd_ = -1;
};

}  // namespace btr
