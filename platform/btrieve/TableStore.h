// The SQL side of one table file as seen through one connection and schema
// name ("main" on the file's own connection, "fN" when attached to the
// transaction connection). Rows are (position, data, k<i>, s<i>): k<i> is
// the encoded key of index i (NULL when left out), s<i> the order of a
// duplicate among equal keys. Holds no lock between calls.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/btrieve/FileSpec.h"
#include "platform/btrieve/SqlStatement.h"

namespace btr {

struct KeyEntry {
  bool null = false;
  std::string encoded;
  int64_t seq = 0;       // used by indexes with duplicates only
  bool keepSeq = false;  // Update leaves the stored seq as it is
  // Update leaves the stored key and seq alone: SQLite then rewrites no
  // entry of that index.
  bool unchanged = false;
};

// A row as a read hands it on: a view of bytes that its FoundRow or
// RowBatch owns.
struct RowRef {
  uint32_t pos = 0;
  int64_t seq = 0;
  const char* data = nullptr;
  size_t size = 0;
  // The stored encoded key of the index asked for, when the record is in it.
  bool hasKey = false;
  const char* key = nullptr;
  size_t keySize = 0;
};

struct FoundRow {
  uint32_t pos = 0;
  std::string data;
  int64_t seq = 0;
  bool hasKey = false;
  std::string key;
  RowRef Ref() const { return {pos, seq, data.data(), data.size(), hasKey, key.data(), key.size()}; }
};

// The rows of one read, their bytes packed into one buffer, which keeps its
// storage from batch to batch: each row is copied once out of SQLite.
class RowBatch {
 public:
  size_t size() const { return rows_.size(); }
  size_t bytes() const { return used_; }
  RowRef At(size_t i) const {
    const Row& r = rows_[i];
    const char* base = bytes_.get();
    return {r.pos, r.seq, base + r.data, r.size, r.hasKey, base + r.data + r.size, r.keySize};
  }
  void Clear() {
    rows_.clear();
    used_ = 0;
  }
  // Appends a row; key is null for a record left out of the index.
  // Inline: a scan's read-ahead adds every row it reads.
  void Add(uint32_t pos, int64_t seq, const void* data, size_t size, const void* key, size_t keySize) {
    const size_t need = used_ + size + keySize;
    if (need > capacity_) Grow(need);
    rows_.push_back({pos, key != nullptr, seq, used_, size, keySize});
    if (size > 0) std::memcpy(bytes_.get() + used_, data, size);
    if (keySize > 0) std::memcpy(bytes_.get() + used_ + size, key, keySize);
    used_ = need;
  }

 private:
  [[gnu::noinline]] void Grow(size_t need);

  struct Row {
    uint32_t pos;
    bool hasKey;
    int64_t seq;
    size_t data, size, keySize;  // the key's bytes follow the record's
  };
  std::vector<Row> rows_;
  std::unique_ptr<char[]> bytes_;
  size_t used_ = 0;
  size_t capacity_ = 0;
};

enum class Seek { First, Last, Equal, Greater, GreaterOrEqual, Less, LessOrEqual, Next, Previous };
enum class Walk { First, Last, Next, Previous };

class TableStore {
 public:
  TableStore(sqlite3* db, std::string schema, const FileSpec& spec);
  TableStore(const TableStore&) = delete;
  TableStore& operator=(const TableStore&) = delete;

  // Each read answers SQLITE_ROW with the rows found (at most limit, in
  // the order asked), SQLITE_DONE when there is none, or an SQLite error.
  // A row's key and seq are the k and s columns of index seqKey (or of the
  // searched index); seq is 0 when that index has none.
  int SeekKey(Seek how, int key, const std::string& encoded, int64_t seq, int limit, RowBatch* rows);
  // Walk::Next rows come without their key (hasKey false).
  int WalkPositions(Walk how, uint32_t from, int seqKey, int limit, RowBatch* rows);
  int ReadDirect(uint32_t pos, int seqKey, FoundRow* row);
  // The records at these positions (count at most kMaxPositionsRead), in
  // the order given; positions that hold none are left out. Given in
  // ascending order, the seeks walk the table from its start to its end.
  int ReadPositions(const uint32_t* positions, size_t count, int seqKey, RowBatch* rows);
  static constexpr size_t kMaxPositionsRead = 4096;
  // A read of many rows stops early once its records hold this many bytes.
  static constexpr size_t kMaxBatchBytes = 256 * 1024;

