#include "platform/btrieve/SqlStatement.h"

#include <chrono>
#include <thread>

#include "platform/btrieve/BtrCall.h"
#include "platform/btrieve/TableFile.h"

namespace btr {

namespace {

// A statement that starts a read or a write may first have to roll back a
// commit that another copy died in, and then looks at the dead commit's
// other journals and super-journal. When copies recover at once, one may
// find such a file gone between looking for it and opening or removing it:
// it answers one of these, though the file is whole.
bool MetAnotherCopysRecovery(int extendedCode) {
  return extendedCode == SQLITE_IOERR_DELETE_NOENT || extendedCode == SQLITE_CANTOPEN;
}

// Runs run() again while it meets another copy's recovery, up to the busy
// wait; then answers SQLITE_BUSY.
template <class Run>
int RetryAfterRecovery(sqlite3* db, Run run) {
  // The clock is read only once a run met a recovery: nearly every
  // statement that starts a read goes through here.
  std::chrono::steady_clock::time_point deadline{};
  for (bool first = true;; first = false) {
    const int rc = run();
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE ||
        !MetAnotherCopysRecovery(sqlite3_extended_errcode(db))) {
      return rc;
    }
    const auto now = std::chrono::steady_clock::now();
    if (first) deadline = now + std::chrono::milliseconds(kBusyWaitMillis);
    if (now >= deadline) return SQLITE_BUSY;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

int SqlStatement::Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  // Preparing reads the schema first, when it has not been read yet.
  auto prepare = [&] {
    return sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                              &stmt_, nullptr);
  };
  return sqlite3_get_autocommit(db) ? RetryAfterRecovery(db, prepare) : prepare();
}

void SqlStatement::BindInt64(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void SqlStatement::BindBlob(int index, const std::string& value) {
  sqlite3_bind_blob(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

void SqlStatement::BindNull(int index) { sqlite3_bind_null(stmt_, index); }

int SqlStatement::Step() {
  sqlite3* db = sqlite3_db_handle(stmt_);
  // Only the first step of a statement outside a transaction starts a read.
  if (sqlite3_stmt_busy(stmt_) || !sqlite3_get_autocommit(db)) return sqlite3_step(stmt_);
  return RetryAfterRecovery(db, [this] {
    sqlite3_reset(stmt_);
    return sqlite3_step(stmt_);
  });
}

void SqlStatement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int SqlStatement::Run(sqlite3* db, const char* sql) {
  if (stmt_ == nullptr) {
    const int rc = Prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
  }
  const int rc = Step();
  sqlite3_reset(stmt_);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int ExecSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int BeginWriting(sqlite3* db) {
  return RetryAfterRecovery(db, [db] { return ExecSql(db, "BEGIN IMMEDIATE"); });
}

int16_t StatusFromSqlite(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_CONSTRAINT:
      return kStatusDuplicateKey;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kStatusFileInUse;
    case SQLITE_FULL:
      return kStatusDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return kStatusAccessDenied;
    default:
      return kStatusIoError;
  }
}

}  // namespace btr
