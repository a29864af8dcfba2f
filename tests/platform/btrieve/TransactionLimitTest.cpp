// The most files one transaction can change: SQLite attaches at most 10
// files beside the first, and the system's library is built with that
// limit. The twelfth file is refused with 40 and the transaction goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/btrieve/BtrTestSupport.h"

using namespace btr;
using namespace btrtest;

namespace {

constexpr int kMostFiles = 11;

int16_t Transaction(uint16_t op) {
  uint16_t length = 0;
  return BtrCall(op, nullptr, nullptr, &length, nullptr, 0);
}

TEST(TransactionLimit, TheTwelfthFileIsRefusedAndTheTransactionStaysWhole) {
  TempDir dir;
  std::vector<Table> tables(kMostFiles + 1);
  for (size_t i = 0; i < tables.size(); ++i) {
    const std::string path = dir.File("f" + std::to_string(i) + ".dat");
    ASSERT_EQ(0, Create(path, CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
    ASSERT_EQ(0, tables[i].Open(path));
  }
  for (uint16_t finish : {kOpAbortTransaction, kOpEndTransaction}) {
    ASSERT_EQ(0, Transaction(kOpBeginTransaction));
    for (int i = 0; i < kMostFiles; ++i) ASSERT_EQ(0, tables[i].Insert(Le16(1) + Le32(i))) << i;
    EXPECT_EQ(kStatusTransactionMaxFiles, tables[kMostFiles].Insert(Le16(1) + Le32(99)));
    EXPECT_EQ(0u, tables[kMostFiles].Count());
    // The files already in the transaction go on taking writes.
    ASSERT_EQ(0, tables[0].Insert(Le16(2) + Le32(0)));
    ASSERT_EQ(0, Transaction(finish));
    const bool kept = finish == kOpEndTransaction;
    EXPECT_EQ(kept ? 2u : 0u, tables[0].Count());
    for (int i = 1; i < kMostFiles; ++i) EXPECT_EQ(kept ? 1u : 0u, tables[i].Count()) << i;
    EXPECT_EQ(0u, tables[kMostFiles].Count());
  }
  // Outside a transaction the twelfth file takes the write.
  EXPECT_EQ(0, tables[kMostFiles].Insert(Le16(1) + Le32(99)));
}

}  // namespace
