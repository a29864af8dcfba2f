// The settings store and recent lists over the Windows profile calls, read
// back byte for byte.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "services/settings/ProfileIniFile.h"
#include "services/settings/RecentList.h"
#include "services/settings/SettingsStore.h"
#include "tests/services/WinTestSupport.h"

namespace {

// Gives each test an ini file of its own in a scratch directory. The members build on each other
// in the order they are declared: directory, path, file.
class WinSettingsTest : public ::testing::Test {
 protected:
  // The profile calls keep files in a cache; flushing writes them out.
  std::string Bytes() {
    // With all three names null the call changes nothing and only flushes the cache for this file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_.c_str());
    return ReadWholeFile(path_);
  }
  ScratchDirectory dir_{"settings"};
  std::string path_ = dir_.File("TAVRIN.INI");
  ProfileIniFile file_{path_};
};

TEST_F(WinSettingsTest, SettingEqualToItsDefaultIsRemovedFromTheFile) {
  SettingsStore store("Tavrin", file_);
  store.SetInt(kSaveDesktop, 1);
  EXPECT_EQ(Bytes(), "[Tavrin]\r\nSaveDesktop=1\r\n");
  store.SetInt(kMagnification, 100);
  EXPECT_EQ(Bytes(), "[Tavrin]\r\nSaveDesktop=1\r\n[Report Window]\r\nMagnification=100\r\n");
  // 75 and 0 are the defaults of these two settings, so storing them deletes the lines. The
  // section headers stay behind, empty.
  store.SetInt(kMagnification, 75);
  store.SetInt(kSaveDesktop, 0);
  EXPECT_EQ(Bytes(), "[Tavrin]\r\n[Report Window]\r\n");
}

TEST_F(WinSettingsTest, StoredValuesAreReadAtCreationAndThoseOutOfRangeGiveTheDefault) {
  // Written before the store is created, because the store takes its values at that moment.
  WriteWholeFile(path_,
                 "[Tavrin]\r\nKeyNav=2\r\nRecordLocking=-1\r\nMaxRecentForms=9\r\n"
                 "[Diagnostics]\r\nFormDiagLevel=abc\r\nDBDiagLevel=4\r\n");
  SettingsStore store("Tavrin", file_);
  EXPECT_EQ(store.GetInt(kKeyNav), 2);
  EXPECT_EQ(store.GetInt(kRecordLocking), 1);
  // SetInt returns the previous value in effect: 1, the default that replaced the -1 in the file.
  EXPECT_EQ(store.SetInt(kRecordLocking, 0), 1);
  // 9 is out of range for this setting, so its default of 6 applies.
  EXPECT_EQ(store.GetInt(kMaxRecentForms), 6);
  EXPECT_EQ(store.GetInt(kFormDiagLevel), 0) << "no number reads as 0";
  EXPECT_EQ(store.GetInt(kDBDiagLevel), 4);
}

TEST_F(WinSettingsTest, TextSettingsAreWrittenAndRemoved) {
  SettingsStore store("Tavrin", file_);
  store.SetString(kFastMenu, "7,1,5");
  store.SetString(kMainWindowPos, "10,20,640,480");
  EXPECT_STREQ(store.GetString(kFastMenu), "7,1,5");
  EXPECT_EQ(Bytes(), "[Tavrin]\r\nFastMenu=7,1,5\r\nMainWindowPos=10,20,640,480\r\n");
  // Empty text removes the line instead of leaving "FastMenu=" in the file.
  store.SetString(kFastMenu, "");
  EXPECT_EQ(Bytes(), "[Tavrin]\r\nMainWindowPos=10,20,640,480\r\n");
}

TEST_F(WinSettingsTest, LongValuesAreReadWhole) {
  // 603 characters, well past MAX_PATH, so a buffer of the usual path size would cut the value
  // short.
  std::string dir = "C:\\" + std::string(600, 'x');
  SettingsStore store("Tavrin", file_);
  store.SetString(kLastDir, dir.c_str());
  EXPECT_EQ(store.GetString(kLastDir), dir);
}

TEST_F(WinSettingsTest, RecentListRewritesItsSectionInListOrder) {
  WriteWholeFile(path_, "[Recent DBs]\r\nE0=B|2\r\nE2=C|3\r\n[Tavrin]\r\nKeyNav=0\r\n");
  RecentList list(file_, 4, "DBs", '|');
  // Reading stops at the first gap: E1 is missing, so E2 is not taken in.
  EXPECT_EQ(list.Count(), 1);
  list.Add("A", "1", false);
  // "b" matches the entry B without regard to case: the entry keeps its spelling, takes the new
  // text 22 and comes first.
  list.Add("b", "22", true);
  // The section is now last in the file and the old E2 is gone, so it was removed and written anew
  // rather than edited line by line.
  EXPECT_EQ(Bytes(), "[Tavrin]\r\nKeyNav=0\r\n[Recent DBs]\r\nE0=B|22\r\nE1=A|1\r\n");
}

}  // namespace
