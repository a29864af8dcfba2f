#include "platform/btrieve/Transaction.h"

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/FileLocks.h"
#include "platform/btrieve/SqlStatement.h"
#include "platform/btrieve/TableFile.h"

namespace btr {

namespace {

// SQLite attaches at most 10 files beside "main".
constexpr size_t kMaxFiles = 11;

}  // namespace

int ExecuteMutation(TableStore& store, const Mutation& m) {
  switch (m.kind) {
    case Mutation::kInsert:
      return store.Insert(m.pos, m.data, m.keys);
    case Mutation::kUpdate:
      return store.Update(m.pos, m.data, m.keys);
    case Mutation::kDelete:
      return store.Delete(m.pos);
    case Mutation::kSetNextPosition:
      return store.SetNextPosition(m.value);
  }
  return SQLITE_MISUSE;
}

Transaction::~Transaction() { Abort(); }

int16_t Transaction::Begin() {
  if (active_) return kStatusTransactionActive;
  active_ = true;
  return kStatusOk;
}

int16_t Transaction::Commit() {
  if (!active_) return kStatusNoTransaction;
  int16_t status = Lost();
  if (status == kStatusOk && db_ != nullptr) {
    const int rc = ExecSql(db_, "COMMIT");
    if (rc != SQLITE_OK) {
      ExecSql(db_, "ROLLBACK");
      status = StatusFromSqlite(rc);
    }
  }
  Finish();
  return status;
}

int16_t Transaction::Abort() {
  if (!active_) return kStatusOk;
  const int16_t status = Lost();
  if (db_ != nullptr) ExecSql(db_, "ROLLBACK");
  Finish();
  return status;
}

int16_t Transaction::CheckLost() {
  // Outside Join the connection of a transaction that has files is always
  // inside its SQLite transaction, unless SQLite ended it.
  if (sqlite3_get_autocommit(db_)) lost_ = kStatusIoError;
  return lost_;
}

void Transaction::Finish() {
  for (auto& file : files_) {
    file->Join(nullptr);
    file->Touch();
  }
  stores_.clear();
  // The connection closes before the locks go, so that nobody writes a
  // joined file before its part of the commit is complete.
  sqlite3_close(db_);
  db_ = nullptr;
  for (auto& file : files_) UnlockByte(file->lockFd(), kTransactionByte);
  files_.clear();
  log_.Clear();
  operationMark_ = 0;
  lost_ = kStatusOk;
  active_ = false;
}

int16_t Transaction::Attach(SharedFile* file, const std::string& schema) {
  if (schema == "main") {
    // One thread calls the record manager (as for a file's own connection):
    // no mutex, which SQLite would otherwise take around every call.
    if (sqlite3_open_v2(file->path().c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
      return kStatusIoError;
    }
    sqlite3_busy_handler(db_, WaitWhileBusy, &busyStart_);
    if (ConfigureConnection(db_) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
      return kStatusIoError;
    }
  } else {
    SqlStatement st;
    int rc = st.Prepare(db_, "ATTACH ?1 AS " + schema);
    if (rc == SQLITE_OK) {
      const std::string path = file->path();
      st.BindBlob(1, path);
      rc = st.Step();
      st.Reset();
    }
    if (rc != SQLITE_DONE) return StatusFromSqlite(rc);
  }
  // The path must still name the file we hold open.
  if (!NamesFile(file->path(), file->lockFd())) {
    if (schema != "main") ExecSql(db_, ("DETACH " + schema).c_str());
    return kStatusIoError;
  }
  ExecSql(db_, ("PRAGMA " + schema + ".journal_mode=DELETE").c_str());
  ExecSql(db_, ("PRAGMA " + schema + ".cache_size=-" + kCacheSizeKiB).c_str());
  // The changes stay in memory up to the size of the cache, so that other
  // processes go on reading the committed records meanwhile; a larger
  // transaction writes into the file, and readers wait for its end.
  ExecSql(db_, ("PRAGMA " + schema + ".cache_spill=-" + kCacheSizeKiB).c_str());
  ExecSql(db_,
          ("PRAGMA " + schema + (file->synchronous() ? ".synchronous=FULL" : ".synchronous=OFF")).c_str());
  return kStatusOk;
}

int Transaction::Replay() {
  return log_.ForEach([this](size_t file, const Mutation& m) {
    return file < stores_.size() ? ExecuteMutation(*stores_[file], m) : SQLITE_CORRUPT;
  });
}

int16_t Transaction::Join(const std::shared_ptr<SharedFile>& file) {
  if (file->joined()) return kStatusOk;
  if (files_.size() == kMaxFiles) return kStatusTransactionMaxFiles;
  if (!TryLockByte(file->lockFd(), kTransactionByte, true)) return kStatusFileInUse;

  const std::string schema = files_.empty() ? "main" : "f" + std::to_string(files_.size());
  if (db_ != nullptr) ExecSql(db_, "ROLLBACK");
  int16_t status = Attach(file.get(), schema);
  if (status == kStatusOk) {
    const int rc = BeginWriting(db_);
    if (rc != SQLITE_OK) {
      status = StatusFromSqlite(rc);
      if (schema != "main") ExecSql(db_, ("DETACH " + schema).c_str());
    }
  }
  if (status != kStatusOk) {
    UnlockByte(file->lockFd(), kTransactionByte);
    if (files_.empty()) {
      sqlite3_close(db_);
      db_ = nullptr;
      return status;
    }
    // Back to the files joined before, as they were.
    int rc = BeginWriting(db_);
    if (rc == SQLITE_OK) rc = Replay();
    if (rc != SQLITE_OK) lost_ = StatusFromSqlite(rc);
    return status;
  }
  files_.push_back(file);
  stores_.push_back(std::make_unique<TableStore>(db_, schema, file->spec()));
  stores_.back()->KeepNextPosition();
  file->Join(stores_.back().get());
  const int rc = Replay();
  if (rc != SQLITE_OK) lost_ = StatusFromSqlite(rc);
  return lost_;
}

int16_t Transaction::BeginOperation(bool savepoint) {
  operationMark_ = log_.Mark();
  savepoint_ = savepoint;
  if (!savepoint) return kStatusOk;
  const int rc = ExecSql(db_, "SAVEPOINT operation");
  return rc == SQLITE_OK ? kStatusOk : StatusFromSqlite(rc);
}

void Transaction::EndOperation(int16_t status) {
  if (status != kStatusOk) {
    if (savepoint_) ExecSql(db_, "ROLLBACK TO operation");
    log_.Truncate(operationMark_);
  }
  if (savepoint_) ExecSql(db_, "RELEASE operation");
  if (lost_ == kStatusOk && sqlite3_get_autocommit(db_))
    lost_ = status != kStatusOk ? status : kStatusIoError;
}

bool Transaction::Log(SharedFile* file, const Mutation& m) {
  for (size_t i = 0; i < files_.size(); ++i) {
    if (files_[i].get() == file) return log_.Append(i, m);
  }
  return true;
}

}  // namespace btr
