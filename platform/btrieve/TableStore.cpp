/*
 * Runs the reads and writes of one record table as cached SQLite statements. A call builds a
 * statement id from its kind and index number; Statement prepares the SQL the first time that id
 * is asked for, and later calls only bind new values and step. Forward reads and reads by position
 * list go through Collect, which lets an SQL function fill the batch, while other batch reads step
 * row by row in FetchAll. Writes also keep the remembered positions in step with the table, and
 * NextPosition, ReadMarks and MaxPosition answer from them when they are allowed to.
 */
#include "platform/btrieve/TableStore.h"

#include <algorithm>
#include <cstring>

#include "platform/btrieve/PositionList.h"
#include "platform/btrieve/RowCollector.h"

namespace btr {

namespace {

// The gaps leave room for the enum value added to a base: Seek runs 0 to 8 and Walk gives 16 to
// 19, so neither reaches the next group. A longer Seek must stay below 16 values.
enum StatementKind : uint32_t {
  kSeekBase = 0,   // + Seek
  kWalkBase = 16,  // + Walk
  kDirect = 32,
  kInsert,
  kDelete,
  kNextPosition,
  kMaxPosition,
  kSetNextPosition,
  kCount,
  kCollectNext,  // forward reads through tavrin_rows
  kCollectWalk,
  kPositions,
};

// Plain integers without synchronisation, so stores that run at the same time on different threads
// would race on them.
uint64_t gReads = 0;
uint64_t gRows = 0;

// Kind in the high half, key + 1 in the low half, so that -1 (no index) becomes 0: kDirect with
// key 2 gives (32 << 16) | 3. Whatever changes the SQL text must be part of the id, or a cached
// statement with other text would be used.
uint32_t StatementId(uint32_t kind, int key) { return (kind << 16) | static_cast<uint32_t>(key + 1); }

std::string Col(char prefix, int key) { return prefix + std::to_string(key); }

}  // namespace

// Keeps a reference to spec, which must outlive the store. Nothing is prepared until a call needs
// it.
TableStore::TableStore(sqlite3* db, std::string schema, const FileSpec& spec)
    : db_(db), schema_(std::move(schema)), spec_(spec) {}

std::string TableStore::Table(const char* name) const { return "\"" + schema_ + "\"." + name; }

// Takes the larger of the need and twice the old capacity: from 100 bytes, a need of 130 gives 200
// and a need of 500 gives 500. Rows hold offsets and stay valid, but a RowRef taken before the
// growth points into the freed buffer.
void RowBatch::Grow(size_t need) {
  const size_t grown = std::max(need, 2 * capacity_);
  std::unique_ptr<char[]> bigger(new char[grown]);
  if (used_ > 0) std::memcpy(bigger.get(), bytes_.get(), used_);
  bytes_ = std::move(bigger);
  capacity_ = grown;
}

uint64_t TableStore::ReadCount() { return gReads; }
uint64_t TableStore::RowCount() { return gRows; }

// The column order is a contract: ReadRow and FetchAll fetch by number, 0 pos, 1 data, 2 key, 3
// seq. Key 1 with duplicates gives "pos, data, k1, s1".
std::string TableStore::RowColumns(int key) const {
  if (key < 0) return "pos, data";
  return "pos, data, " + Col('k', key) + (spec_.keys[key].duplicates ? ", " + Col('s', key) : std::string());
}

// Copies everything out, because SQLite's column pointers die at the next step or reset. Without a
// key, row->key may still hold bytes of an earlier read, so hasKey has to be tested first.
void TableStore::ReadRow(sqlite3_stmt* s, int key, FoundRow* row) const {
  row->pos = static_cast<uint32_t>(sqlite3_column_int64(s, 0));
  const void* blob = sqlite3_column_blob(s, 1);
  const int n = sqlite3_column_bytes(s, 1);
  row->data.assign(static_cast<const char*>(blob), blob ? static_cast<size_t>(n) : 0);
  row->hasKey = false;
  row->seq = 0;
  if (key < 0) return;
  const void* encoded = sqlite3_column_blob(s, 2);
  row->hasKey = encoded != nullptr;
  if (row->hasKey)
    row->key.assign(static_cast<const char*>(encoded), static_cast<size_t>(sqlite3_column_bytes(s, 2)));
  if (spec_.keys[key].duplicates) row->seq = sqlite3_column_int64(s, 3);
}

// Counts the query even when it finds nothing. On any result but SQLITE_ROW the row is left as it
// was.
int TableStore::Fetch(SqlStatement* st, int key, FoundRow* row) {
  ++gReads;
  const int rc = st->Step();
  if (rc == SQLITE_ROW) {
    ReadRow(st->get(), key, row);
    ++gRows;
  }
  st->Reset();
  return rc;
}

// The byte budget is tested before each step, so the last row may overshoot it: with records of
// 100 KiB, two make 200 and a third is still read, ending at 300. Key bytes do not count towards
// it.
int TableStore::FetchAll(SqlStatement* st, int key, int limit, RowBatch* rows) {
  ++gReads;
  st->BindInt64(9, limit);
  rows->Clear();
  sqlite3_stmt* s = st->get();
  const bool hasSeq = key >= 0 && spec_.keys[key].duplicates;
  size_t bytes = 0;
  int rc = SQLITE_DONE;
  // No step past the limit: the statement's LIMIT would only end it there.
  while (rows->size() < static_cast<size_t>(limit) && bytes < kMaxBatchBytes &&
         (rc = st->Step()) == SQLITE_ROW) {
    const void* data = sqlite3_column_blob(s, 1);
    const size_t size = data ? static_cast<size_t>(sqlite3_column_bytes(s, 1)) : 0;
    const void* encoded = key >= 0 ? sqlite3_column_blob(s, 2) : nullptr;
    const size_t keySize = encoded ? static_cast<size_t>(sqlite3_column_bytes(s, 2)) : 0;
    rows->Add(static_cast<uint32_t>(sqlite3_column_int64(s, 0)), hasSeq ? sqlite3_column_int64(s, 3) : 0,
              data, size, encoded, keySize);
    bytes += size;
  }
  // A stop at the limit or the byte budget leaves SQLITE_ROW from the last step; turning it into
  // SQLITE_DONE leaves only real errors for the test below.
  if (rc == SQLITE_ROW) rc = SQLITE_DONE;
  st->Reset();
  gRows += rows->size();
  if (rc != SQLITE_DONE) return rc;
  return rows->size() == 0 ? SQLITE_DONE : SQLITE_ROW;
}

int TableStore::Collect(SqlStatement* st, int limit, RowBatch* rows) {
  ++gReads;
  RowCollector collector{rows, static_cast<size_t>(limit), kMaxBatchBytes};
  const int rc = CollectRows(st, 9, &collector);
  gRows += rows->size();
  return rc;
}

int TableStore::SeekKey(Seek how, int key, const std::string& encoded, int64_t seq, int limit,
                        RowBatch* rows) {
  const bool dup = spec_.keys[key].duplicates;
  if (how == Seek::Next) {
    // There is no ORDER BY: the order comes from walking the index, and INDEXED BY makes the
    // prepare fail if SQLite cannot use it.
    SqlStatement* st = Statement(StatementId(kCollectNext, key), [&] {
      const std::string k = Col('k', key);
      // Pairs compare key first, then seq: after ("A", 5) come ("A", 6) and ("B", 1), but not
      // ("A", 5) again.
      const std::string where =
          dup ? k + " IS NOT NULL AND (" + k + ", " + Col('s', key) + ") > (?1, ?2)" : k + " > ?1";
      return "SELECT tavrin_rows(?9, " + RowColumns(key) + ") FROM " + Table("records") + " INDEXED BY key" +
             std::to_string(key) + " WHERE " + where;
    });
    if (st == nullptr) return sqlite3_errcode(db_);
    st->BindBlob(1, encoded);
    if (dup) st->BindInt64(2, seq);
    return Collect(st, limit, rows);
  }
  SqlStatement* st = Statement(StatementId(kSeekBase + static_cast<uint32_t>(how), key), [&] {
    const std::string k = Col('k', key);
    const std::string s = Col('s', key);
    const std::string asc = dup ? k + ", " + s : k;
    // Both columns turn round together, so that a backward read meets the latest duplicate of a
    // key first.
    const std::string desc = dup ? k + " DESC, " + s + " DESC" : k + " DESC";
    std::string where;
    std::string order = asc;
    switch (how) {
      case Seek::First:
        where = k + " IS NOT NULL";
        break;
      case Seek::Last:
        where = k + " IS NOT NULL";
        order = desc;
        break;
      case Seek::Equal:
        where = k + " = ?1";
        break;
      case Seek::Greater:
        where = k + " > ?1";
        break;
      case Seek::GreaterOrEqual:
        where = k + " >= ?1";
        break;
      // Descending, so the nearest key comes first: among 10, 20 and 30, Less than 30 gives 20,
      // then 10.
      case Seek::Less:
        where = k + " < ?1";
        order = desc;
        break;
      case Seek::LessOrEqual:
        where = k + " <= ?1";
        order = desc;
        break;
      case Seek::Next:
        where = dup ? k + " IS NOT NULL AND (" + k + ", " + s + ") > (?1, ?2)" : k + " > ?1";
        break;
      case Seek::Previous:
        where = dup ? k + " IS NOT NULL AND (" + k + ", " + s + ") < (?1, ?2)" : k + " < ?1";
        order = desc;
        break;
    }
    return "SELECT " + RowColumns(key) + " FROM " + Table("records") + " WHERE " + where + " ORDER BY " +
           order + " LIMIT ?9";
  });
  if (st == nullptr) return sqlite3_errcode(db_);
  if (how != Seek::First && how != Seek::Last) {
    st->BindBlob(1, encoded);
    // Only a step from a known row needs its seq. The other searches compare the key alone, so
    // Greater passes over all duplicates of encoded.
    if (dup && (how == Seek::Next || how == Seek::Previous)) st->BindInt64(2, seq);
  }
  return FetchAll(st, key, limit, rows);
}

// from is excluded and need not hold a record: with positions 2, 5 and 9, Next from 3 gives 5 and
// 9, Previous from 5 gives 2. First and Last ignore it.
int TableStore::WalkPositions(Walk how, uint32_t from, int seqKey, int limit, RowBatch* rows) {
  if (how == Walk::Next) {
    // Where s is selected, a NULL fills the key's place so that s stays the fourth column.
    SqlStatement* st = Statement(StatementId(kCollectWalk, seqKey), [&] {
      // No key: a step that needs one encodes it from the record. The
      // order among duplicates cannot be had from it.
      const std::string columns =
          seqKey >= 0 && spec_.keys[seqKey].duplicates ? "pos, data, NULL, " + Col('s', seqKey) : "pos, data";
      return "SELECT tavrin_rows(?9, " + columns + ") FROM " + Table("records") + " WHERE pos > ?1";
    });
    if (st == nullptr) return sqlite3_errcode(db_);
    st->BindInt64(1, from);
    return Collect(st, limit, rows);
  }
  SqlStatement* st = Statement(StatementId(kWalkBase + static_cast<uint32_t>(how), seqKey), [&] {
    std::string where;
    std::string order = "pos";
    switch (how) {
      case Walk::First:
        break;
      case Walk::Last:
        order = "pos DESC";
        break;
      case Walk::Next:
        where = " WHERE pos > ?1";
        break;
      case Walk::Previous:
        where = " WHERE pos < ?1";
        order = "pos DESC";
        break;
    }
    return "SELECT " + RowColumns(seqKey) + " FROM " + Table("records") + where + " ORDER BY " + order +
           " LIMIT ?9";
  });
  if (st == nullptr) return sqlite3_errcode(db_);
  if (how == Walk::Next || how == Walk::Previous) st->BindInt64(1, from);
  return FetchAll(st, seqKey, limit, rows);
}

// A single lookup needs no batch, so it goes through Fetch.
int TableStore::ReadDirect(uint32_t pos, int seqKey, FoundRow* row) {
  SqlStatement* st = Statement(StatementId(kDirect, seqKey), [&] {
    return "SELECT " + RowColumns(seqKey) + " FROM " + Table("records") + " WHERE pos = ?1";
  });
  if (st == nullptr) return sqlite3_errcode(db_);
  st->BindInt64(1, pos);
  return Fetch(st, seqKey, row);
}

int TableStore::ReadPositions(const uint32_t* positions, size_t count, int seqKey, RowBatch* rows) {
  if (count > kMaxPositionsRead) return SQLITE_MISUSE;
  SqlStatement* st = Statement(StatementId(kPositions, seqKey), [&] {
    // ?9 is the batch, ?1 the list; the list is read first, in its order.
    return "SELECT tavrin_rows(?9, " + RowColumns(seqKey) + ") FROM tavrin_positions(?1) AS p CROSS JOIN " +
           Table("records") + " ON pos = p.value";
  });
  if (st == nullptr) return sqlite3_errcode(db_);
  PositionList list{positions, count};
  // The list lives on this stack frame, hence no destructor. The cached statement keeps the
  // pointer after the return, so each call must bind its own list before stepping.
  sqlite3_bind_pointer(st->get(), 1, &list, kPositionListType, nullptr);
  return Collect(st, static_cast<int>(count), rows);
}

// Must number parameters exactly as Insert does. From first = 3, with duplicates on index 0 only,
// k0 is ?3, s0 ?4, k1 ?5, and the result is 6. A null key still binds its seq.
int TableStore::BindKeys(SqlStatement* st, int first, const std::vector<KeyEntry>& keys) {
  int index = first;
  for (size_t i = 0; i < spec_.keys.size(); ++i) {
    if (keys[i].null) {
      st->BindNull(index++);
    } else {
      st->BindBlob(index++, keys[i].encoded);
    }
    if (spec_.keys[i].duplicates) st->BindInt64(index++, keys[i].seq);
  }
  return index;
}

int TableStore::Insert(uint32_t pos, const std::string& data, const std::vector<KeyEntry>& keys) {
  SqlStatement* st = Statement(StatementId(kInsert, -1), [&] {
    std::string cols = "pos, data";
    std::string params = "?1, ?2";
    int n = 3;
    for (size_t i = 0; i < spec_.keys.size(); ++i) {
      cols += ", " + Col('k', static_cast<int>(i));
      params += ", ?" + std::to_string(n++);
      if (spec_.keys[i].duplicates) {
        cols += ", " + Col('s', static_cast<int>(i));
        params += ", ?" + std::to_string(n++);
      }
    }
    return "INSERT INTO " + Table("records") + "(" + cols + ") VALUES(" + params + ")";
  });
  if (st == nullptr) return sqlite3_errcode(db_);
  st->BindInt64(1, pos);
  st->BindBlob(2, data);
  BindKeys(st, 3, keys);
  const int rc = st->Step();
  st->Reset();
  if (rc != SQLITE_DONE) {
    // A failure can make SQLite roll back more than this statement, so the remembered positions no
    // longer count.
    positionsKnown_ = false;
    return rc;
  }
  // Zero means unknown and stays so. From 8, an insert at 12 gives 13 and one at 3 leaves 8; the
  // 64-bit sum keeps the highest uint32_t position from wrapping.
  if (knownNext_ != 0) knownNext_ = std::max(knownNext_, int64_t{pos} + 1);
  knownMax_ = std::max(knownMax_, int64_t{pos});
  return SQLITE_OK;
}

// Writes one letter per index into a shape that picks the statement. "-sk" sets data = ?2, k1 =
// ?3, s1 = ?4, k2 = ?5 and leaves index 0 alone.
int TableStore::Update(uint32_t pos, const std::string& data, const std::vector<KeyEntry>& keys) {
  std::string& shape = updateShape_;
  shape.resize(spec_.keys.size());
  for (size_t i = 0; i < spec_.keys.size(); ++i) {
    // unchanged wins over keepSeq; a changed key with keepSeq becomes 'k', so its stored seq
    // survives.
    shape[i] = keys[i].unchanged ? '-' : spec_.keys[i].duplicates && !keys[i].keepSeq ? 's' : 'k';
  }
  auto it = updates_.find(shape);
  if (it == updates_.end()) {
    std::string sets = "data = ?2";
    int n = 3;
    for (size_t i = 0; i < spec_.keys.size(); ++i) {
      if (shape[i] == '-') continue;
      sets += ", " + Col('k', static_cast<int>(i)) + " = ?" + std::to_string(n++);
      if (shape[i] == 's') sets += ", " + Col('s', static_cast<int>(i)) + " = ?" + std::to_string(n++);
    }
    auto st = std::make_unique<SqlStatement>();
    if (st->Prepare(db_, "UPDATE " + Table("records") + " SET " + sets + " WHERE pos = ?1") != SQLITE_OK) {
      return sqlite3_errcode(db_);
    }
    it = updates_.emplace(shape, std::move(st)).first;
  }
  SqlStatement* st = it->second.get();
  st->BindInt64(1, pos);
  st->BindBlob(2, data);
  // Has to skip and advance just as the SQL was built from the same shape, or values would land in
  // the wrong columns.
  int index = 3;
  for (size_t i = 0; i < spec_.keys.size(); ++i) {
    if (shape[i] == '-') continue;
    if (keys[i].null) {
      st->BindNull(index++);
    } else {
      st->BindBlob(index++, keys[i].encoded);
    }
    if (shape[i] == 's') st->BindInt64(index++, keys[i].seq);
  }
  const int rc = st->Step();
  st->Reset();
  if (rc != SQLITE_DONE) return rc;
  // SQLite counts matched rows even when the values are the same, so zero means that the position
  // is absent.
  return sqlite3_changes(db_) == 0 ? SQLITE_NOTFOUND : SQLITE_OK;
}

// Leaves knownNext_ alone, so a store that keeps it does not hand out the freed position again.
int TableStore::Delete(uint32_t pos) {
  SqlStatement* st = Statement(StatementId(kDelete, -1),
                               [&] { return "DELETE FROM " + Table("records") + " WHERE pos = ?1"; });
  if (st == nullptr) return sqlite3_errcode(db_);
  st->BindInt64(1, pos);
  const int rc = st->Step();
  st->Reset();
  // With the highest position gone, the next highest is not known.
  if (rc != SQLITE_DONE || pos >= knownMax_) positionsKnown_ = false;
  if (rc != SQLITE_DONE) return rc;
  return sqlite3_changes(db_) == 0 ? SQLITE_NOTFOUND : SQLITE_OK;
}

int TableStore::ReadMarks(int64_t* mark, int64_t* maxPos) {
  if (rememberPositions_ && positionsKnown_) {
    *mark = knownMark_;
    *maxPos = knownMax_;
    return SQLITE_OK;
  }
  // One statement reads both values, so they come from the same state of the file. On an empty
  // table max(pos) is NULL, which reads as 0.
  SqlStatement* st = Statement(StatementId(kNextPosition, -1), [&] {
    return "SELECT (SELECT next_pos FROM " + Table("header") + " WHERE id = 1), (SELECT max(pos) FROM " +
           Table("records") + ")";
  });
  if (st == nullptr) return sqlite3_errcode(db_);
  int rc = st->Step();
  if (rc == SQLITE_ROW) {
    *mark = sqlite3_column_int64(st->get(), 0);
    *maxPos = sqlite3_column_int64(st->get(), 1);
    rc = SQLITE_OK;
  }
  st->Reset();
  if (rc == SQLITE_OK && rememberPositions_) {
    positionsKnown_ = true;
    knownMark_ = *mark;
    knownMax_ = *maxPos;
  }
  return rc;
}

// Mark 10 with highest row 6 gives 10; mark 3 with highest row 6 gives 7. Asking does not reserve:
// the answer stays the same until an Insert or SetNextPosition moves it.
int TableStore::NextPosition(int64_t* next) {
  if (knownNext_ != 0) {
    *next = knownNext_;
    return SQLITE_OK;
  }
  int64_t mark = 0, maxPos = 0;
  const int rc = ReadMarks(&mark, &maxPos);
  if (rc != SQLITE_OK) return rc;
  *next = std::max(mark, maxPos + 1);
  if (keepNext_) knownNext_ = *next;
  return SQLITE_OK;
}

// While positions are remembered this shares ReadMarks, so one query serves later NextPosition
// calls too.
int TableStore::MaxPosition(int64_t* maxPos) {
  if (rememberPositions_) {
    int64_t mark = 0;
    return ReadMarks(&mark, maxPos);
  }
  SqlStatement* st =
      Statement(StatementId(kMaxPosition, -1), [&] { return "SELECT max(pos) FROM " + Table("records"); });
  if (st == nullptr) return sqlite3_errcode(db_);
  int rc = st->Step();
  if (rc == SQLITE_ROW) {
    *maxPos = sqlite3_column_int64(st->get(), 0);
    rc = SQLITE_OK;
  }
  st->Reset();
  return rc;
}

int TableStore::SetNextPosition(int64_t next) {
  SqlStatement* st = Statement(StatementId(kSetNextPosition, -1), [&] {
    return "UPDATE " + Table("header") + " SET next_pos = ?1 WHERE id = 1";
  });
  if (st == nullptr) return sqlite3_errcode(db_);
  st->BindInt64(1, next);
  const int rc = st->Step();
  st->Reset();
  if (rc != SQLITE_DONE) {
    positionsKnown_ = false;
    return rc;
  }
  // The kept next position only rises, so 5 after a known 9 leaves 9, while the mark below takes
  // the stored value exactly.
  if (knownNext_ != 0) knownNext_ = std::max(knownNext_, next);
  knownMark_ = next;
  return SQLITE_OK;
}

// Not included in ReadCount, since it returns no records.
int TableStore::Count(int64_t* count) {
  SqlStatement* st =
      Statement(StatementId(kCount, -1), [&] { return "SELECT count(*) FROM " + Table("records"); });
  if (st == nullptr) return sqlite3_errcode(db_);
  int rc = st->Step();
  if (rc == SQLITE_ROW) {
    *count = sqlite3_column_int64(st->get(), 0);
    rc = SQLITE_OK;
  }
  st->Reset();
  return rc;
}

}  // namespace btr
