// A small shop database for the rebuild tests: CUSTOMER with a unique
// number, a name and a city, filled with numbered records, the definition
// blocks of edits to it, and a read of what its file holds.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "db/dictionary/TableBlock.h"

class DataDictionary;

constexpr const char* kCustomer = "CUSTOMER";

// Writes SHOP.DDF into `directory` with CUSTOMER (CUSTNO Short, unique
// index; NAME Character 10; CITY Character 12) and `count` records:
// CUSTNO i, NAME "Name i", CITY "City i%7". True when all went in.
bool MakeShop(const std::string& directory, int count);

// A table's stored definition (CUSTOMER's by default) edited by `edit`,
// laid out again (storage sizes, offsets, record length) and built into a
// block; empty when the edit gives no sound layout.
std::vector<uint8_t> EditedBlock(DataDictionary& dictionary, const std::function<void(TableBlock&)>& edit,
                                 const char* tableId = kCustomer);
// Sets a field's declared and storage size in a block being edited.
void Resize(TableBlock& block, const char* fieldId, int size);
FieldDef* FindIn(TableBlock& block, const char* fieldId);

// Every record of the table as field id -> text, keyed by record in
// physical order; `ok` false when the file cannot be read whole.
std::vector<std::map<std::string, std::string>> ReadAll(DataDictionary& dictionary, const char* tableId,
                                                        bool* ok);
// The names in a directory but "." and "..", sorted.
std::vector<std::string> Names(const std::string& directory);
// The declared size of a field in the dictionary, -1 when missing.
int FieldSize(DataDictionary& dictionary, const char* tableId, const char* fieldId);
