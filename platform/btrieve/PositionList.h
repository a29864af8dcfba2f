// A table-valued SQL function, tavrin_positions(list), whose rows are the
// positions of a list the caller holds, one `value` a row in the list's
// order. A read of many records by position joins it to the records table:
// SQLite then seeks each record in turn, where an IN list of bound
// parameters first copies the positions into a temporary index (and
// preparing a statement with thousands of parameters costs more than
// running it).
//
// The list comes in as a bound pointer (sqlite3_bind_pointer with
// kPositionListType), so SQL text alone can never hand it one.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace btr {

struct PositionList {
  const uint32_t* positions = nullptr;
  size_t count = 0;
};

constexpr const char* kPositionListType = "tavrin-position-list";

// Makes tavrin_positions known to db (once per connection, before any
// statement that uses it is prepared).
int AddPositionList(sqlite3* db);

}  // namespace btr
