// Sort rows read from and written to a view's sort and break lists, the
// Break column's rule, and the index of ORDERS that each order of rows
// chooses.
#include "dbtools/views/SortSpec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dictionary/DataDictionary.h"
#include "tests/db/SalesDatabase.h"

namespace {

// Checks the sort rules without a dialog. SortRowsFromText resolves the items of a sort list to
// rows and marks those named in the break list; SetBreakRow changes the marks; SortTextOfRows and
// BreakTextOfRows turn rows back into text. MatchSortToIndex compares a sort text with the table's
// indexes and gives the row of the one that delivers it, or -1 with a warning. ORDERS has three:
// ORDERNO, then CUSTNO,ORDERNO, then QTY descending.
class SortSpecTest : public SalesFixture {
 protected:
  DataDictionary& Dictionary() { return *db->GetDictionary(); }
};

// Writes a row as its name, with a minus sign for descending and an exclamation mark for a break,
// so a descending QTY that is a break reads QTY-!.
std::vector<std::string> Names(const std::vector<SortRow>& rows) {
  std::vector<std::string> names;
  for (const SortRow& row : rows)
    names.push_back(row.name + (row.descending ? "-" : "") + (row.isBreak ? "!" : ""));
  return names;
}

TEST_F(SortSpecTest, EachOrderOfRowsChoosesTheIndexThatDeliversIt) {
  struct Case {
    const char* sort;
    int indexRow;
    bool warning;
  };
  const Case cases[] = {
      {"ORDERNO", 0, false},
      {"CUSTNO", 1, false},  // a leading part of an index is enough
      {"CUSTNO,ORDERNO", 1, false},
      {"QTY-", 2, false},  // the index is descending
      {"QTY", -1, true},   // the direction differs
      {"ORDERNO-", -1, true},
      {"CUSTNO,QTY", -1, true},
      {"CUSTNO,ORDERNO,QTY", -1, true},  // longer than every index
      {"ITEMNO", -1, true},
      {"CUST.NAME", -1, true},  // a linked field is in no index of the table
  };
  for (const Case& c : cases) {
    SortMatch match = MatchSortToIndex(db.get(), "ORDERS", c.sort, false);
    EXPECT_EQ(match.indexRow, c.indexRow) << c.sort;
    EXPECT_EQ(match.warning, c.warning) << c.sort;
    EXPECT_FALSE(match.applyPrimaryKey) << c.sort;
  }
}

TEST_F(SortSpecTest, AnEmptySortSelectsThePrimaryKeyAndTakesItsFieldsOnlyAtSetup) {
  SortMatch atSetup = MatchSortToIndex(db.get(), "ORDERS", "", true);
  EXPECT_EQ(atSetup.indexRow, 0);
  EXPECT_FALSE(atSetup.warning);
  EXPECT_TRUE(atSetup.applyPrimaryKey);
  // Rows cleared later must stay empty, so the same empty sort no longer asks for the key's
  // fields.
  SortMatch later = MatchSortToIndex(db.get(), "ORDERS", "", false);
  EXPECT_EQ(later.indexRow, 0);
  EXPECT_FALSE(later.warning);
  EXPECT_FALSE(later.applyPrimaryKey);
}

TEST_F(SortSpecTest, IndexesGiveTheirSortTextsAndRows) {
  std::vector<IndexDef> indexes = TableIndexes(Dictionary(), "ORDERS");
  ASSERT_EQ(indexes.size(), 3u);
  EXPECT_EQ(IndexSortText(indexes[0]), "ORDERNO");
  EXPECT_EQ(IndexSortText(indexes[1]), "CUSTNO,ORDERNO");
  EXPECT_EQ(IndexSortText(indexes[2]), "QTY-");
  EXPECT_EQ(IndexRowText(1, indexes[1]), "1)\tby Customer");
  // Each index's own text must lead back to it; that holds here as none of the three texts begins
  // another.
  for (size_t i = 0; i < indexes.size(); ++i)
    EXPECT_EQ(MatchSortToIndex(db.get(), "ORDERS", IndexSortText(indexes[i]), false).indexRow,
              static_cast<int>(i));
  EXPECT_TRUE(TableIndexes(Dictionary(), "NOSUCH").empty());
}

TEST_F(SortSpecTest, RowsComeFromTheSortListAndGoBackToIt) {
  // Six items go in, one of them empty; GONE, the empty one and CUST.BOGUS fall away, which leaves
  // three rows.
  std::vector<SortRow> rows =
      SortRowsFromText(Dictionary(), "ORDERS", "CUSTNO,GONE,,QTY-,CUST.NAME-,CUST.BOGUS", "CUSTNO");
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"CUSTNO!", "QTY-", "CUST.NAME-"}))
      << "names that no longer resolve are dropped";
  EXPECT_EQ(rows[2].def.Id(), "NAME") << "a linked field carries its own definition";
  EXPECT_EQ(SortTextOfRows(rows), "CUSTNO,QTY-,CUST.NAME-");
  EXPECT_EQ(BreakTextOfRows(rows), "CUSTNO");
  EXPECT_EQ(SortTextOfRows({}), "");
}

// Regression: a break list searched as text made ORDERNO a break field
// beside a break field named XORDERNO.
TEST_F(SortSpecTest, BreakFieldsAreWholeItemsOfTheBreakList) {
  // ORDERNO is the tail of XORDERNO, so it takes a comparison of whole items to keep it clear.
  std::vector<SortRow> rows = SortRowsFromText(Dictionary(), "ORDERS", "ORDERNO,QTY", "XORDERNO,QTY");
  EXPECT_EQ(Names(rows), (std::vector<std::string>{"ORDERNO", "QTY!"}));
}

TEST_F(SortSpecTest, BreakRowsAlwaysLeadTheSort) {
  std::vector<SortRow> rows = SortRowsFromText(Dictionary(), "ORDERS", "CUSTNO,ORDERNO,QTY,ITEMNO", "");
  SetBreakRow(rows, 2, true);
  EXPECT_EQ(BreakTextOfRows(rows), "CUSTNO,ORDERNO,QTY") << "ticking the third ticks the first two";
  // Row 1 goes and row 2 with it, since a break below a row that is none would not lead the sort.
  SetBreakRow(rows, 1, false);
  EXPECT_EQ(BreakTextOfRows(rows), "CUSTNO") << "clearing the second clears those below";
  SetBreakRow(rows, 0, false);
  EXPECT_EQ(BreakTextOfRows(rows), "");
  SetBreakRow(rows, 9, true);
  EXPECT_EQ(BreakTextOfRows(rows), "") << "a row out of range changes nothing";
}

TEST_F(SortSpecTest, TextImageAndBinaryFieldsCannotBeSorted) {
  for (int type : {kFieldCharacter, kFieldShort, kFieldLong, kFieldNumeric, kFieldDate, kFieldText,
                   kFieldImage, kFieldBinary}) {
    FieldDef def;
    def.SetType(type);
    // The flags follow the type: Text, Image and Binary are variable, the five before them
    // comparable. The test relies on these three not being numbered below kFieldText and the
    // others being so.
    def.SetFlags(type >= kFieldText ? kFieldVariable : kFieldComparable);
    EXPECT_EQ(IsSortableField(def), type < kFieldText) << type;
  }
}

}  // namespace
