// The status-bar text, beep and detailed message for each record status.
#include "forms/records/RecordStatus.h"

#include <gtest/gtest.h>

#include "resources/ResourceIds.h"

namespace {

TEST(RecordStatusTest, EveryStatusAndOperation) {
  struct Case {
    int status;
    int operation;
    int textId;
    bool beep;
    bool detailed;
  } cases[] = {
      {0, 6, IDS_STATUS_OK, false, false},
      {0, -1, IDS_STATUS_OK, false, false},
      // The end of the records, or a record the filter refuses.
      {9, 6, IDS_STATUS_LAST_RECORD, true, false},
      {9, 7, IDS_STATUS_FIRST_RECORD, true, false},
      {9, 12, IDS_STATUS_NO_RECORDS, true, false},
      {9, 13, IDS_STATUS_NO_RECORDS, true, false},
      {9, -1, IDS_STATUS_LAST_RECORD, true, false},
      {64, 7, IDS_STATUS_FIRST_RECORD, true, false},
      {64, 12, IDS_STATUS_NO_RECORDS, true, false},
      {64, 23, IDS_STATUS_LAST_RECORD, true, false},
      // Locks held by another copy.
      {84, 3, IDS_STATUS_RECORD_IN_USE, true, false},
      {85, 2, IDS_STATUS_FILE_LOCKED, true, false},
      // Anything else names what failed and hands on to the DB library.
      {5, 2, IDS_STATUS_NOT_INSERTED, false, true},
      {80, 3, IDS_STATUS_NOT_UPDATED, false, true},
      {43, 23, IDS_STATUS_POSITION_ERROR, false, true},
      {22, 6, IDS_STATUS_POSITION_ERROR, false, true},
      {-1, -1, IDS_STATUS_POSITION_ERROR, false, true},
  };
  for (const Case& c : cases) {
    RecordStatusReport r = ReportForStatus(c.status, c.operation);
    EXPECT_EQ(r.textId, c.textId) << c.status << " " << c.operation;
    EXPECT_EQ(r.beep, c.beep) << c.status << " " << c.operation;
    EXPECT_EQ(r.detailed, c.detailed) << c.status << " " << c.operation;
  }
}

}  // namespace
