// A small database for the tests of fields, tables, filters and the
// database object, made by the dictionary's own code in a directory:
//
//   PEOPLE (record length 64, variable-length records)
//     2 NAME C20   22 CITY C12   34 AGE short   36 SALARY long
//     40 RATE numeric (size 10, 2 decimals)   48 BORN date
//     52 NOTES text   58 PHOTO image
//     indexes: 0 NAME (no case), 1 CITY+NAME (no case), 2 AGE,
//              3 CITY (with case), 4 BORN
//   CHECKS (record length 60) with validation rules in _DDDATA:
//     GRADE set "ABC", STATUS lookup A/I, AMOUNT range 10..500, PRICE range
//     1.5..9.75, DUE range x..12/31/1999 (the low bound is no date), LABEL
//     range b..m, REQ required
//   and the system tables, every table with its empty file.
#pragma once

#include <string>

#include "db/dictionary/DictRecords.h"

FieldDef ShopField(const char* table, const char* id, int type, int size, int offset, int flags,
                   int decimals = 0, int validation = 0);

// Writes SHOP.DDF and the table files into the directory.
void MakeShopDatabase(const std::string& directory);
