// A worker runs committed transactions over three files and is killed at
// random moments; after each kill every transaction must be whole or
// absent, and none that End reported committed may be missing.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "tests/platform/btrieve/BtrTestSupport.h"
#include "tests/platform/btrieve/WorkerProcess.h"

using namespace btr;
using namespace btrtest;

namespace {

int IdOf(const std::string& record) {
  return static_cast<uint8_t>(record[0]) | static_cast<uint8_t>(record[1]) << 8;
}

std::set<int> Ids(Table& t) {
  std::set<int> ids;
  for (int16_t s = t.Step(kOpStepFirst); s == 0; s = t.Step(kOpStepNext)) ids.insert(IdOf(t.record()));
  return ids;
}

TEST(Crash, KillsDuringCommittedTransactionsLoseNothingAndSplitNothing) {
  TempDir dir;
  std::string paths[3];
  for (int i = 0; i < 3; ++i) {
    paths[i] = dir.File("crash" + std::to_string(i) + ".dat");
    ASSERT_EQ(0, Create(paths[i], CreateBuffer(6).Key({{1, 2, kTypeInteger}}, 0).Bytes()));
  }
  {
    Table counter;
    ASSERT_EQ(0, counter.Open(paths[2]));
    ASSERT_EQ(0, counter.Insert(Le16(0) + Le32(0)));
  }
  const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int reported = 0;
  int rounds = 0;
  for (; rounds < 30 && std::chrono::steady_clock::now() < deadline; ++rounds) {
    {
      WorkerProcess worker(BTR_WORKER, "crashloop " + paths[0] + " " + paths[1] + " " + paths[2]);
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 250));
      worker.Kill();
      for (std::string line = worker.ReadLine(200); !line.empty(); line = worker.ReadLine(200)) {
        ASSERT_EQ(0u, line.rfind("committed ", 0)) << line;
        reported = std::max(reported, std::stoi(line.substr(10)));
      }
    }
    Table t[3];
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, t[i].Open(paths[i]));
    const std::set<int> first = Ids(t[0]);
    std::set<int> third = Ids(t[2]);
    ASSERT_EQ(1u, third.erase(0));
    EXPECT_EQ(first, Ids(t[1])) << "round " << rounds;
    EXPECT_EQ(first, third) << "round " << rounds;
    const int highest = first.empty() ? 0 : *first.rbegin();
    EXPECT_EQ(static_cast<size_t>(highest), first.size()) << "a transaction in the middle is missing";
    EXPECT_GE(highest, reported) << "a committed transaction was lost";
    ASSERT_EQ(0, t[2].Get(kOpGetEqual, 0, Le16(0)));
    EXPECT_EQ(Le16(0) + Le32(static_cast<uint32_t>(highest)), t[2].record());
  }
  EXPECT_GT(reported, 0) << "no transaction committed in " << rounds << " rounds";
}

}  // namespace
