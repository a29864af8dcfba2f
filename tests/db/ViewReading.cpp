/*
 * Turns records into strings that tests can compare; Rows moves the view along and has Row format
 * each record it reaches.
 */
#include "tests/db/ViewReading.h"

#include "db/fields/Field.h"

std::string Row(Table& view) {
  std::string row;
  for (int i = 0; i < view.GetFieldCount(); ++i) {
    if (i > 0) row += "|";
    Field* field = view.GetField(i);
    row += field ? field->TextOf() : "<none>";
  }
  return row;
}

std::vector<std::string> Rows(Table& view, int* lastStatus, int first, int next) {
  std::vector<std::string> rows;
  int status = view.Get(first, nullptr);
  // A view that keeps answering 0 is cut off after 1000 rows, and lastStatus is then 0.
  for (int guard = 0; status == 0 && guard < 1000; ++guard) {
    rows.push_back(Row(view));
    status = view.Get(next, nullptr);
  }
  if (lastStatus) *lastStatus = status;
  return rows;
}

std::string Value(const Table& table, const char* name) {
  Field* field = table.FindField(name);
  return field ? field->TextOf() : "<none>";
}
