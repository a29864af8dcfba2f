/*
 * Builds a fresh shop database for a test, opens it and moves records in and out as text through
 * the table's fields. SetUp must have succeeded before a table is made, because NewTable hands
 * each one the fixture's database by plain pointer while the fixture keeps ownership.
 */
#include "tests/db/PeopleFixture.h"

#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/ShopDatabase.h"

void PeopleFixture::SetUp() {
  MakeShopDatabase(dir.Path());
  db = std::make_unique<Database>(dir.File("SHOP").c_str(), dir.Path(), nullptr);
  ASSERT_TRUE(db->IsOpen());
}

std::unique_ptr<BtrieveTable> PeopleFixture::NewTable(const char* id) {
  return std::make_unique<BtrieveTable>(db.get(), id);
}

int PeopleFixture::Insert(BtrieveTable& table, const Person& person, int32_t* position) {
  table.ClearRecord();
  // Values and ids are matched by position, so both arrays and the loop's 7 must change together.
  const char* values[] = {person.name, person.city, person.age,  person.salary,
                          person.rate, person.born, person.notes};
  const char* ids[] = {"NAME", "CITY", "AGE", "SALARY", "RATE", "BORN", "NOTES"};
  for (int i = 0; i < 7; ++i) {
    if (values[i] == nullptr) continue;
    Field* field = table.FindField(ids[i]);
    // The function returns a status, so it can't use ASSERT; a missing field is reported and
    // skipped instead.
    EXPECT_NE(field, nullptr) << ids[i];
    if (field) {
      EXPECT_EQ(field->SetText(values[i]), kFieldOk) << ids[i];
    }
  }
  return table.Insert(position);
}

std::string PeopleFixture::Value(const BtrieveTable& table, const char* fieldId) {
  Field* field = table.FindField(fieldId);
  return field ? field->TextOf() : "<no field>";
}

void PeopleFixture::InsertSix() {
  std::unique_ptr<BtrieveTable> table = NewTable();
  ASSERT_EQ(table->Open(0), 0);
  // Boston and Zurich each occur twice, and one salary, one rate and one birthday are left null.
  const Person people[] = {
      {"Adams", "Boston", "30", "50000", "1.5", "3/12/1990", "likes tea"},
      {"Baker", "Boston", "45", "62000", "2", "12/25/1985", nullptr},
      {"Clark", "Chicago", "28", "48000", nullptr, "12/25/1990", "Smithers' friend"},
      {"Davis", "Denver", "52", nullptr, "3.25", "7/4/1970", nullptr},
      {"Evans", "Zurich", "39", "70000", "1", nullptr, nullptr},
      {"Smith", "Zurich", "61", "80000", "4.5", "3/12/1995", "boss"},
  };
  for (const Person& person : people) ASSERT_EQ(Insert(*table, person), 0) << person.name;
  ASSERT_EQ(table->Close(), 0);
}

std::vector<std::string> Names(BtrieveTable& table, bool backwards, int* lastStatus) {
  std::vector<std::string> names;
  int status = table.Get(backwards ? btr::kOpGetLast : btr::kOpGetFirst, nullptr);
  // The guard ends a walk that never reaches a failing status; lastStatus is then still 0. An
  // empty table gives no names and the status of the first Get.
  for (int guard = 0; status == 0 && guard < 100; ++guard) {
    names.push_back(table.FindField("NAME")->TextOf());
    status = table.Get(backwards ? btr::kOpGetPrevious : btr::kOpGetNext, nullptr);
  }
  if (lastStatus) *lastStatus = status;
  return names;
}
