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

  // Answers the SQLite result code of preparing sql on db; outside a
  // transaction, run again as a first Step is (below).
  int Prepare(sqlite3* db, const std::string& sql);
  bool prepared() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }

  void BindInt64(int index, int64_t value);
  // REQUIRES: value outlives the next Step and Reset.
  void BindBlob(int index, const std::string& value);
  void BindNull(int index);
  // SQLITE_ROW, SQLITE_DONE or an error. A first step outside a transaction
  // that meets another copy's recovery of a commit that copy died in runs
  // again, for up to the busy wait, and then answers SQLITE_BUSY.
  int Step();
  // Resets the statement so that it holds no lock between calls.
  void Reset();
  // Prepares sql on db on the first call and runs it to its end, so that a
  // statement run on every write is parsed once: SQLITE_OK or an error.
  int Run(sqlite3* db, const char* sql);

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Runs one statement of SQL text without results.
int ExecSql(sqlite3* db, const char* sql);

// BEGIN IMMEDIATE, run again while it meets another copy's recovery of a
// commit that copy died in (as a statement's first step is).
int BeginWriting(sqlite3* db);

// Status for a failed SQLite call: 5 for a broken unique index, 85 for a
// file that another process holds, 18 for a full disk, 46 for a file that
// cannot be written, 2 for everything else.
int16_t StatusFromSqlite(int rc);

}  // namespace btr
