// Tables whose full path is long. Paths of 255 bytes or more used to answer
// 12 (file not found) though the files were there, and _DDDATA did not
// open: the path went to the record manager through a key buffer of 256
// bytes. Every path within what the record manager can name (500 bytes,
// canonical) opens; past it, 11.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "db/Database.h"
#include "db/dictionary/DataDictionary.h"
#include "db/tables/BtrieveTable.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/ShopDatabase.h"
#include "tests/base/TempDir.h"

namespace {

std::string Canonical(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  std::string canonical = resolved ? resolved : path;
  free(resolved);
  return canonical;
}

class LongPathTest : public ::testing::Test {
 protected:
  // The shop database, made in a short folder and moved to a folder whose
  // path with "/" and `fileName` is `length` bytes long: that folder.
  std::string ShopWhere(const std::string& fileName, size_t length) {
    const std::string made = base_ + "/made";
    EXPECT_EQ(0, mkdir(made.c_str(), 0700));
    MakeShopDatabase(made);
    std::string folder = base_ + "/f" + std::to_string(cases_++);
    EXPECT_EQ(0, mkdir(folder.c_str(), 0700));
    const size_t want = length - 1 - fileName.size();
    while (folder.size() + 1 < want) {
      const size_t left = want - folder.size() - 1;
      folder += "/" + std::string(left > 201 ? 100 : left, 'd');
      if (folder.size() < want) {
        EXPECT_EQ(0, mkdir(folder.c_str(), 0700));
      }
    }
    EXPECT_EQ(want, folder.size());
    EXPECT_EQ(0, std::rename(made.c_str(), folder.c_str())) << folder;
    return folder;
  }

  TempDir dir_;
  std::string base_ = Canonical(dir_.Path());
  int cases_ = 0;
};

struct LengthCase {
  size_t length;
  int status;
};

// 500 is the longest canonical path the record manager names.
constexpr LengthCase kLengths[] = {
    {254, 0}, {255, 0}, {256, 0}, {500, 0}, {501, btr::kStatusInvalidFileName}};

TEST_F(LongPathTest, ATableOpensAtEveryLengthWithinTheLimit) {
  for (const LengthCase& c : kLengths) {
    const std::string folder = ShopWhere("PEOPLE.DAT", c.length);
    Database db((folder + "/SHOP").c_str(), folder, nullptr);
    ASSERT_TRUE(db.IsOpen()) << c.length;
    BtrieveTable people(&db, "PEOPLE");
    char path[1024] = {};
    ASSERT_EQ(people.GetFilePath(path, sizeof path), 0);
    ASSERT_EQ(std::string(path).size(), c.length);
    EXPECT_EQ(people.Open(0), c.status) << "path of " << c.length << " bytes";
    int32_t count = -1;
    EXPECT_EQ(people.GetRecordCount(&count), c.status) << c.length;
    people.Close();
  }
}

TEST_F(LongPathTest, TheValidationTableOpensAtEveryLengthWithinTheLimit) {
  for (const LengthCase& c : kLengths) {
    // The validation table's file name, as the shop database stores it.
    DataDictionary probe(base_, nullptr);
    TableDef table;
    std::string name;
    {
      const std::string folder = ShopWhere("X", 40);
      ASSERT_EQ(probe.Open((folder + "/SHOP").c_str(), kDdRead), 0);
      ASSERT_GE(probe.FindTable("_DDDATA", table), 0);
      name = table.FileName();
      probe.Close(0);
    }
    const std::string folder = ShopWhere(name, c.length);
    DataDictionary d(folder, nullptr);
    ASSERT_EQ(d.Open((folder + "/SHOP").c_str(), kDdRead), 0);
    ASSERT_EQ(d.FilePath(table).size(), c.length);
    char buffer[40] = {};
    EXPECT_EQ(d.LookupCode("CHECKS", "STATUS", "A", buffer, sizeof buffer), c.status == 0 ? 0 : kDdNotFound)
        << "path of " << c.length << " bytes";
  }
}

}  // namespace
