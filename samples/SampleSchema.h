// The tables of the sample database, an order-entry business: customers,
// products, orders and order lines, with their indexes, links and
// validation codes, each as the table definition block the dictionary
// imports.
#pragma once

#include <vector>

#include "db/dictionary/TableBlock.h"

// The database id and its description.
constexpr const char* kSampleDatabaseId = "SAMPLE";
constexpr const char* kSampleDescription = "Sample Order Entry";

// CUSTOMER, PRODUCT, ORDERS and LINES, with record lengths and field
// offsets laid out.
std::vector<TableBlock> SampleTables();
