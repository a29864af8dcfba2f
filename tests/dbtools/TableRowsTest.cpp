// The rows of the Tables Window over a real dictionary and table files:
// file states and counts, row texts and colours, the walk that hides
// system tables, type-ahead, the saved position and change notices.
#include "dbtools/tables/TableRows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "db/tables/BtrieveTable.h"
#include "db/notices/ChangeNotice.h"
#include "db/fields/Field.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/dictionary/SystemTables.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/DictionaryFixture.h"
#include "tests/base/TempDir.h"

namespace {

// The system tables first, then ALPHA (two records), BETA (empty) and
// GAMMA (its file removed).
class TableRowsTest : public testing::Test {
 protected:
  // The definitions are appended in memory first, and the table files exist once SystemTables::Add
  // has returned, since removing GAMMA.DAT must succeed. ALPHA gets its records before Build,
  // because the rows take their counts there and the tests expect to find 2.
  void SetUp() override {
    DataDictionary maker(dir_.Path(), nullptr);
    maker.Clear();
    for (const char* id : {"ALPHA", "BETA", "GAMMA"}) {
      maker.Tables()->Append(MakeTable(id, (std::string(id) + ".DAT").c_str(), 20));
      maker.Fields()->Append(MakeField(id, "CODE", kFieldCharacter, 10, 2));
      maker.Indexes()->Append(MakeIndex(id, "by Code", 0, {"CODE"}));
    }
    ASSERT_EQ(SystemTables::Add(maker, "ROWS", "Rows test", dir_.Path().c_str()), 0);
    ASSERT_EQ(0, unlink(dir_.File("GAMMA.DAT").c_str()));
    database_ = std::make_unique<Database>(dir_.File("ROWS.DDF").c_str(), dir_.Path(), nullptr);
    ASSERT_TRUE(database_->IsOpen());
    AddRecords("ALPHA", 2);
    rows_ = std::make_unique<TableRows>(database_->GetDictionary());
    rows_->Build();
  }

  // Stores records with the codes c0, c1 and so on through a table opened and closed here, without
  // telling the rows. A call made after Build would therefore leave the count in the row behind
  // the file.
  void AddRecords(const char* id, int count) {
    std::unique_ptr<BtrieveTable> table = database_->GetDictionary()->OpenTable(id);
    ASSERT_EQ(table->Open(0), 0);
    for (int i = 0; i < count; ++i) {
      // Each record starts from a cleared buffer, so nothing of the one before is carried into it.
      table->ClearRecord();
      table->FindField("CODE")->SetText(("c" + std::to_string(i)).c_str());
      int32_t position = 0;
      ASSERT_EQ(table->Insert(&position), 0);
    }
    table->Close();
  }

  // Compares ids exactly, case included, over every row, system tables too. It gives -1 for an
  // unknown id, so callers that index a row with the result check it first or use an id they know
  // to be there.
  int PositionOf(const char* id) const {
    for (int i = 0; i < rows_->Count(); ++i)
      if (rows_->TableId(i) == id) return i;
    return -1;
  }

