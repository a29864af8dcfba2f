// The shop database opened through the database object, with helpers that
// fill and read the PEOPLE table's records by field.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "tests/base/TempDir.h"

struct Person {
  const char* name;
  const char* city;
  const char* age;
  const char* salary;
  const char* rate;
  const char* born;
  const char* notes;
};

class PeopleFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // A closed table of the open database.
  std::unique_ptr<BtrieveTable> NewTable(const char* id = "PEOPLE");
  // Clears the record, sets the values given (null texts stay null) and
  // inserts it: the status.
  static int Insert(BtrieveTable& table, const Person& person, int32_t* position = nullptr);
  static std::string Value(const BtrieveTable& table, const char* fieldId);
  // Inserts the six records of the filter tests through a table of its own.
  void InsertSix();

  TempDir dir;
  std::unique_ptr<Database> db;
};

// The NAME of every record that Get First and then Get Next (or Get Last
// and Get Previous) deliver, until a status other than 0.
std::vector<std::string> Names(BtrieveTable& table, bool backwards = false, int* lastStatus = nullptr);
