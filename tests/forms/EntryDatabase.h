// A small database for the record cycle's and the diagnostics' tests, made
// by the dictionary's own code in a directory:
//
//   ENTRY (record length 63), one field of every type, with validation:
//     2 KEYNO long, primary key (index 0, unique, not modifiable)
//     6 CODE C6 required, lookup AB "Able", SJ "Smith, John", X (none);
//       index 1 with duplicates; link C to CUST
//    12 QTY short, range "1,99"        14 CREDIT long, range ",500"
//    18 PRICE numeric 2 decimals, range "0.5, 9.5"
//    26 DUE date, range "1/1/2000,"    30 FLAG C1, set "YN" with case
//    31 NAME C20, range "b,m"          51 NOTES text    57 PHOTO image
//   CUST (record length 28): 2 CODE C6 (index 0, unique), 8 CNAME C20
//   and the system tables, every table with its empty file.
#pragma once

#include <string>

// Writes ENTRY.DDF and the table files into the directory.
void MakeEntryDatabase(const std::string& directory);
