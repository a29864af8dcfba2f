// Get Directs that follow another file's records (a sort file naming the
// records of its source), one process: read in batches, they must answer
// what one read each answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/btrieve/TableStore.h"
#include "tests/platform/btrieve/BtrTestSupport.h"

using namespace btr;
using namespace btrtest;

namespace {

constexpr uint16_t kListOffset = 2;  // the position in a list record

// The source: length word, id (int2 at 3, unique), name (8 bytes at 5,
// duplicates, modifiable). The list: order (int2, key 0) and a position.
class FollowedRead : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, Create(sourcePath, CreateBuffer(14)
                                        .Key({{3, 2, kTypeInteger}}, 0)
                                        .Key({{5, 8, kTypeString}}, kKeyDuplicates | kKeyModifiable)
                                        .Bytes()));
    ASSERT_EQ(0, Create(listPath, CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
    ASSERT_EQ(0, source.Open(sourcePath));
    ASSERT_EQ(0, alone.Open(sourcePath));
    ASSERT_EQ(0, list.Open(listPath));
    for (int id = 1; id <= kRecords; ++id) {
      ASSERT_EQ(0, source.Insert(Rec(id, "n" + std::to_string(id % 7))));
      uint32_t pos = 0;
      ASSERT_EQ(0, source.GetPosition(&pos));
      positions.push_back(pos);
    }
  }
  static std::string Rec(int id, const std::string& name) {
    return Le16(14) + Le16(static_cast<uint16_t>(id)) + Pad(name, 8) + Le16(0);
  }
  void WriteList(const std::vector<uint32_t>& order) {
    for (size_t i = 0; i < order.size(); ++i)
      ASSERT_EQ(0, list.Insert(Le16(static_cast<uint16_t>(i)) + Le32(order[i])));
  }
  // A shuffled order of every record.
  std::vector<uint32_t> Shuffled() const {
    std::vector<uint32_t> order = positions;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    return order;
  }
  static uint32_t PositionIn(const std::string& listRecord) {
    uint32_t pos = 0;
    for (int i = 0; i < 4; ++i)
      pos |= static_cast<uint32_t>(static_cast<uint8_t>(listRecord[kListOffset + i])) << (8 * i);
    return pos;
  }
  // Reads the list in order, Get Direct on the following block for each
  // position, and checks every answer against one read alone: status,
  // record, key buffer and the currency that a Get Next then goes on from.
  // between(i) runs before the i-th read. Answers the statuses.
  std::vector<int16_t> ReadAndCompare(int8_t keyNum, uint16_t capacity,
                                      const std::function<void(size_t)>& between = nullptr) {
    std::vector<int16_t> statuses;
    size_t i = 0;
    for (int16_t s = list.Get(kOpGetFirst, 0); s == 0; s = list.Get(kOpGetNext, 0), ++i) {
      if (between) between(i);
      const uint32_t pos = PositionIn(list.record());
      SCOPED_TRACE("read " + std::to_string(i) + " at " + std::to_string(pos));
      const int16_t followed = source.GetDirect(pos, keyNum, 0, capacity);
      const int16_t single = alone.GetDirect(pos, keyNum, 0, capacity);
      EXPECT_EQ(single, followed);
      EXPECT_EQ(alone.record(), source.record());
      const size_t keyLength = keyNum == 0 ? 2 : 8;
      if (single == 0) {
        EXPECT_EQ(alone.key(keyLength), source.key(keyLength));
      }
      statuses.push_back(followed);
      // Every tenth read, the currency left behind is checked by moving on
      // from it in key order (which leaves the list's read-ahead alone).
      if (single == 0 && i % 10 == 0) {
        const int16_t next = source.Get(kOpGetNext, keyNum);
        EXPECT_EQ(alone.Get(kOpGetNext, keyNum), next);
        EXPECT_EQ(alone.record(), source.record());
      }
    }
    return statuses;
  }

  static constexpr int kRecords = 300;
  TempDir dir;
  std::string sourcePath = dir.File("source.dat");
  std::string listPath = dir.File("list.dat");
  Table source, alone, list;
  std::vector<uint32_t> positions;
};

TEST_F(FollowedRead, AnswersWhatEachReadAloneAnswersInFewQueries) {
  // Shuffled, a position twice, forty that hold no record, one past the file.
  std::vector<uint32_t> order = Shuffled();
  order.insert(order.begin() + 50, order[20]);
  for (size_t i = 100; i < 140; ++i) {
    ASSERT_EQ(0, source.GetDirect(order[i]));
    ASSERT_EQ(0, source.Delete());
  }
  order.push_back(positions.back() + 1000);
  WriteList(order);
  ASSERT_EQ(0, BtrFollowPositions(source.block(), list.block(), kListOffset));
  struct Case {
    int8_t keyNum;
    uint16_t capacity;
  };
  for (const Case c : {Case{0, 4096}, Case{1, 4096}, Case{1, 10}}) {
    SCOPED_TRACE("key " + std::to_string(c.keyNum) + ", buffer " + std::to_string(c.capacity));
    const std::vector<int16_t> statuses = ReadAndCompare(c.keyNum, c.capacity);
    ASSERT_EQ(order.size(), statuses.size());
    for (size_t i = 100; i < 140; ++i)
      EXPECT_EQ(kStatusInvalidRecordAddress, statuses[i]) << "deleted, " << i;
    EXPECT_EQ(kStatusInvalidRecordAddress, statuses.back()) << "past the file";
  }
  // The followed reads alone: the list's batches and a few of their own.
  // Read one by one they were a query each; a position found empty used to
  // read its whole batch again.
  const uint64_t before = TableStore::ReadCount();
  size_t reads = 0;
  for (int16_t s = list.Get(kOpGetFirst, 0); s == 0; s = list.Get(kOpGetNext, 0), ++reads)
    source.GetDirect(PositionIn(list.record()));
  EXPECT_EQ(order.size(), reads);
  EXPECT_LT(TableStore::ReadCount() - before, 30u);
}

