#include "platform/btrieve/SharedFile.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/FileLocks.h"
#include "platform/btrieve/SideFiles.h"
#include "platform/btrieve/SqlStatement.h"
#include "platform/btrieve/TableFile.h"

namespace btr {

int16_t SharedFile::Open(const std::string& path, int fd, bool writable, std::unique_ptr<SharedFile>* out) {
  sqlite3* db = nullptr;
  FileSpec spec;
  const int16_t status = OpenTableConnection(path, writable, &db, &spec);
  if (status != kStatusOk) {
    close(fd);
    return status;
  }
  // SQLite's recovery has run; what it leaves of a commit cut short goes.
  // When another copy held the file just then, the close tries again.
  const bool sideFilesLeft = writable && !RemoveDeadSideFiles(db);
  out->reset(new SharedFile(path, fd, writable, db, std::move(spec)));
  (*out)->sideFilesLeft_ = sideFilesLeft;
  return kStatusOk;
}

SharedFile::SharedFile(std::string path, int fd, bool writable, sqlite3* db, FileSpec spec)
    : path_(std::move(path)), fd_(fd), writable_(writable), db_(db), spec_(std::move(spec)), header_(fd_) {
  own_ = std::make_unique<TableStore>(db_, "main", spec_);
  sqlite3_busy_handler(db_, Busy, this);
  ExecSql(db_, "PRAGMA journal_mode=DELETE");
  ExecSql(db_, "PRAGMA synchronous=FULL");
  ExecSql(db_, (std::string("PRAGMA cache_size=-") + kCacheSizeKiB).c_str());
}

SharedFile::~SharedFile() {
  // The statements go first, then the connection and only then our
  // descriptor, whose close would drop SQLite's locks on the file.
  own_.reset();
  writes_.reset();
  if (sideFilesLeft_) {
    sqlite3_busy_handler(db_, nullptr, nullptr);
    RemoveDeadSideFiles(db_);
  }
  sqlite3_close(db_);
  for (int fd : spareFds_) close(fd);
  close(fd_);
}

int SharedFile::Busy(void* self, int count) {
  SharedFile* file = static_cast<SharedFile*>(self);
  if (file->acquiringWrite_ && file->TransactionElsewhere()) return 0;
  return WaitWhileBusy(&file->busyStart_, count);
}

int16_t SharedFile::AddHandle(bool exclusive, bool accelerated) {
  if (exclusive_ || (exclusive && handles_ > 0)) return kStatusFileInUse;
  if (exclusive || handles_ == 0) {
    if (!TryLockByte(fd_, kOpenByte, exclusive)) return kStatusFileInUse;
  }
  exclusive_ = exclusive;
  ++handles_;
  if (accelerated) ++accelerated_;
  ApplySynchronous();
  return kStatusOk;
}

void SharedFile::RemoveHandle(bool exclusive, bool accelerated) {
  --handles_;
  if (accelerated) --accelerated_;
  if (exclusive) exclusive_ = false;
  if (handles_ == 0) UnlockByte(fd_, kOpenByte);
  ApplySynchronous();
}

void SharedFile::ApplySynchronous() {
  if (handles_ == 0 || synchronous() == appliedSynchronous_) return;
  appliedSynchronous_ = synchronous();
  ExecSql(db_, appliedSynchronous_ ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
}

bool SharedFile::TransactionElsewhere() const { return ByteHeldElsewhere(fd_, kTransactionByte); }

int16_t SharedFile::BeginWrite(uint32_t record, uint32_t owner) {
  if (record != 0) {
    auto it = recordOwners_.find(record);
    if (it != recordOwners_.end()) {
      if (it->second != owner) return kStatusRecordInUse;
    } else if (RangeHeldElsewhere(fd_, kTransactionByte, RecordByte(record))) {
      if (ByteHeldElsewhere(fd_, RecordByte(record))) return kStatusRecordInUse;
    } else {
      // One look at the transaction byte, the record's and those between
      // found no other process's lock: the common case, a system call
      // fewer.
      return AcquireWrite();
    }
  }
  if (TransactionElsewhere()) return kStatusFileInUse;
  return AcquireWrite();
}

int16_t SharedFile::AcquireWrite() {
  acquiringWrite_ = true;
  const int rc = writes_->begin.Run(db_, "BEGIN IMMEDIATE");
  acquiringWrite_ = false;
  if (rc != SQLITE_OK) return StatusFromSqlite(rc);
  // The positions our last write left stand while no commit came since
  // and no other write of ours.
  writeCounter_ = ChangeCounter();
  if (writeCounter_ == 0 || writeCounter_ != positionsCounter_ || generation_ != positionsGeneration_) {
    own_->ForgetPositions();
  }
  own_->RememberPositions(true);
  return kStatusOk;
}

int16_t SharedFile::EndWrite(bool commit) {
  own_->RememberPositions(false);
  positionsCounter_ = 0;
  if (commit) {
    const int rc = writes_->commit.Run(db_, "COMMIT");
    if (rc == SQLITE_OK) {
      // Our commit counted one; a commit of another process since, more.
      const uint32_t counter = ChangeCounter();
      if (counter == writeCounter_ + 1) positionsCounter_ = counter;
      positionsGeneration_ = generation_;
      return kStatusOk;
    }
    writes_->rollback.Run(db_, "ROLLBACK");
    own_->ForgetPositions();
    return StatusFromSqlite(rc);
  }
  writes_->rollback.Run(db_, "ROLLBACK");
  own_->ForgetPositions();
  return kStatusOk;
}

int16_t SharedFile::LockRecord(uint32_t pos, uint32_t owner, bool wait) {
  auto it = recordOwners_.find(pos);
  if (it != recordOwners_.end()) {
    // Another position block of this process: waiting cannot help.
    return it->second == owner ? kStatusOk : kStatusRecordInUse;
  }
  // A file opened without write access cannot carry a write lock; nobody
  // can change its records through us either.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMillis);
  while (!TryLockByte(fd_, RecordByte(pos), writable_)) {
    if (!wait || std::chrono::steady_clock::now() >= deadline) return kStatusRecordInUse;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  recordOwners_[pos] = owner;
  return kStatusOk;
}

void SharedFile::UnlockRecord(uint32_t pos, uint32_t owner) {
  auto it = recordOwners_.find(pos);
  if (it == recordOwners_.end() || it->second != owner) return;
  recordOwners_.erase(it);
  UnlockByte(fd_, RecordByte(pos));
}

bool SharedFile::LockedByOther(uint32_t pos, uint32_t owner) const {
  auto it = recordOwners_.find(pos);
  if (it != recordOwners_.end()) return it->second != owner;
  return ByteHeldElsewhere(fd_, RecordByte(pos));
}

}  // namespace btr
