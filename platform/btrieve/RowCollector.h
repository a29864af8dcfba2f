// An aggregate SQL function, tavrin_rows(batch, pos, data [, key [, seq]]),
// that copies each row it is given into a RowBatch and ends the statement
// once the batch is full. A forward scan read this way costs one
// sqlite3_step for the whole batch instead of a step and a column call per
// value of every row.
//
// The batch comes in as a bound pointer (sqlite3_bind_pointer with
// kRowCollectorType), so SQL text alone can never hand it one. The scan
// has no ORDER BY (an aggregate ignores it): the rows come in the order of
// the rowid range or the index that the statement names.
#pragma once

#include <sqlite3.h>

#include <cstddef>

namespace btr {

class RowBatch;
class SqlStatement;

struct RowCollector {
  RowBatch* rows;
  size_t limit;     // rows
  size_t maxBytes;  // record bytes; the row that reaches it is kept
  size_t bytes = 0;
  size_t count = 0;  // rows added, counted here: cheaper than the batch's size
  bool full = false;
};

constexpr const char* kRowCollectorType = "tavrin-row-collector";

// Makes tavrin_rows known to db (once per connection, before any statement
// that uses it is prepared).
int AddRowCollector(sqlite3* db);

// Runs st, a statement over tavrin_rows with the collector bound at
// parameter `parameter`: SQLITE_ROW with rows, SQLITE_DONE when there are
// none, or an SQLite error.
int CollectRows(SqlStatement* st, int parameter, RowCollector* collector);

}  // namespace btr
