// The transaction's log of changes: what goes in comes back, in order,
// whether it stayed in memory or went to the temporary file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/btrieve/MutationLog.h"
#include "platform/btrieve/Transaction.h"

using namespace btr;

namespace {

Mutation Make(int i) {
  const Mutation::Kind kinds[] = {Mutation::kInsert, Mutation::kUpdate, Mutation::kDelete,
                                  Mutation::kSetNextPosition};
  Mutation m(kinds[i % 4], static_cast<uint32_t>(0xFFFFFF00u + i), -(int64_t{1} << 40) - i);
  m.data = std::string(static_cast<size_t>(i * 7 % 300), static_cast<char>('a' + i % 26));
  for (int k = 0; k < i % 3; ++k) {
    KeyEntry key;
    key.null = (i + k) % 2 == 0;
    key.keepSeq = k == 1;
    key.seq = int64_t{i} * 1000003 + k;
    key.encoded = std::string(static_cast<size_t>(k * 5 + i % 4), static_cast<char>(k));
    m.keys.push_back(key);
  }
  return m;
}

std::string Image(size_t file, const Mutation& m) {
  std::string s = std::to_string(file) + "/" + std::to_string(m.kind) + "/" + std::to_string(m.pos) + "/" +
                  std::to_string(m.value) + "/" + m.data;
  for (const KeyEntry& k : m.keys) {
    s += "|" + std::to_string(k.null) + std::to_string(k.keepSeq) + std::to_string(k.seq) + ":" + k.encoded;
  }
  return s;
}

std::vector<std::string> Read(const MutationLog& log) {
  std::vector<std::string> seen;
  EXPECT_EQ(SQLITE_OK, log.ForEach([&](size_t file, const Mutation& m) {
    seen.push_back(Image(file, m));
    return SQLITE_OK;
  }));
  return seen;
}

// Memory limits: everything in memory, and a spill every few entries.
const size_t kLimits[] = {1 << 20, 200};

TEST(MutationLog, GivesBackEveryEntryInOrderInMemoryOrSpilled) {
  for (size_t limit : kLimits) {
    SCOPED_TRACE(limit);
    MutationLog log(limit);
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
      ASSERT_TRUE(log.Append(static_cast<size_t>(i % 11), Make(i)));
      expected.push_back(Image(static_cast<size_t>(i % 11), Make(i)));
    }
    EXPECT_EQ(expected, Read(log));
    log.Clear();
    EXPECT_TRUE(Read(log).empty());
  }
}

// A failed operation takes its entries back: the mark may fall in what
// stayed in memory or in what went to the file, and later entries follow on.
TEST(MutationLog, TruncateDropsExactlyTheEntriesAfterTheMark) {
  for (size_t limit : kLimits) {
    for (int cut : {0, 3, 150, 298}) {
      SCOPED_TRACE(std::to_string(limit) + " cut at " + std::to_string(cut));
      MutationLog log(limit);
      std::vector<std::string> expected;
      uint64_t mark = 0;
      for (int i = 0; i < 300; ++i) {
        if (i == cut) mark = log.Mark();
        ASSERT_TRUE(log.Append(0, Make(i)));
        if (i < cut) expected.push_back(Image(0, Make(i)));
      }
      log.Truncate(mark);
      EXPECT_EQ(expected, Read(log));
      for (int i = 1000; i < 1010; ++i) {
        ASSERT_TRUE(log.Append(1, Make(i)));
        expected.push_back(Image(1, Make(i)));
      }
      EXPECT_EQ(expected, Read(log));
    }
  }
}

TEST(MutationLog, ReplayStopsAtTheFirstFailure) {
  for (size_t limit : kLimits) {
    MutationLog log(limit);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(log.Append(0, Make(i)));
    int calls = 0;
    EXPECT_EQ(SQLITE_FULL,
              log.ForEach([&](size_t, const Mutation&) { return ++calls == 20 ? SQLITE_FULL : SQLITE_OK; }));
    EXPECT_EQ(20, calls);
  }
}

}  // namespace
