// A worker runs committed transactions over three files and is killed at
// random moments; after each kill every transaction must be whole or
// absent, none that End reported committed may be missing, the copies that
// read the files meanwhile must never fail, and once every file has been
// opened again no journal of the dead commit may be left in the folder.
//
// TAVRIN_CRASH_ROUNDS sets the number of kills; without it the test kills
// 30 times or for 40 s, whichever ends first.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/btrieve/BtrTestSupport.h"
#include "tests/platform/btrieve/WorkerProcess.h"

using namespace btr;
using namespace btrtest;

namespace {

constexpr int kDefaultRounds = 30;
constexpr int kDefaultSeconds = 40;
constexpr int kReaders = 3;

int IdOf(const std::string& record) {
  return static_cast<uint8_t>(record[0]) | static_cast<uint8_t>(record[1]) << 8;
}

std::set<int> Ids(Table& t) {
  std::set<int> ids;
  for (int16_t s = t.Step(kOpStepFirst); s == 0; s = t.Step(kOpStepNext)) ids.insert(IdOf(t.record()));
  return ids;
}

// The rounds asked for in the environment, 0 for the default.
int RoundsAsked() {
  const char* text = std::getenv("TAVRIN_CRASH_ROUNDS");
  return text != nullptr ? std::atoi(text) : 0;
}

TEST(Crash, KillsDuringCommittedTransactionsLoseNothingAndSplitNothing) {
  TempDir dir;
  std::string paths[3];
  std::set<std::string> tableFiles;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "crash" + std::to_string(i) + ".dat";
    paths[i] = dir.File(name);
    tableFiles.insert(name);
    ASSERT_EQ(0, Create(paths[i], CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
  }
  {
    Table counter;
    ASSERT_EQ(0, counter.Open(paths[2]));
    ASSERT_EQ(0, counter.Insert(Le16(0) + Le32(0)));
  }
  // Copies that keep the files open and read them right after each kill,
  // so that several recover the dead commit's journals at once.
  std::vector<std::unique_ptr<WorkerProcess>> readers;
  for (int r = 0; r < kReaders; ++r) {
    readers.push_back(std::make_unique<WorkerProcess>(BTR_WORKER));
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ("0", readers[r]->Send("open " + std::to_string(i) + " " + paths[i] + " 0"));
    }
  }
  const int asked = RoundsAsked();
  const int rounds = asked > 0 ? asked : kDefaultRounds;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kDefaultSeconds);
  const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int reported = 0;
  int done = 0;
  int leftovers = 0;
  int failedReads = 0;
  // The figures of a long run, printed also when an assertion ends it early.
  struct Summary {
    std::function<void()> print;
    ~Summary() { print(); }
  } summary{[&] {
    std::printf(
        "crash test: %d kills, %d transactions committed, %d failed reads, %d rounds with side files left\n",
        done, reported, failedReads, leftovers);
  }};
  for (; done < rounds && (asked > 0 || std::chrono::steady_clock::now() < deadline); ++done) {
    {
      WorkerProcess worker(BTR_WORKER, "crashloop " + paths[0] + " " + paths[1] + " " + paths[2]);
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 250));
      worker.Kill();
      for (std::string line = worker.ReadLine(200); !line.empty(); line = worker.ReadLine(200)) {
        ASSERT_EQ(0u, line.rfind("committed ", 0)) << line;
        reported = std::max(reported, std::stoi(line.substr(10)));
      }
    }
    for (auto& reader : readers) {
      for (int i = 0; i < 3; ++i) ASSERT_TRUE(reader->Post("scan " + std::to_string(i)));
    }
    {
      Table t[3];
      for (int i = 0; i < 3; ++i) ASSERT_EQ(0, t[i].Open(paths[i])) << "round " << done << ", file " << i;
      const std::set<int> first = Ids(t[0]);
      std::set<int> third = Ids(t[2]);
      ASSERT_EQ(1u, third.erase(0));
      EXPECT_EQ(first, Ids(t[1])) << "round " << done;
      EXPECT_EQ(first, third) << "round " << done;
      const int highest = first.empty() ? 0 : *first.rbegin();
      EXPECT_EQ(static_cast<size_t>(highest), first.size()) << "a transaction in the middle is missing";
      EXPECT_GE(highest, reported) << "a committed transaction was lost";
      ASSERT_EQ(0, t[2].Get(kOpGetEqual, 0, Le16(0)));
      EXPECT_EQ(Le16(0) + Le32(static_cast<uint32_t>(highest)), t[2].record());
    }
    for (auto& reader : readers) {
      for (int i = 0; i < 3; ++i) {
        const std::string reply = reader->ReadLine(20000);
        if (StatusOf(reply) != kStatusEndOfFile) ++failedReads;
        EXPECT_EQ(kStatusEndOfFile, StatusOf(reply)) << "round " << done << ", file " << i << ": " << reply;
      }
    }
    const std::set<std::string> entries = FilesIn(dir.Path());
    if (entries != tableFiles) ++leftovers;
    EXPECT_EQ(tableFiles, entries) << "round " << done;
  }
  EXPECT_GT(reported, 0) << "no transaction committed in " << done << " rounds";
}

}  // namespace