  // Members are destroyed from the last to the first: the rows go before the database whose
  // dictionary they were given, and the directory goes after the database in it.
  TempDir dir_;
  std::unique_ptr<Database> database_;
  std::unique_ptr<TableRows> rows_;
};

// A row's text starts with a tab and has one after each column: id, description, state, count. An
// empty table still reads OK with a count of 0; the missing file changes the state text and turns
// the row red.
TEST_F(TableRowsTest, EachRowShowsItsFileStateCountAndColour) {
  struct Case {
    const char* id;
    int state;
    int count;
    const char* text;
    uint32_t colour;
  } cases[] = {
      {"ALPHA", kRowHasRecords, 2, "\tALPHA\tTable ALPHA\tOK\t2\t", kRowBlack},
      {"BETA", kRowEmpty, 0, "\tBETA\tTable BETA\tOK\t0\t", kRowBlack},
      {"GAMMA", kRowNoFile, 0, "\tGAMMA\tTable GAMMA\tNo File\t0\t", kRowRed},
  };
  for (const Case& c : cases) {
    const int position = PositionOf(c.id);
    ASSERT_GE(position, 0) << c.id;
    EXPECT_EQ(rows_->Row(position).state, c.state) << c.id;
    EXPECT_EQ(rows_->Row(position).recordCount, c.count) << c.id;
    EXPECT_EQ(rows_->RowText(position), c.text);
    EXPECT_EQ(rows_->RowColour(position), c.colour) << c.id;
  }
  const int forms = PositionOf("_FORMS");
  ASSERT_GE(forms, 0);
  EXPECT_EQ(rows_->RowColour(forms), kRowBlue) << "a system table with its file";
  // The busy mark is set on the row itself, without a rebuild. It takes the place of the OK text,
  // while the count column stays.
  rows_->Row(PositionOf("BETA")).busy = kRowRebuilding;
  EXPECT_EQ(rows_->RowText(PositionOf("BETA")), "\tBETA\tTable BETA\tRebuilding\t0\t");
}

TEST_F(TableRowsTest, HiddenSystemTablesAreSkippedButStillCounted) {
  EXPECT_EQ(rows_->Count(), 7) << "four system tables and three of the user's";
  std::vector<std::string> shown;
  // A negative position ends the walk in either direction. The flag decides whether system tables
  // are visited; the positions themselves still index the full list of seven.
  for (int i = rows_->First(false); i >= 0; i = rows_->Next(i, false)) shown.push_back(rows_->TableId(i));
  EXPECT_EQ(shown, (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));
  std::vector<std::string> backwards;
  for (int i = rows_->Last(false); i >= 0; i = rows_->Previous(i, false))
    backwards.push_back(rows_->TableId(i));
  EXPECT_EQ(backwards, (std::vector<std::string>{"GAMMA", "BETA", "ALPHA"}));
  int all = 0;
  for (int i = rows_->First(true); i >= 0; i = rows_->Next(i, true)) ++all;
  EXPECT_EQ(all, 7);
}

TEST_F(TableRowsTest, TypeAheadFindsTablesByTheirIds) {
  const int alpha = PositionOf("ALPHA"), beta = PositionOf("BETA"), gamma = PositionOf("GAMMA");
  // Case is ignored in the typed text. With keyNav 1 it need not begin an id: "c" lands on GAMMA,
  // the next id in order, while "z" lies past the last one and gives -1, as does empty text. With
  // keyNav 2 a letter finds its table even above the current row, as "a" does from GAMMA.
  struct Case {
    const char* typed;
    int keyNav;
    int current;
    int found;
  } cases[] = {
      {"be", 1, alpha, beta}, {"BETA", 1, alpha, beta}, {"c", 1, alpha, gamma}, {"z", 1, alpha, -1},
      {"g", 2, alpha, gamma}, {"b", 2, alpha, beta},    {"a", 2, gamma, alpha}, {"", 1, alpha, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rows_->TypeAhead(c.typed, c.keyNav, c.current, false), c.found) << c.typed << " " << c.keyNav;
}

TEST_F(TableRowsTest, NoticesMoveCountsWithoutReadingTheFile) {
  const int alpha = PositionOf("ALPHA");
  ChangeNotice notice;
  // Both ids are in lower case on purpose: the notice must still match the database ROWS and the
  // table ALPHA.
  notice.databaseId = "rows";
  notice.scope = kNoticeRecord;
  notice.tableId = "alpha";
  notice.kind = kNoticeInsert;
  RowNoticeEffect effect = rows_->ApplyNotice(notice);
  EXPECT_EQ(effect.kind, RowNoticeEffect::kRepaintRow);
  EXPECT_EQ(effect.position, alpha);
  EXPECT_EQ(rows_->Row(alpha).recordCount, 3);
  notice.kind = kNoticeDelete;
  // The count stands at 3 after the insert, so five deletes take it through 2, 1 and 0, and the
  // last two must leave it at 0.
  for (int i = 0; i < 5; ++i) rows_->ApplyNotice(notice);
  EXPECT_EQ(rows_->Row(alpha).recordCount, 0) << "a delete never makes the count negative";
  notice.kind = kNoticeUpdate;
  EXPECT_EQ(rows_->ApplyNotice(notice).kind, RowNoticeEffect::kNone);

  // The kind is still an update, which had no effect at record scope, so the wider scope alone now
  // asks for the refresh.
  notice.scope = kNoticeTable;
  EXPECT_EQ(rows_->ApplyNotice(notice).kind, RowNoticeEffect::kRefreshRow);
  notice.scope = kNoticeEveryTable;
  EXPECT_EQ(rows_->ApplyNotice(notice).kind, RowNoticeEffect::kRefreshAll);
  // The scope still covers every table, so only the database id can turn the notice away.
  notice.databaseId = "OTHER";
  EXPECT_EQ(rows_->ApplyNotice(notice).kind, RowNoticeEffect::kNone) << "another database's notice";
}

TEST(WindowPosition, EachNumberNotBelowZeroReplacesItsValue) {
  struct Case {
    const char* text;
    int x, y, w, h;
  } cases[] = {
      {"10,-5,600,300", 10, 7, 600, 300}, {"", 1, 7, 550, 240},   {"1,2,3,4,5", 1, 2, 3, 4},
      {"a,b,c,d", 1, 7, 550, 240},        {"5,,9", 5, 7, 9, 240},
  };
  for (const Case& c : cases) {
    // The starting values show which numbers were taken. In "10,-5,600,300" the -5 is passed over
    // and y stays 7. In "5,,9" the empty place still counts, so 9 goes to the width and not to y.
    // Text that is no number changes nothing, and a fifth number is ignored.
    int x = 1, y = 7, w = 550, h = 240;
    ParseWindowPosition(c.text, x, y, w, h);
    EXPECT_EQ(x, c.x) << c.text;
    EXPECT_EQ(y, c.y) << c.text;
    EXPECT_EQ(w, c.w) << c.text;
    EXPECT_EQ(h, c.h) << c.text;
  }
}

}  // namespace
