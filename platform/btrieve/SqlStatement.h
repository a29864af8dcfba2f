// A prepared SQLite statement owned by one object, and the mapping of
// SQLite result codes to record-manager statuses.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace btr {

class SqlStatement {
 public:
  SqlStatement() = default;
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // Answers the SQLite result code of preparing sql on db.
  int Prepare(sqlite3* db, const std::string& sql);
  bool prepared() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

  void BindInt64(int index, int64_t value);
  // REQUIRES: value outlives the next Step and Reset.
  void BindBlob(int index, const std::string& value);
  void BindNull(int index);
  int Step();  // SQLITE_ROW, SQLITE_DONE or an error
  // Resets the statement so that it holds no lock between calls.
  void Reset();

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs one statement of SQL text without results.
int ExecSql(sqlite3* db, const char* sql);

// Status for a failed SQLite call: 5 for a broken unique index, 85 for a
// file that another process holds, 18 for a full disk, 46 for a file that
// cannot be written, 2 for everything else.
int16_t StatusFromSqlite(int rc);

}  // namespace btr
