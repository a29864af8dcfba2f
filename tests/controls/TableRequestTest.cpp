// The records a list's requests read from a real table file, in the order
// of the table's current index.
#include <gtest/gtest.h>

#include "controls/scrollwindow/ScrollProtocol.h"
#include "controls/scrollwindow/TableRequest.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/PeopleFixture.h"

namespace {

class TableRequestTest : public PeopleFixture {
 protected:
  // The table is opened empty here, so a test that wants records closes it, inserts the six people
  // and opens it again.
  void SetUp() override {
    PeopleFixture::SetUp();
    table = NewTable();
    ASSERT_EQ(table->Open(0), 0);
  }
  // The NAME of the record the request reads, or "-" for no record.
  std::string Read(int message, int32_t reference = kNoKey) {
    int32_t position = kNoKey;
    // Every failing status becomes the same "-", whether the end of the index was reached or the
    // record is gone. last moves on success alone, so after a "-" it still names the record read
    // before.
    if (ReadRequestedRecord(*table, message, reference, position) != 0) return "-";
    last = position;
    return Value(*table, "NAME");
  }
  // Walks the current index from its first record and stops on the match, which leaves the table
  // positioned there. Without a match the answer is kNoKey.
  int32_t PositionOf(const char* name) {
    for (int status = table->Get(btr::kOpGetFirst, &last); status == 0;
         status = table->Get(btr::kOpGetNext, &last))
      if (Value(*table, "NAME") == name) return last;
    return kNoKey;
  }

  std::unique_ptr<BtrieveTable> table;
  int32_t last = kNoKey;
};

TEST_F(TableRequestTest, EmptyTableHasNoFirstOrLastRecord) {
  EXPECT_EQ(Read(SWM_GETFIRST), "-");
  EXPECT_EQ(Read(SWM_GETLAST), "-");
  EXPECT_EQ(Read(SWM_GETKEY, 1), "-");
  // A starting value of 7 shows that a message which asks for no row leaves the caller's position
  // untouched.
  int32_t position = 7;
  EXPECT_EQ(ReadRequestedRecord(*table, SWM_CHAR, 0, position), kNotARowRequest);
  EXPECT_EQ(position, 7);
}

TEST_F(TableRequestTest, RequestsWalkTheCurrentIndex) {
  table->Close();
  InsertSix();
  ASSERT_EQ(table->Open(0), 0);
  EXPECT_EQ(Read(SWM_GETFIRST), "Adams");
  int32_t adams = last;
  EXPECT_EQ(Read(SWM_GETNEXT, adams), "Baker");
  int32_t baker = last;
  EXPECT_EQ(Read(SWM_GETPREV, baker), "Adams");
  EXPECT_EQ(Read(SWM_GETPREV, adams), "-");
  EXPECT_EQ(Read(SWM_GETLAST), "Smith");
  EXPECT_EQ(Read(SWM_GETNEXT, last), "-");
  EXPECT_EQ(Read(SWM_GETKEY, baker), "Baker");
  EXPECT_EQ(last, baker);

  // By city, then name: the index chooses the order.
  table->Close();
  // The index is set while the table is closed, and the Open that follows makes the key fields for
  // it.
  table->SetIndex(1);
  ASSERT_EQ(table->Open(0), 0);
  EXPECT_EQ(Read(SWM_GETFIRST), "Adams");
  EXPECT_EQ(Read(SWM_GETNEXT, last), "Baker");
  EXPECT_EQ(Read(SWM_GETNEXT, last), "Clark");
  EXPECT_EQ(Read(SWM_GETLAST), "Smith");
  EXPECT_EQ(Read(SWM_GETPREV, last), "Evans");
}

TEST_F(TableRequestTest, NeighbourOfADeletedRecordIsNoRecord) {
  table->Close();
  InsertSix();
  ASSERT_EQ(table->Open(0), 0);
  int32_t clark = PositionOf("Clark");
  ASSERT_NE(clark, kNoKey);
  ASSERT_EQ(table->GetDirect(clark, 0), 0);
  ASSERT_EQ(table->Delete(), 0);
  // Clark's old position names no record now. Each of the three requests must fail, not slide on
  // to a record that stood beside Clark.
  EXPECT_EQ(Read(SWM_GETNEXT, clark), "-");
  EXPECT_EQ(Read(SWM_GETPREV, clark), "-");
  EXPECT_EQ(Read(SWM_GETKEY, clark), "-");
}

}  // namespace
