// tavrin_positions: the rows of a list bound as a pointer, in its order;
// SQL text alone hands it no list.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/btrieve/PositionList.h"

using namespace btr;

namespace {

class PositionListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SQLITE_OK, sqlite3_open(":memory:", &db));
    ASSERT_EQ(SQLITE_OK, AddPositionList(db));
  }
  void TearDown() override { sqlite3_close(db); }

  // The values the statement gives, with `list` bound at ?1 as a pointer
  // when it is not null; false when it cannot be prepared or fails.
  bool Values(const char* sql, const PositionList* list, std::vector<int64_t>* values) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    if (list) sqlite3_bind_pointer(st, 1, const_cast<PositionList*>(list), kPositionListType, nullptr);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) values->push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
  }

  sqlite3* db = nullptr;
};

TEST_F(PositionListTest, GivesTheBoundListInItsOrder) {
  const std::vector<uint32_t> positions = {7, 3, 3, 4000000000u, 1};
  const PositionList list{positions.data(), positions.size()};
  std::vector<int64_t> values;
  ASSERT_TRUE(Values("SELECT value FROM tavrin_positions(?1)", &list, &values));
  EXPECT_EQ((std::vector<int64_t>{7, 3, 3, 4000000000, 1}), values);

  const PositionList empty{positions.data(), 0};
  values.clear();
  ASSERT_TRUE(Values("SELECT value FROM tavrin_positions(?1)", &empty, &values));
  EXPECT_TRUE(values.empty());
}

TEST_F(PositionListTest, TextOrAnotherPointerIsNoList) {
  const std::vector<uint32_t> positions = {1, 2};
  const PositionList list{positions.data(), positions.size()};
  for (const char* sql : {"SELECT value FROM tavrin_positions(?1)",  // nothing bound
                          "SELECT value FROM tavrin_positions(x'0102030405060708')",
                          "SELECT value FROM tavrin_positions(12345)"}) {
    SCOPED_TRACE(sql);
    std::vector<int64_t> values;
    ASSERT_TRUE(Values(sql, nullptr, &values));
    EXPECT_TRUE(values.empty());
  }
  // A pointer of another type is no list either.
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "SELECT value FROM tavrin_positions(?1)", -1, &st, nullptr));
  sqlite3_bind_pointer(st, 1, const_cast<PositionList*>(&list), "another-type", nullptr);
  EXPECT_EQ(SQLITE_DONE, sqlite3_step(st));
  sqlite3_finalize(st);
  // Without its argument there is no list to read.
  std::vector<int64_t> values;
  EXPECT_FALSE(Values("SELECT value FROM tavrin_positions", nullptr, &values));
}

}  // namespace
