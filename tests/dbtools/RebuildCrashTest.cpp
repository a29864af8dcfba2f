// A running copy that converts and rebuilds a table without pause is killed
// at random moments. After each kill, opening the database must find the
// table with one of its two definitions, every record whole under it, the
// record length of the file the dictionary's, and nothing left beside the
// files but what was there before.
//
// TAVRIN_REBUILD_KILLS sets the number of kills (20 by default, as in CI).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/base/TempDir.h"
#include "tests/dbtools/RebuildFixture.h"

extern char** environ;

namespace {

constexpr int kRecords = 300;

int KillsAsked() {
  const char* text = std::getenv("TAVRIN_REBUILD_KILLS");
  const int asked = text != nullptr ? std::atoi(text) : 0;
  return asked > 0 ? asked : 20;
}

// The record length the file itself was made with (statistics, offset 0).
int FileRecordLength(DataDictionary& dictionary) {
  std::unique_ptr<BtrieveTable> table = dictionary.OpenTable(kCustomer);
  if (!table || table->Open(btr::kModeReadOnly) != 0) return -1;
  TableDef def;
  dictionary.FindTable(kCustomer, def);
  std::vector<char> path(256, '\0');
  table->GetFilePath(path.data(), static_cast<int>(path.size()));
  table->Close();
  char position[btr::kPositionBlockSize] = {};
  char key[256] = {};
  std::snprintf(key, sizeof key, "%s", path.data());
  uint8_t stats[1024] = {};
  uint16_t length = 0;
  if (BtrCall(btr::kOpOpen, position, nullptr, &length, key, btr::kModeReadOnly) != 0) return -1;
  length = sizeof stats;
  const int status = BtrCall(btr::kOpStat, position, stats, &length, key, 0);
  length = 0;
  BtrCall(btr::kOpClose, position, nullptr, &length, nullptr, 0);
  return status == 0 ? stats[0] | (stats[1] << 8) : -1;
}

TEST(RebuildCrash, AKilledRebuildLeavesTheTableWholeUnderOneDefinition) {
  TempDir dir;
  ASSERT_TRUE(MakeShop(dir.Path(), kRecords));
  const std::vector<std::string> files = Names(dir.Path());
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> delay(0, 120);
  int survived = 0;
  int seen[2] = {0, 0};
  const int kills = KillsAsked();
  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    pid_t child = 0;
    char* args[] = {const_cast<char*>(REBUILD_WORKER), const_cast<char*>(dir.Path().c_str()), nullptr};
    int lines[2];
    ASSERT_EQ(0, pipe(lines));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, lines[1], 1);
    posix_spawn_file_actions_addclose(&actions, lines[0]);
    ASSERT_EQ(0, posix_spawn(&child, REBUILD_WORKER, &actions, nullptr, args, environ));
    posix_spawn_file_actions_destroy(&actions);
    close(lines[1]);
    // The delay counts from the worker's first finished round, so that a
    // slow start on a loaded machine cannot keep every kill before the
    // first commit.
    char first = 0;
    const bool underWay = read(lines[0], &first, 1) == 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
    kill(child, SIGKILL);
    close(lines[0]);
    ASSERT_TRUE(underWay) << "the worker ended before its first round";
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << "the worker stopped by itself: " << WEXITSTATUS(status);

    DataDictionary dictionary(dir.Path(), nullptr);
    ASSERT_EQ(0, dictionary.Open(dir.File("SHOP.DDF").c_str(), kDdRead));
    const int size = FieldSize(dictionary, kCustomer, "NAME");
    ASSERT_TRUE(size == 10 || size == 30) << size;
    ++seen[size == 30];
    TableDef table;
    ASSERT_GE(dictionary.FindTable(kCustomer, table), 0);
    ASSERT_EQ(FileRecordLength(dictionary), table.RecordLength()) << "the file matches its definition";
    bool ok = false;
    const auto records = ReadAll(dictionary, kCustomer, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(records.size(), static_cast<size_t>(kRecords));
    for (int i = 0; i < kRecords; ++i) {
      ASSERT_EQ(records[i].at("CUSTNO"), std::to_string(i));
      ASSERT_EQ(records[i].at("NAME"), "Name " + std::to_string(i));
      ASSERT_EQ(records[i].at("CITY"), "City " + std::to_string(i % 7));
    }
    dictionary.Close(1);
    ASSERT_EQ(Names(dir.Path()), files) << "nothing is left beside the files";
    ++survived;
  }
  EXPECT_EQ(survived, kills);
  // Both definitions were met, so the kills fell on both sides of commits.
  if (kills >= 20) {
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
  }
}

}  // namespace
