#include "platform/btrieve/RowCollector.h"

#include <cstdint>

#include "platform/btrieve/SqlStatement.h"
#include "platform/btrieve/TableStore.h"

namespace btr {

namespace {

// The code that stops the scan once the batch is full. A read-only
// statement that ends on it rolls nothing back, inside a transaction or not.
constexpr int kBatchFull = SQLITE_ABORT;

void CollectRow(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // The collector is looked up on the first row and kept in the
  // aggregate's own memory for the others.
  auto** slot = static_cast<RowCollector**>(sqlite3_aggregate_context(ctx, sizeof(RowCollector*)));
  if (slot == nullptr) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  if (*slot == nullptr && argc >= 3) {
    *slot = static_cast<RowCollector*>(sqlite3_value_pointer(argv[0], kRowCollectorType));
  }
  RowCollector* c = *slot;
  if (c == nullptr) {
    sqlite3_result_error(ctx, "tavrin_rows: no batch", -1);
    return;
  }
  const void* data = sqlite3_value_blob(argv[2]);
  const size_t size = data ? static_cast<size_t>(sqlite3_value_bytes(argv[2])) : 0;
  const void* key = argc >= 4 ? sqlite3_value_blob(argv[3]) : nullptr;
  const size_t keySize = key ? static_cast<size_t>(sqlite3_value_bytes(argv[3])) : 0;
  const int64_t seq = argc >= 5 ? sqlite3_value_int64(argv[4]) : 0;
  c->rows->Add(static_cast<uint32_t>(sqlite3_value_int64(argv[1])), seq, data, size, key, keySize);
  c->bytes += size;
  if (++c->count >= c->limit || c->bytes >= c->maxBytes) {
    c->full = true;
    sqlite3_result_error_code(ctx, kBatchFull);
  }
}

void CollectEnd(sqlite3_context*) {}

}  // namespace

int AddRowCollector(sqlite3* db) {
  return sqlite3_create_function_v2(db, "tavrin_rows", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr,
                                    CollectRow, CollectEnd, nullptr);
}

int CollectRows(SqlStatement* st, int parameter, RowCollector* collector) {
  collector->rows->Clear();
  sqlite3_bind_pointer(st->get(), parameter, collector, kRowCollectorType, nullptr);
  int rc = st->Step();
  st->Reset();
  if (collector->full) rc = SQLITE_ROW;
  if (rc != SQLITE_ROW) return rc;
  return collector->rows->size() == 0 ? SQLITE_DONE : SQLITE_ROW;
}

}  // namespace btr
