#include "platform/btrieve/SqlStatement.h"

#include "platform/btrieve/BtrCall.h"

namespace btr {

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

int SqlStatement::Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  return sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                            nullptr);
}

void SqlStatement::BindInt64(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void SqlStatement::BindBlob(int index, const std::string& value) {
  sqlite3_bind_blob(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

void SqlStatement::BindNull(int index) { sqlite3_bind_null(stmt_, index); }

int SqlStatement::Step() { return sqlite3_step(stmt_); }

void SqlStatement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int ExecSql(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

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
