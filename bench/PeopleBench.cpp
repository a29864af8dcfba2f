/*
 * Stops a benchmark at a failed step, takes the middle of its timings, and fills PEOPLE with rows
 * computed from the row number and n alone, so equal n gives equal data.
 */
#include "bench/PeopleBench.h"

#include <errno.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s: %s failed\n", program_invocation_short_name, what);
  std::exit(1);
}

// Needs at least one value; an even count gives the upper of the two middle ones.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void FillPeople(Database& db, long n) {
  BtrieveTable table(&db, "PEOPLE");
  Check(table.Open(0) == 0, "opening PEOPLE");
  uint8_t block[128] = {};
  uint16_t length = 0;
  BtrCall(btr::kOpBeginTransaction, block, nullptr, &length, nullptr, 0);
  for (long i = 0; i < n; ++i) {
    table.ClearRecord();
    char text[32];
    // 7919 is prime, so unless n is a multiple of it no name repeats: with n = 100000, rows 0, 1
    // and 13 get 0, 7919 and 2947.
    std::snprintf(text, sizeof text, "Name %08ld", i * 7919 % n);
    table.FindField("NAME")->SetText(text);
    std::snprintf(text, sizeof text, "City %ld", i % 50);
    table.FindField("CITY")->SetText(text);
    table.FindField("AGE")->SetText(std::to_string(18 + i % 60).c_str());
    table.FindField("SALARY")->SetText(std::to_string(20000 + i % 50000).c_str());
    int32_t position;
    Check(table.Insert(&position) == 0, "inserting");
  }
  BtrCall(btr::kOpEndTransaction, block, nullptr, &length, nullptr, 0);
  Check(table.Close() == 0, "closing PEOPLE");
}
