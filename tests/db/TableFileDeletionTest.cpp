// Deleting a table's file while another running copy (a btrieve_worker
// process with its own record manager) or this one has it open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/EngineStatus.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/PeopleFixture.h"
#include "tests/platform/btrieve/WorkerProcess.h"

namespace {

class TableFileDeletionTest : public PeopleFixture {
 protected:
  std::string PathOf(Table& table) {
    std::vector<char> path(static_cast<size_t>(table.GetFilePathLength()) + 1, '\0');
    EXPECT_EQ(table.GetFilePath(path.data(), static_cast<int>(path.size())), 0);
    return path.data();
  }
};

// Regression: DeleteFile removed the file under the other copy, which then
// answered 46 to its next insert and had lost every record.
TEST_F(TableFileDeletionTest, IsRefusedWhileAnyCopyHasTheFileOpen) {
  InsertSix();
  std::unique_ptr<BtrieveTable> table = NewTable();
  const std::string path = PathOf(*table);
  {
    btrtest::WorkerProcess other(BTR_WORKER);
    ASSERT_EQ("0", other.Send("open 1 " + path + " -2"));
    EXPECT_EQ(table->DeleteFile(), btr::kStatusFileInUse);
    EXPECT_TRUE(table->FileExists());
    EXPECT_EQ("0 6", other.Send("count 1"));
    ASSERT_EQ("0", other.Send("close 1"));
  }
  ASSERT_EQ(table->Open(0), 0);
  EXPECT_EQ(table->DeleteFile(), btr::kStatusFileInUse) << "this copy's own open counts too";
  ASSERT_EQ(table->Close(), 0);

  EXPECT_EQ(table->DeleteFile(), kDbOk);
  EXPECT_FALSE(table->FileExists());
  EXPECT_EQ(table->DeleteFile(), kDbNoFile);
}

}  // namespace
