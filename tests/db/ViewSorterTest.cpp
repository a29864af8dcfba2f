// The view sorter over a view held in memory and a real sort file of the
// record manager: orders with mixed case, descending items and duplicates,
// an empty view, errors and cancels, attached to a process list and in its
// own loop. Every end but a success leaves no sort file.
#include "db/sorting/ViewSorter.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "db/fields/Field.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/db/FakeSortView.h"
#include "tests/base/TempDir.h"

namespace {

class ViewSorterTest : public testing::Test {
 protected:
  ViewSorterTest()
      : view_({{"NAME", kFieldCharacter, 16}, {"AGE", kFieldShort, 2}, {"NOTES", kFieldText, 6}}) {
    const char* old = getenv("TMPDIR");
    oldTmp_ = old ? old : "";
    hadTmp_ = old != nullptr;
    setenv("TMPDIR", temp_.Path().c_str(), 1);
  }
  ~ViewSorterTest() override {
    if (hadTmp_)
      setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

  // Source positions in the order of the sort file.
  std::vector<int32_t> SortedPositions(ViewSorter& sorter) {
    std::vector<int32_t> positions;
    int32_t source = 0;
    for (int status = sorter.Get(btr::kOpGetFirst, nullptr, &source); status == 0;
         status = sorter.Get(btr::kOpGetNext, nullptr, &source))
      positions.push_back(source);
    return positions;
  }
  int SortFilesLeft() const {
    int count = 0;
    DIR* dir = opendir(temp_.Path().c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr)
      count += std::string(entry->d_name).rfind("SRT", 0) == 0;
    if (dir) closedir(dir);
    return count;
  }
  void AddPeople() {
    view_.AddRecord(50, {"beta", "30"});
    view_.AddRecord(10, {"Alpha", "41"});
    view_.AddRecord(40, {"BETA", "30"});
    view_.AddRecord(30, {"alpha", "7"});
    view_.AddRecord(20, {"gamma", "30"});
  }

  TempDir temp_;
  std::string oldTmp_;
  bool hadTmp_ = false;
  FakeSortView view_;
  ProcessList list_;
};

TEST_F(ViewSorterTest, MixedCaseSortsTogetherByPosition) {
  AddPeople();
  ViewSorter sorter(&view_, "name", &list_, 0);
  ASSERT_EQ(sorter.Start(), 0);
  EXPECT_TRUE(sorter.IsAttached());
  EXPECT_FALSE(sorter.IsFinished());
  while (list_.Count() > 0) list_.NotifyAll();
  EXPECT_TRUE(sorter.IsFinished());
  EXPECT_TRUE(sorter.IsValid());
  EXPECT_EQ(view_.endSorts, std::vector<int>{1});
  EXPECT_EQ(SortedPositions(sorter), (std::vector<int32_t>{10, 30, 40, 50, 20}));
  EXPECT_EQ(sorter.ProgressText(), "Records Sorted: 5 / 5");
}

TEST_F(ViewSorterTest, DescendingItemsAndDuplicatesInPositionOrder) {
  AddPeople();
  ViewSorter sorter(&view_, "AGE-,NAME-", nullptr, 0);
  ASSERT_EQ(sorter.Start(), 0);  // no list: the own loop sorts at once
  ASSERT_TRUE(sorter.IsFinished());
  EXPECT_EQ(SortedPositions(sorter), (std::vector<int32_t>{10, 20, 40, 50, 30}));

  ViewSorter byAge(&view_, "AGE", nullptr, 0);
  ASSERT_EQ(byAge.Start(), 0);
  EXPECT_EQ(SortedPositions(byAge), (std::vector<int32_t>{30, 20, 40, 50, 10}))
      << "equal ages come out in the order of their source positions";
}

TEST_F(ViewSorterTest, ItemsNamingNoFieldSortByPositionAlone) {
  AddPeople();
  ViewSorter sorter(&view_, "nobody,NOTES", nullptr, 0);
  EXPECT_TRUE(sorter.IsValid()) << "a sort list was given";
  ASSERT_EQ(sorter.Start(), 0);
  EXPECT_EQ(SortedPositions(sorter), (std::vector<int32_t>{10, 20, 30, 40, 50}));
}

TEST_F(ViewSorterTest, StepsTenRecordsAtATime) {
  for (int i = 0; i < 25; ++i) view_.AddRecord(100 + i, {"n" + std::to_string(24 - i), "1"});
  ViewSorter sorter(&view_, "NAME", &list_, 0);
  sorter.SetStepMillis(0);
  ASSERT_EQ(sorter.Start(), 0);
  list_.NotifyAll();
  EXPECT_EQ(sorter.Sorted(), 10);
  list_.NotifyAll();
  EXPECT_EQ(sorter.Sorted(), 20);
  EXPECT_FALSE(sorter.IsFinished());
  list_.NotifyAll();
  EXPECT_EQ(sorter.Sorted(), 25);
  EXPECT_FALSE(sorter.IsFinished()) << "the step that takes the last record writes five of them";
  list_.NotifyAll();
  list_.NotifyAll();
  EXPECT_TRUE(sorter.IsFinished()) << "ten records written a step";
  EXPECT_EQ(sorter.Total(), 25);
  std::vector<int32_t> positions = SortedPositions(sorter);
  ASSERT_EQ(positions.size(), 25u);
  EXPECT_EQ(positions.front(), 124);  // "n0"
  EXPECT_EQ(positions.back(), 115);   // "n9"
}

TEST_F(ViewSorterTest, AStepTakesRecordsForItsTimeInGroupsOfTen) {
  for (int i = 0; i < 2000; ++i) view_.AddRecord(i + 1, {"n" + std::to_string(i % 97), "1"});
  ViewSorter sorter(&view_, "NAME", &list_, 0);
  // Far longer than the work needs, however loaded the machine: a second
  // was not always enough for 2,000 records under the sanitizers.
  sorter.SetStepMillis(60000);
  ASSERT_EQ(sorter.Start(), 0);
  list_.NotifyAll();
  EXPECT_TRUE(sorter.IsFinished()) << "a long enough step takes every record";
  EXPECT_EQ(sorter.Sorted(), 2000);
  EXPECT_EQ(SortedPositions(sorter).size(), 2000u);
}

// The records go into the sort file a run at a time, each run in key
// order: however small the runs, the order is the same, and one run fills
// the file in key order, so that its positions ascend along the key.
TEST_F(ViewSorterTest, RunsOfAnySizeGiveOneOrder) {
  std::vector<std::pair<std::string, int32_t>> expected;
  for (int i = 0; i < 120; ++i) {
    std::string name = std::string(1, static_cast<char>((i * 7) % 26 + (i % 2 ? 'a' : 'A'))) + "x";
    const int32_t position = 1000 + (i * 37) % 120;
    view_.AddRecord(position, {name, "1"});
    name[0] = static_cast<char>(toupper(name[0]));
    expected.push_back({name, position});
  }
  std::sort(expected.begin(), expected.end());
  std::vector<int32_t> order;
  for (const auto& e : expected) order.push_back(e.second);
  struct Case {
    size_t runBytes;
    bool oneRun;
  };
  for (const Case& c : {Case{1, false}, Case{700, false}, Case{SortRun::kMaxBytes, true}}) {
    SCOPED_TRACE("run bytes " + std::to_string(c.runBytes));
    ViewSorter sorter(&view_, "NAME", &list_, 0);
    sorter.SetStepMillis(0);
    sorter.SetRunBytes(c.runBytes);
    ASSERT_EQ(sorter.Start(), 0);
    while (list_.Count() > 0) list_.NotifyAll();
    ASSERT_TRUE(sorter.IsValid());
    EXPECT_EQ(sorter.Sorted(), 120);
    EXPECT_EQ(SortedPositions(sorter), order);
    // Backwards, and the key fields showing each record's key: a sort in
    // one run reads by position, the others through the file's index.
    std::vector<int32_t> backwards;
    int32_t at = 0;
    for (int status = sorter.Get(btr::kOpGetLast, nullptr, &at); status == 0;
         status = sorter.Get(btr::kOpGetPrevious, nullptr, &at)) {
      const size_t i = order.size() - 1 - backwards.size();
      ASSERT_LT(backwards.size(), order.size());
      std::string key = sorter.GetKeyFields().Get(0)->TextOf();
      if (!key.empty()) key[0] = static_cast<char>(toupper(key[0]));
      EXPECT_EQ(key, expected[i].first) << i;
      backwards.push_back(at);
    }
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(backwards, order);
    // A record found by its sort position, then on in key order from it.
    int32_t third = 0;
    ASSERT_EQ(sorter.Get(btr::kOpGetFirst, nullptr, &at), 0);
    ASSERT_EQ(sorter.Get(btr::kOpGetNext, nullptr, &at), 0);
    ASSERT_EQ(sorter.Get(btr::kOpGetNext, &third, &at), 0);
    ASSERT_EQ(sorter.Get(btr::kOpGetLast, nullptr, &at), 0);
    int32_t mapped = 0;
    ASSERT_EQ(sorter.MapPosition(third, &mapped), 0);
    EXPECT_EQ(mapped, order[2]);
    ASSERT_EQ(sorter.Get(btr::kOpGetNext, nullptr, &at), 0);
    EXPECT_EQ(at, order[3]);
    ASSERT_EQ(sorter.Get(btr::kOpGetPrevious, nullptr, &at), 0);
    EXPECT_EQ(at, order[2]);
    if (!c.oneRun) continue;
    int32_t sortPosition = 0, previous = 0, source = 0;
    for (int status = sorter.Get(btr::kOpGetFirst, &sortPosition, &source); status == 0;
         status = sorter.Get(btr::kOpGetNext, &sortPosition, &source)) {
      EXPECT_GT(sortPosition, previous);
      previous = sortPosition;
    }
  }
}

// The records of an attached sort must never join a transaction that other
// code holds open: its abort would take them out of the sort file.
TEST_F(ViewSorterTest, AnAttachedSortWaitsWhileAnotherTransactionIsOpen) {
  AddPeople();
  ViewSorter sorter(&view_, "NAME", &list_, 0);
  ASSERT_EQ(sorter.Start(), 0);
  uint16_t none = 0;
  ASSERT_EQ(BtrCall(btr::kOpBeginTransaction, nullptr, nullptr, &none, nullptr, 0), 0);
  list_.NotifyAll();
  EXPECT_EQ(sorter.Sorted(), 0);
  ASSERT_EQ(BtrCall(btr::kOpAbortTransaction, nullptr, nullptr, &none, nullptr, 0), 0);
  while (list_.Count() > 0) list_.NotifyAll();
  EXPECT_EQ(SortedPositions(sorter), (std::vector<int32_t>{10, 30, 40, 50, 20}));
}

TEST_F(ViewSorterTest, SortPositionsMapBackAndKeyFieldsShowTheKey) {
  AddPeople();
  ViewSorter sorter(&view_, "NAME", nullptr, 0);
  ASSERT_EQ(sorter.Start(), 0);
  ASSERT_EQ(sorter.GetKeyFields().Count(), 1);
  int32_t sortPosition = 0, source = 0;
  ASSERT_EQ(sorter.Get(btr::kOpGetLast, &sortPosition, &source), 0);
  EXPECT_EQ(source, 20);
  EXPECT_NE(sortPosition, 0);
  EXPECT_EQ(sorter.GetKeyFields().Get(0)->TextOf(), "gamma");
  int32_t mapped = 0;
  ASSERT_EQ(sorter.MapPosition(sortPosition, &mapped), 0);
  EXPECT_EQ(mapped, 20);
}

TEST_F(ViewSorterTest, AnEmptyViewAnswersNineAndLeavesNoFile) {
  ViewSorter sorter(&view_, "NAME", &list_, 0);
  EXPECT_EQ(sorter.Start(), btr::kStatusEndOfFile);
  EXPECT_EQ(view_.endSorts, std::vector<int>{0});
  EXPECT_FALSE(sorter.IsFinished());
  EXPECT_FALSE(sorter.IsAttached());
  EXPECT_EQ(SortFilesLeft(), 0);
  int32_t source = 0;
  EXPECT_NE(sorter.Get(btr::kOpGetFirst, nullptr, &source), 0);
}

TEST_F(ViewSorterTest, AClosedViewIsRefused) {
  AddPeople();
  view_.SetOpen(false);
  ViewSorter sorter(&view_, "NAME", &list_, 0);
  EXPECT_EQ(sorter.Start(), 1);
  EXPECT_EQ(view_.endSorts, std::vector<int>{0});
  EXPECT_EQ(view_.reads, 0);
  EXPECT_EQ(SortFilesLeft(), 0);
}

// A cancelled sort used to leave its temporary file behind: End closed it
// and Close deleted it only while it was open.
TEST_F(ViewSorterTest, ACancelledSortLeavesNoFile) {
  for (int i = 0; i < 30; ++i) view_.AddRecord(i + 1, {"x", std::to_string(i)});
  ViewSorter sorter(&view_, "AGE-", &list_, 0);
  sorter.SetStepMillis(0);
  ASSERT_EQ(sorter.Start(), 0);
  list_.NotifyAll();
  EXPECT_EQ(SortFilesLeft(), 1);
  sorter.Close();
  EXPECT_TRUE(sorter.IsFinished());
  EXPECT_FALSE(sorter.IsValid());
  EXPECT_EQ(view_.endSorts, std::vector<int>{0});
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(SortFilesLeft(), 0);
}

TEST_F(ViewSorterTest, AReadErrorEndsTheSortWithoutAFile) {
  for (int i = 0; i < 15; ++i) view_.AddRecord(i + 1, {"y", "1"});
  view_.FailAt(12, btr::kStatusIoError);
  ViewSorter sorter(&view_, "NAME", nullptr, 0);
  EXPECT_EQ(sorter.Start(), 0);
  EXPECT_TRUE(sorter.IsFinished());
  EXPECT_FALSE(sorter.IsValid());
  EXPECT_EQ(sorter.Status(), btr::kStatusIoError);
  EXPECT_EQ(view_.endSorts, std::vector<int>{0});
  EXPECT_EQ(SortFilesLeft(), 0);
}

TEST_F(ViewSorterTest, ASuccessKeepsTheFileUntilClose) {
  AddPeople();
  {
    ViewSorter sorter(&view_, "NAME", nullptr, 0);
    ASSERT_EQ(sorter.Start(), 0);
    EXPECT_EQ(SortFilesLeft(), 1);
    sorter.Close();
    EXPECT_EQ(SortFilesLeft(), 0);
    EXPECT_EQ(view_.endSorts, std::vector<int>{1}) << "closing a finished sort tells the view nothing";
  }
  {
    ViewSorter sorter(&view_, "NAME", &list_, 0);
    ASSERT_EQ(sorter.Start(), 0);
    list_.NotifyAll();
  }
  EXPECT_EQ(list_.Count(), 0) << "a sorter that goes leaves the list";
  EXPECT_EQ(SortFilesLeft(), 0) << "and its file";
}

}  // namespace