  // REQUIRES: keys has one entry per index.
  int Insert(uint32_t pos, const std::string& data, const std::vector<KeyEntry>& keys);
  // Sets the data and only the key columns that changed. Both answer
  // SQLITE_NOTFOUND when no record has that position.
  int Update(uint32_t pos, const std::string& data, const std::vector<KeyEntry>& keys);
  int Delete(uint32_t pos);

  // The lowest position never used: past the stored mark and the highest row.
  int NextPosition(int64_t* next);
  int MaxPosition(int64_t* maxPos);
  int SetNextPosition(int64_t next);
  int Count(int64_t* count);
  // Remembers the next position from call to call. REQUIRES: no other
  // connection writes the file while the store lives (a transaction's).
  void KeepNextPosition() { keepNext_ = true; }
  // While on, the stored mark and the highest position are remembered from
  // one call to the next: the caller's word that nothing else writes the
  // file meanwhile (it holds the write lock, and the file is as its last
  // write through this store left it). Off, they are read every time.
  // Forget drops what was remembered.
  void RememberPositions(bool on) { rememberPositions_ = on; }
  void ForgetPositions() { positionsKnown_ = false; }

  // Queries that read records, over every store of the process: lets a
  // test see whether an operation went to SQLite.
  static uint64_t ReadCount();
  // The records those queries returned.
  static uint64_t RowCount();

 private:
  // The statement with that id, prepared from buildSql() on first use.
  template <class BuildSql>
  SqlStatement* Statement(uint32_t id, BuildSql buildSql) {
    auto it = statements_.find(id);
    if (it != statements_.end()) return it->second.get();
    auto st = std::make_unique<SqlStatement>();
    if (st->Prepare(db_, buildSql()) != SQLITE_OK) return nullptr;
    return statements_.emplace(id, std::move(st)).first->second.get();
  }
  // The columns a read selects: pos, data, then k<key> and s<key> when
  // key (-1: none) has them.
  std::string RowColumns(int key) const;
  void ReadRow(sqlite3_stmt* s, int key, FoundRow* row) const;
  int Fetch(SqlStatement* st, int key, FoundRow* row);
  int FetchAll(SqlStatement* st, int key, int limit, RowBatch* rows);
  // A forward read over tavrin_rows (RowCollector.h), its batch bound at ?9.
  int Collect(SqlStatement* st, int limit, RowBatch* rows);
  int BindKeys(SqlStatement* st, int first, const std::vector<KeyEntry>& keys);
  std::string Table(const char* name) const;

  sqlite3* db_;
  std::string schema_;
  const FileSpec& spec_;
  std::unordered_map<uint32_t, std::unique_ptr<SqlStatement>> statements_;
  // Update statements by what they set: per index '-' nothing, 'k' the
  // key, 's' the key and its seq.
  std::unordered_map<std::string, std::unique_ptr<SqlStatement>> updates_;
  std::string updateShape_;  // kept for its storage
  bool keepNext_ = false;
  int64_t knownNext_ = 0;  // 0: not known; after a rollback it may be higher than needed, never lower
  // The stored mark and the highest position (0: no record), as
  // RememberPositions keeps them.
  int ReadMarks(int64_t* mark, int64_t* maxPos);
  bool rememberPositions_ = false;
  bool positionsKnown_ = false;
  int64_t knownMark_ = 0;
  int64_t knownMax_ = 0;
};

}  // namespace btr