// What a batch holds may no longer stand: a write of this process through
// another block, inside a transaction or not, or a lock that a read asks
// for. Each read must then answer what the file holds now.
TEST_F(FollowedRead, WritesBetweenReadsAndLockBiasesAreSeen) {
  const std::vector<uint32_t> order = Shuffled();
  WriteList(order);
  ASSERT_EQ(0, BtrFollowPositions(source.block(), list.block(), kListOffset));
  Table writer;
  ASSERT_EQ(0, writer.Open(sourcePath));
  auto txn = [](uint16_t op) {
    uint16_t length = 0;
    return BtrCall(op, nullptr, nullptr, &length, nullptr, 0);
  };
  auto rename = [&](size_t at, const std::string& name) {
    ASSERT_EQ(0, writer.GetDirect(order[at]));
    const int id = static_cast<uint8_t>(writer.record()[2]) | static_cast<uint8_t>(writer.record()[3]) << 8;
    ASSERT_EQ(0, writer.Update(Rec(id, name)));
  };
  const std::vector<int16_t> statuses = ReadAndCompare(1, 4096, [&](size_t i) {
    switch (i) {
      case 30:  // ahead of the read, within its batch
        rename(31, "renamed");
        break;
      case 60:
        ASSERT_EQ(0, writer.GetDirect(order[61]));
        ASSERT_EQ(0, writer.Delete());
        break;
      case 90:
        ASSERT_EQ(0, txn(kOpBeginTransaction));
        rename(95, "in txn");
        break;
      case 100:
        ASSERT_EQ(0, txn(kOpAbortTransaction));
        break;
      case 120:
        // A lock-biased read reads alone and holds its lock.
        ASSERT_EQ(0, writer.GetDirect(order[125], 0, kBiasSingleNoWait));
        EXPECT_EQ(kStatusRecordInUse, source.GetDirect(order[125], 0, kBiasSingleNoWait));
        ASSERT_EQ(0, writer.Unlock(0));
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(kStatusInvalidRecordAddress, statuses[61]);
  source.GetDirect(order[31], 1);
  EXPECT_EQ(Pad("renamed", 8), source.record().substr(4, 8));
}

TEST_F(FollowedRead, ABlockThatIsNotOpenIsRefusedAndAClosedListIsHarmless) {
  Table closed;
  EXPECT_EQ(kStatusFileNotOpen, BtrFollowPositions(source.block(), closed.block(), kListOffset));
  EXPECT_EQ(kStatusFileNotOpen, BtrFollowPositions(closed.block(), list.block(), kListOffset));
  WriteList(Shuffled());
  ASSERT_EQ(0, BtrFollowPositions(source.block(), list.block(), kListOffset));
  ASSERT_EQ(0, list.Get(kOpGetFirst, 0));
  ASSERT_EQ(0, list.Get(kOpGetNext, 0));
  ASSERT_EQ(0, source.GetDirect(PositionIn(list.record())));
  ASSERT_EQ(0, list.Close());
  // The next position is not in the batch; the list that named it is gone.
  EXPECT_EQ(0, source.GetDirect(positions[0]));
  EXPECT_EQ(0, alone.GetDirect(positions[0]));
  EXPECT_EQ(alone.record(), source.record());
  EXPECT_EQ(0, BtrFollowPositions(source.block(), nullptr, 0));
}

}  // namespace

// A batch answers the reads in the list's order without a search; a read
// out of that order (back, again, ahead, a position the batch never asked
// for) must answer what a read alone answers too, and so must the reads in
// order after it.
TEST_F(FollowedRead, ReadsOutOfTheListsOrderAnswerAsAReadAlone) {
  const std::vector<uint32_t> order = Shuffled();
  WriteList(order);
  ASSERT_EQ(0, BtrFollowPositions(source.block(), list.block(), kListOffset));
  const uint32_t notAsked = positions.back() + 5;
  // After the list's i-th read, these positions are read directly.
  const std::vector<std::pair<size_t, std::vector<uint32_t>>> detours = {
      {5, {order[4], order[4], order[5]}},    // back, the same again
      {20, {order[40], order[21]}},           // ahead, then the next in order
      {60, {order[2], notAsked, order[61]}},  // far back, one never asked for
      {100, {order[150], order[149], order[101]}},
  };
  auto compare = [&](uint32_t pos) {
    SCOPED_TRACE("at " + std::to_string(pos));
    const int16_t followed = source.GetDirect(pos, 1);
    EXPECT_EQ(alone.GetDirect(pos, 1), followed);
    EXPECT_EQ(alone.record(), source.record());
    if (followed == 0) {
      EXPECT_EQ(alone.key(8), source.key(8));
    }
  };
  size_t i = 0;
  for (int16_t s = list.Get(kOpGetFirst, 0); s == 0; s = list.Get(kOpGetNext, 0), ++i) {
    SCOPED_TRACE("read " + std::to_string(i));
    compare(PositionIn(list.record()));
    for (const auto& detour : detours) {
      if (detour.first != i) continue;
      for (uint32_t pos : detour.second) compare(pos);
    }
  }
  EXPECT_EQ(order.size(), i);
}
