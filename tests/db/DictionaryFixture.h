// Small dictionaries for the tests, built through the dictionary's own
// arrays.
#pragma once

#include <initializer_list>
#include <string>

#include "db/dictionary/DataDictionary.h"

// A table described as "Table <id>" unless a description is given.
TableDef MakeTable(const char* id, const char* file, int recordLength = 50,
                   const char* description = nullptr);
// Flags kFieldByType: comparable up to Text, variable-length beyond.
constexpr int kFieldByType = -1;
FieldDef MakeField(const char* table, const char* id, int type, int size, int offset,
                   int flags = kFieldByType);
IndexDef MakeIndex(const char* table, const char* name, int flags,
                   std::initializer_list<const char*> segments, int segmentFlags = 0);
LinkDef MakeLink(const char* table, const char* id, const char* associated,
                 std::initializer_list<const char*> keys);

// ORDERS (fields ORDERNO, CUSTNO, ITEMNO; index "by Order"; links CUST to
// CUSTOMER and ITEM to ITEMS), CUSTOMER (CUSTNO, NAME, REGION; link REG to
// REGIONS), ITEMS (ITEMNO, TITLE) and REGIONS (REGION, RNAME).
void FillSales(DataDictionary& dictionary);
