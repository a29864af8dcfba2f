/*
 * Checks RecentList against a real initialisation file in the temporary directory. A test writes
 * the starting bytes, builds a list over a TextIniFile on them, changes the list, then compares
 * both the entries in memory and the text of the file. The file is named after the running test
 * and removed before and after it, so tests do not see one another's entries.
 */
#include "services/settings/RecentList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/services/TextIniFile.h"

namespace {

class RecentListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "recent_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }
  // Binary mode keeps the \r\n pairs as written; the stream closes at the end of the statement,
  // before a list reads the file.
  void WriteFile(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }

  std::string path_;
};

// Joins the entries in list order, so one comparison covers order, count and text: two entries
// give "A|1;B|2;".
std::string Entries(const RecentList& list) {
  std::string all;
  for (int i = 0; i < list.Count(); ++i) all += std::string(list.Entry(i)) + ";";
  return all;
}

// E1 is absent, so E2 is not loaded although it is in the file.
TEST_F(RecentListTest, LoadingStopsAtTheFirstMissingKey) {
  WriteFile("[Recent DBs]\r\nE0=ORDERS|C:\\ORDERS\r\nE2=STOCK|C:\\STOCK\r\n");
  TextIniFile file(path_);
  RecentList list(file, 6, "DBs", '|');
  EXPECT_EQ(Entries(list), "ORDERS|C:\\ORDERS;");
  EXPECT_EQ(list.Entry(1), nullptr);
}

TEST_F(RecentListTest, LoadingReadsNoMoreThanTheMaximum) {
  WriteFile("[Recent DBs]\r\nE0=A|1\r\nE1=B|2\r\nE2=C|3\r\n");
  TextIniFile file(path_);
  RecentList list(file, 2, "DBs", '|');
  EXPECT_EQ(Entries(list), "A|1;B|2;");
}

// E takes E0, the others move down one key and A, the last, falls out; the section [Other] must
// stay untouched.
TEST_F(RecentListTest, AddingToAFullListDropsTheOldestAndSavesTheWholeSection) {
  WriteFile("[Other]\r\nk=v\r\n[Recent DBs]\r\nE0=D|4\r\nE1=C|3\r\nE2=B|2\r\nE3=A|1\r\n");
  TextIniFile file(path_);
  RecentList list(file, 4, "DBs", '|');
  list.Add("E", "5", false);
  EXPECT_EQ(Entries(list), "E|5;D|4;C|3;B|2;");
  EXPECT_EQ(file.Contents(), "[Other]\r\nk=v\r\n[Recent DBs]\r\nE0=E|5\r\nE1=D|4\r\nE2=C|3\r\nE3=B|2\r\n");
}

// The match replaces Orders|old instead of adding a fifth entry, so A survives. The second list,
// built over the same file, shows that the new order was saved.
TEST_F(RecentListTest, AddingAnExistingNameInAnyCaseMovesItFirstWithTheNewData) {
  WriteFile("[Recent DBs]\r\nE0=D|4\r\nE1=Orders|old\r\nE2=B|2\r\nE3=A|1\r\n");
  TextIniFile file(path_);
  RecentList list(file, 4, "DBs", '|');
  list.Add("ORDERS", "new", false);
  EXPECT_EQ(Entries(list), "ORDERS|new;D|4;B|2;A|1;");
  RecentList reread(file, 4, "DBs", '|');
  EXPECT_EQ(Entries(reread), Entries(list));
}

// The flag true puts name and data in upper case. Null data leaves the separator with nothing
// after it, while an empty or null name adds no entry.
TEST_F(RecentListTest, AddBuildsTheEntryFromNameSeparatorAndData) {
  TextIniFile file(path_);
  RecentList list(file, 6, "ORDERS", "Forms", ',');
  EXPECT_EQ(list.Section(), "Recent Forms:ORDERS");
  list.Add("cust", "Customers", true);
  list.Add("inv", nullptr, false);
  list.Add("", "ignored", false);
  list.Add(nullptr, "ignored", false);
  EXPECT_EQ(Entries(list), "inv,;CUST,CUSTOMERS;");
  EXPECT_EQ(file.Contents(), "[Recent Forms:ORDERS]\r\nE0=inv,\r\nE1=CUST,CUSTOMERS\r\n");
}

// A name without a separator has empty data, not null; null is kept for an index outside the list.
// Find compares names regardless of case and does not look at the data.
TEST_F(RecentListTest, NamesAndDataSplitAtTheFirstSeparator) {
  WriteFile("[Recent Reports]\r\nE0=SALES|Sales by region|x\r\nE1=PLAIN\r\n");
  TextIniFile file(path_);
  RecentList list(file, 6, "Reports", '|');
  EXPECT_STREQ(list.EntryName(0), "SALES");
  EXPECT_STREQ(list.EntryData(0), "Sales by region|x");
  EXPECT_STREQ(list.EntryName(1), "PLAIN");
  EXPECT_STREQ(list.EntryData(1), "");
  EXPECT_EQ(list.EntryName(2), nullptr);
  EXPECT_EQ(list.EntryData(-1), nullptr);
  EXPECT_EQ(list.Find("sales"), 0);
  EXPECT_EQ(list.Find("Sales by region"), -1);
  EXPECT_EQ(list.Find(nullptr), -1);
}

// C moves from E2 to E1, so no gap would stop the next load. An index or name that is not there
// changes nothing, and removing the last entry takes the section header with it.
TEST_F(RecentListTest, RemovingRenumbersTheKeys) {
  WriteFile("[Recent DBs]\r\nE0=A|1\r\nE1=B|2\r\nE2=C|3\r\n");
  TextIniFile file(path_);
  RecentList list(file, 6, "DBs", '|');
  list.RemoveName("b");
  EXPECT_EQ(file.Contents(), "[Recent DBs]\r\nE0=A|1\r\nE1=C|3\r\n");
  list.Remove(5);
  list.RemoveName("missing");
  list.Remove(0);
  list.Remove(0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(file.Contents(), "");
}

}  // namespace
