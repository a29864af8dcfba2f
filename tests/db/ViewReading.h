// Reading a view's records as text rows for the view tests.
#pragma once

#include <string>
#include <vector>

#include "db/tables/Table.h"

// The view fields' texts of the current record, joined by "|"; a field the
// view does not give reads "<none>".
std::string Row(Table& view);

// Every row that Get First and then Get Next deliver (op 12 then 6, or the
// ops given), until a status other than 0, which goes to `lastStatus`.
std::vector<std::string> Rows(Table& view, int* lastStatus = nullptr, int first = 12, int next = 6);

// The text of one field of the current record of a view or table.
std::string Value(const Table& table, const char* name);
