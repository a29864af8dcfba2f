/*
 * Serves an array of 32-bit positions to SQLite as the rows of an eponymous virtual table, without
 * copying the array. BestIndex accepts a plan just when the hidden list column is set equal to a
 * usable value, and hands that value to Filter. Filter unwraps the bound pointer and sets the
 * cursor to the array's range, which Next, Eof and Column then walk. The array stays the caller's
 * and must remain in place and unchanged while the statement steps through it.
 */
#include "platform/btrieve/PositionList.h"

namespace btr {

namespace {

constexpr int kValueColumn = 0;
constexpr int kListColumn = 1;
// xBestIndex's plan number when the list argument is given.
constexpr int kWithList = 1;

struct ListCursor {
  sqlite3_vtab_cursor base;  // first, as SQLite expects
  // The range still to be read; at equal to end means no more rows, which also holds for a new
  // cursor, where both are null.
  const uint32_t* at = nullptr;
  const uint32_t* end = nullptr;
  sqlite3_int64 row = 0;
};

int Connect(sqlite3* db, void*, int, const char* const*, sqlite3_vtab** out, char**) {
  const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(value INTEGER, list HIDDEN)");
  if (rc != SQLITE_OK) return rc;
  // Keeps the function out of triggers and views, so that it can be used in top-level SQL alone.
  sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY);
  auto* table = static_cast<sqlite3_vtab*>(sqlite3_malloc(sizeof(sqlite3_vtab)));
  if (table == nullptr) return SQLITE_NOMEM;
  *table = sqlite3_vtab{};
  *out = table;
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* table) {
  sqlite3_free(table);
  return SQLITE_OK;
}

int BestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (c.iColumn != kListColumn || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
    // Without the list there is no plan: the function is always called
    // with its argument.
    if (!c.usable) return SQLITE_CONSTRAINT;
    info->aConstraintUsage[i].argvIndex = 1;
    // SQLite need not test the constraint again. Column leaves the list column NULL, so a second
    // test would drop the rows.
    info->aConstraintUsage[i].omit = 1;
    info->idxNum = kWithList;
    info->estimatedCost = 1000;
    info->estimatedRows = 1000;
    return SQLITE_OK;
  }
  return SQLITE_CONSTRAINT;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  auto* cursor = static_cast<ListCursor*>(sqlite3_malloc(sizeof(ListCursor)));
  if (cursor == nullptr) return SQLITE_NOMEM;
  *cursor = ListCursor{};
  *out = &cursor->base;
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cursor) {
  sqlite3_free(cursor);
  return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* base, int idxNum, const char*, int argc, sqlite3_value** argv) {
  auto* cursor = reinterpret_cast<ListCursor*>(base);
  // SQLite may filter one cursor several times, as in the inner loop of a join, so each run starts
  // from an empty range. A value that is no pointer of this type then gives no rows rather than an
  // error.
  cursor->at = cursor->end = nullptr;
  cursor->row = 0;
  if (idxNum != kWithList || argc < 1) return SQLITE_OK;
  const auto* list = static_cast<const PositionList*>(sqlite3_value_pointer(argv[0], kPositionListType));
  if (list == nullptr || list->positions == nullptr) return SQLITE_OK;
  cursor->at = list->positions;
  cursor->end = list->positions + list->count;
  return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* base) {
  auto* cursor = reinterpret_cast<ListCursor*>(base);
  ++cursor->at;
  ++cursor->row;
  return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* base) {
  const auto* cursor = reinterpret_cast<ListCursor*>(base);
  return cursor->at == cursor->end;
}

int Column(sqlite3_vtab_cursor* base, sqlite3_context* ctx, int column) {
  const auto* cursor = reinterpret_cast<ListCursor*>(base);
  // Widened to 64 bits, so that a position above 2147483647 does not turn negative.
  if (column == kValueColumn) sqlite3_result_int64(ctx, *cursor->at);
  return SQLITE_OK;
}

int Rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
  *rowid = reinterpret_cast<ListCursor*>(base)->row;
  return SQLITE_OK;
}

sqlite3_module MakeModule() {
  sqlite3_module module{};
  module.iVersion = 0;
  // No xCreate: the table is eponymous only, never one that a schema creates.
  module.xConnect = Connect;
  module.xBestIndex = BestIndex;
  module.xDisconnect = Disconnect;
  module.xOpen = Open;
  module.xClose = Close;
  module.xFilter = Filter;
  module.xNext = Next;
  module.xEof = Eof;
  module.xColumn = Column;
  module.xRowid = Rowid;
  return module;
}

const sqlite3_module kModule = MakeModule();

}  // namespace

int AddPositionList(sqlite3* db) { return sqlite3_create_module(db, "tavrin_positions", &kModule, nullptr); }

}  // namespace btr
