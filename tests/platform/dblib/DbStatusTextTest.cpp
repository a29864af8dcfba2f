// The texts of the DB library's box.
#include <gtest/gtest.h>

#include <string>

#include "platform/dblib/DbStatusText.h"

namespace {

TEST(DbStatusTextTest, MessageNamesTheStatusItsMeaningAndTheOperation) {
  EXPECT_EQ(DbStatusMessage(84, 3),
            "Database status 84.\r\nThe record is in use by another user.\r\n\r\nOperation: Update (3).");
  // Operation -1 drops the whole operation line, together with the blank line before it.
  EXPECT_EQ(DbStatusMessage(502, -1),
            "Database status 502.\r\nThe record is longer than a table record may be.");
}

TEST(DbStatusTextTest, OperationsWithALockBiasAreNamedAfterTheirBase) {
  struct Case {
    int operation;
    std::string name;
  };
  // 405 splits into bias 400 and base 5, Get Equal. Numbers without a named operation are shown
  // whole: 599 gets no bias suffix, and -3 keeps its sign.
  const Case cases[] = {
      {12, "Get First"},
      {112, "Get First (lock bias 100)"},
      {405, "Get Equal (lock bias 400)"},
      {223, "Get Direct (lock bias 200)"},
      {17, "operation 17"},
      {599, "operation 599"},
      {-3, "operation -3"},
  };
  for (const Case& c : cases) EXPECT_EQ(DbOperationName(c.operation), c.name) << c.operation;
}

TEST(DbStatusTextTest, EveryStatusTheProgramPassesUpHasAMeaning) {
  // 40: the twelfth file of a transaction.
  const int statuses[] = {1,  2,   3,   4,   5,   12,  22,  40,  46,  48,  49,  64, 84,
                          85, 120, 500, 501, 502, 510, 511, 512, 513, 514, 515, 516};
  // The fallback text is fetched rather than spelled out here. It must not contain the status
  // number, or every comparison in the loop would pass; 9999 giving the same text as -12345 checks
  // that.
  const std::string unknown = DbStatusMeaning(-12345);
  for (int status : statuses) EXPECT_NE(DbStatusMeaning(status), unknown) << status;
  EXPECT_EQ(DbStatusMeaning(9999), unknown);
}

}  // namespace
