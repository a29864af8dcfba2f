// What the benchmarks over the shop database's PEOPLE table share: a stop
// with a message when a step fails, the median of chunk figures, and the
// table filled in one transaction.
#pragma once

#include <vector>

class Database;

// Prints "<program>: <what> failed" and ends the program unless `ok`.
void Check(bool ok, const char* what);
double Median(std::vector<double> values);
// Inserts n people (NAME "Name %08ld" spread over the key order, 50 cities,
// ages and salaries) in one transaction.
void FillPeople(Database& db, long n);
