// The list window's record road without a window: row texts from the
// columns' current values, descriptions of lookup codes among them, and the
// view moved back onto the selected record after a fetch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "forms/lists/ListRecords.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/ShopDatabase.h"
#include "tests/base/TempDir.h"

namespace {

class ListRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeShopDatabase(dir_.Path());
    db_ = std::make_unique<Database>(dir_.File("SHOP").c_str(), dir_.Path(), nullptr);
    ASSERT_TRUE(db_->IsOpen());
  }
  // Inserts a record with the fields' texts; answers its position.
  int32_t Insert(BtrieveTable& table, std::vector<std::pair<const char*, const char*>> values) {
    table.ClearRecord();
    for (const auto& value : values) table.FindField(value.first)->SetText(value.second);
    int32_t position = -1;
    EXPECT_EQ(0, table.Insert(&position));
    return position;
  }

  TempDir dir_;
  std::unique_ptr<Database> db_;
};

TEST_F(ListRecordsTest, DescriptionColumnsShowTheCodesDescriptionAndEmptyValuesABlank) {
  BtrieveTable checks(db_.get(), "CHECKS");
  ASSERT_EQ(0, checks.Open(0));
  struct Case {
    const char* grade;
    const char* status;
    const char* row;       // GRADE, STATUS*
    const char* codesRow;  // GRADE, STATUS
  } cases[] = {
      {"A", "A", "\tA\tActive\t", "\tA\tA\t"},
      {"B", "I", "\tB\tInactive\t", "\tB\tI\t"},
      // A code without a description, and an empty first column.
      {"", "X", "\t \t \t", "\t \tX\t"},
  };
  std::vector<Field*> columns = {checks.FindField("GRADE"), checks.FindField("STATUS")};
  for (const Case& c : cases) {
    int32_t position = Insert(checks, {{"GRADE", c.grade}, {"STATUS", c.status}});
    ASSERT_EQ(0, checks.GetDirect(position, 0));
    EXPECT_EQ(c.row, ListRowText(columns, {false, true}, db_->GetDictionary())) << c.status;
    EXPECT_EQ(c.codesRow, ListRowText(columns, {false, false}, db_->GetDictionary())) << c.status;
  }
  // A '*' on a field without lookup validation shows its value.
  EXPECT_EQ("\t \tX\t", ListRowText(columns, {true, false}, db_->GetDictionary()));
  checks.Close();
}

TEST_F(ListRecordsTest, AfterAFetchTheViewStandsOnTheSelectedRecord) {
  BtrieveTable people(db_.get(), "PEOPLE");
  ASSERT_EQ(0, people.Open(0));
  const int32_t adams = Insert(people, {{"NAME", "Adams"}});
  const int32_t baker = Insert(people, {{"NAME", "Baker"}});
  const int32_t clark = Insert(people, {{"NAME", "Clark"}});
  const int32_t gone = Insert(people, {{"NAME", "Gone"}});
  ASSERT_EQ(0, people.GetDirect(gone, 0));
  ASSERT_EQ(0, people.Delete());
  struct Case {
    const char* what;
    int32_t selected, remembered, position;
    // After: the remembered record, the position and the record the view
    // stands on (the fetch left it on Clark, its last row read).
    int32_t wantRemembered, wantPosition;
    const char* standsOn;
  } cases[] = {
      {"selection read back", baker, -1, clark, baker, baker, "Baker"},
      {"no selection: the one before", -1, adams, clark, adams, adams, "Adams"},
      {"nothing selected ever", -1, -1, clark, -1, clark, "Clark"},
      {"position already there", baker, baker, baker, baker, baker, "Clark"},
      // The view's record after a failed read is not looked at.
      {"selected record gone", gone, adams, clark, gone, clark, nullptr},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(0, people.GetDirect(clark, 0));
    int32_t remembered = c.remembered;
    int32_t position = c.position;
    RepositionAfterFetch(&people, c.selected, remembered, position);
    EXPECT_EQ(c.wantRemembered, remembered) << c.what;
    EXPECT_EQ(c.wantPosition, position) << c.what;
    if (c.standsOn) {
      EXPECT_EQ(c.standsOn, people.FindField("NAME")->TextOf()) << c.what;
    }
  }
  int32_t remembered = baker, position = clark;
  RepositionAfterFetch(nullptr, baker, remembered, position);
  EXPECT_EQ(clark, position);
  people.Close();
}

}  // namespace
