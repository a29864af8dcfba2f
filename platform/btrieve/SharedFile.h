// One table file as this process holds it: the SQLite connection, the
// descriptor that carries our byte-range locks (FileLocks.h), and the
// record locks of every position block on it. Every position block on the
// same file (same device and inode) shares one SharedFile, so the process
// never closes a descriptor of the file while SQLite may hold a lock on it.
#pragma once

#include <sqlite3.h>
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/btrieve/FileSpec.h"
#include "platform/btrieve/HeaderMap.h"
#include "platform/btrieve/SqlStatement.h"
#include "platform/btrieve/TableFile.h"
#include "platform/btrieve/TableStore.h"

namespace btr {

class SharedFile {
 public:
  // REQUIRES: fd is an open descriptor of path whose header CheckTableHeader
  // accepted; the SharedFile takes it over (also on failure).
  static int16_t Open(const std::string& path, int fd, bool writable, std::unique_ptr<SharedFile>* out);
  ~SharedFile();
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  const std::string& path() const { return path_; }
  const FileSpec& spec() const { return spec_; }
  bool writable() const { return writable_; }
  int lockFd() const { return fd_; }
  // Keeps another descriptor of this file open until the SharedFile goes:
  // closing it earlier would drop SQLite's locks.
  void KeepDescriptor(int fd) { spareFds_.push_back(fd); }

  // The store that reads and writes see: the transaction's while this file
  // takes part in one, else the file's own.
  TableStore& store() { return joined_ ? *joined_ : *own_; }
  void Join(TableStore* transactionStore) { joined_ = transactionStore; }
  bool joined() const { return joined_ != nullptr; }

  // Open-mode bookkeeping over the shared or exclusive lock on kOpenByte.
  int16_t AddHandle(bool exclusive, bool accelerated);
  void RemoveHandle(bool exclusive, bool accelerated);
  // Durability while every handle asked for accelerated access: off.
  bool synchronous() const { return handles_ > accelerated_; }

  // Outside a transaction every write is one SQLite transaction: Begin
  // answers 85 at once while another process's transaction holds the file,
  // and 84 first when record (0: none) is locked by another process or
  // another position block than owner.
  int16_t BeginWrite(uint32_t record = 0, uint32_t owner = 0);
  int16_t EndWrite(bool commit);
  bool TransactionElsewhere() const;

  // Tells a position block whether what it read ahead may still stand: the
  // SQLite change counter, which every commit by any process bumps (page 1
  // is written first), read without a system call (0 when the file was cut
  // short of it), and the count of this process's own writes, committed or
  // not.
  // Inline: a scan asks on every call. A table file's counter is not 0 (it
  // counts commits from the file's creation), so a file cut short never
  // looks unchanged.
  uint32_t ChangeCounter() {
    uint32_t counter = 0;
    return header_.Read32(kChangeCounterOffset, &counter) ? counter : 0;
  }
  uint64_t generation() const { return generation_; }
  void Touch() { ++generation_; }

  // Record locks; owner is the position block's handle id.
  int16_t LockRecord(uint32_t pos, uint32_t owner, bool wait);
  void UnlockRecord(uint32_t pos, uint32_t owner);
  bool LockedByOther(uint32_t pos, uint32_t owner) const;

 private:
  SharedFile(std::string path, int fd, bool writable, sqlite3* db, FileSpec spec);
  void ApplySynchronous();
  // BEGIN IMMEDIATE, giving up at once on a transaction elsewhere.
  int16_t AcquireWrite();
  static int Busy(void* self, int count);

  std::string path_;
  int fd_;
  bool writable_;
  sqlite3* db_;
  FileSpec spec_;
  std::unique_ptr<TableStore> own_;
  // The statements of a write outside a transaction, parsed once.
  struct WriteStatements {
    SqlStatement begin, commit, rollback;
  };
  std::unique_ptr<WriteStatements> writes_ = std::make_unique<WriteStatements>();
  TableStore* joined_ = nullptr;
  int handles_ = 0;
  int accelerated_ = 0;
  bool exclusive_ = false;
  bool appliedSynchronous_ = true;
  HeaderMap header_;
  uint64_t generation_ = 0;
  int64_t busyStart_ = 0;
  bool acquiringWrite_ = false;
  bool sideFilesLeft_ = false;  // the cleanup at open met another copy's lock  // a busy wait now gives up on
                                // a transaction elsewhere
  // The file's change counter when the write in progress began, and the
  // counter and generation that the last write left: while both still
  // stand, the positions its store remembered are the file's.
  uint32_t writeCounter_ = 0;
  uint32_t positionsCounter_ = 0;
  uint64_t positionsGeneration_ = 0;
  std::map<uint32_t, uint32_t> recordOwners_;
  std::vector<int> spareFds_;
};

}  // namespace btr
