// Names of table files at the edges of what SQLite can name. A name is
// measured as SQLite measures it, in its canonical form: a short name
// through a link to a deep folder is a long one. Names past the limit used
// to answer 12 (file not found) on Open though the file was there, and 25
// on Create.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "tests/platform/btrieve/BtrTestSupport.h"

using namespace btr;
using namespace btrtest;

namespace {

constexpr const char* kName = "t.dat";

std::string Rec(int id) { return Le16(static_cast<uint16_t>(id)) + Le32(static_cast<uint32_t>(id)); }

std::vector<uint8_t> Spec() { return CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes(); }

class LongNames : public ::testing::Test {
 protected:
  // A name for kName whose canonical path is length bytes long, reached
  // through a link beside the folder of this test.
  std::string NameOfLength(size_t length) {
    std::string folder = base + "/c" + std::to_string(links);
    EXPECT_EQ(0, mkdir(folder.c_str(), 0700));
    const size_t want = length - 1 - std::string(kName).size();
    while (folder.size() < want) {
      const size_t left = want - folder.size() - 1;
      folder += "/" + std::string(left > 201 ? 100 : left, 'd');
      EXPECT_EQ(0, mkdir(folder.c_str(), 0700));
    }
    const std::string link = base + "/L" + std::to_string(links++);
    EXPECT_EQ(0, symlink(folder.c_str(), link.c_str()));
    return link + "/" + kName;
  }
  // Makes a table file at path without naming it by path.
  void MakeAt(const std::string& path) {
    const std::string shortName = base + "/made.dat";
    ASSERT_EQ(0, Create(shortName, Spec()));
    ASSERT_EQ(0, rename(shortName.c_str(), path.c_str()));
  }

  TempDir dir;
  std::string base = [this] {
    char* resolved = realpath(dir.Path().c_str(), nullptr);
    std::string path = resolved;
    free(resolved);
    return path;
  }();
  int links = 0;
};

TEST_F(LongNames, AFileTooLongToNameAnswers11AndAnyOtherOpens) {
  const struct {
    size_t length;
    int16_t open;
  } cases[] = {{300, 0}, {500, 0}, {501, kStatusInvalidFileName}, {900, kStatusInvalidFileName}};
  for (const auto& c : cases) {
    const std::string path = NameOfLength(c.length);
    MakeAt(path);
    Table t;
    EXPECT_EQ(c.open, t.Open(path)) << "canonical length " << c.length;
  }
}

TEST_F(LongNames, CreateAnswers11WhenItsTemporaryTwinIsTooLong) {
  const struct {
    size_t length;
    int16_t create;
  } cases[] = {{300, 0}, {480, 0}, {501, kStatusInvalidFileName}, {900, kStatusInvalidFileName}};
  for (const auto& c : cases) {
    const std::string path = NameOfLength(c.length);
    EXPECT_EQ(c.create, Create(path, Spec())) << "canonical length " << c.length;
    Table t;
    if (c.create == 0) {
      EXPECT_EQ(0, t.Open(path)) << "canonical length " << c.length;
    }
  }
}

// The longest name that opens may begin a transaction over several files,
// whose super-journal is named after it.
TEST_F(LongNames, TheLongestNameCarriesATransaction) {
  const std::string longest = NameOfLength(500);
  MakeAt(longest);
  const std::string other = base + "/other.dat";
  ASSERT_EQ(0, Create(other, Spec()));
  Table a, b;
  ASSERT_EQ(0, a.Open(longest));
  ASSERT_EQ(0, b.Open(other));
  uint16_t length = 0;
  ASSERT_EQ(0, BtrCall(kOpBeginTransaction, nullptr, nullptr, &length, nullptr, 0));
  ASSERT_EQ(0, a.Insert(Rec(1)));
  ASSERT_EQ(0, b.Insert(Rec(1)));
  ASSERT_EQ(0, BtrCall(kOpEndTransaction, nullptr, nullptr, &length, nullptr, 0));
  EXPECT_EQ(1u, a.Count());
  EXPECT_EQ(1u, b.Count());
}

// A name written in full up to the key buffer's end.
TEST_F(LongNames, AFullKeyBufferOfNameOpens) {
  std::string path = base + "/";
  path += std::string(kMaxKeyLength - 1 - path.size(), 'n');
  ASSERT_EQ(kMaxKeyLength - 1, path.size());
  ASSERT_EQ(0, Create(path, Spec()));
  Table t;
  EXPECT_EQ(0, t.Open(path));
}

}  // namespace
