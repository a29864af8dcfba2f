/*
 * Checks SettingsStore over a real initialisation file: which key, section and default a setting
 * has, which values it accepts, when it reads the file and what it writes back. Open builds a new
 * file object and a new store over the current file, which stands for the next run of the program.
 * Tests therefore write the file before Open, or call Open again to see what was really saved.
 * kEntryCases holds the expected table and also supplies sections and defaults to the stored-value
 * test.
 */
#include "services/settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "tests/services/TextIniFile.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests running side by side use different files.
    path_ = ::testing::TempDir() + "settings_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }

  void WriteFile(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  // A store over the file as it is now.
  SettingsStore& Open() {
    // The old store goes first because it was built on the old file object, which the next line
    // destroys. References from an earlier Open are invalid from here on.
    store_.reset();
    file_ = std::make_unique<TextIniFile>(path_);
    store_ = std::make_unique<SettingsStore>("Tavrin", *file_);
    return *store_;
  }
  std::string Contents() { return file_->Contents(); }

  std::string path_;
  std::unique_ptr<TextIniFile> file_;
  // Declared after file_ so that it is destroyed before the file object it was built on.
  std::unique_ptr<SettingsStore> store_;
};

// A row's position must equal its index, since the stored-value test looks rows up as
// kEntryCases[c.index]. A default of -1 marks a text setting, which has no integer value.
struct EntryCase {
  int index;
  const char* key;
  const char* section;
  int defaultValue;
};

// Keys and sections are what existing initialisation files hold.
const EntryCase kEntryCases[] = {
    {0, "RecordLocking", "Tavrin", 1},
    {1, "SendDBChanges", "Tavrin", 1},
    {2, "CloseDatabase", "Confirmation", 1},
    {3, "EditTable", "Confirmation", 1},
    {4, "RebuildTable", "Confirmation", 1},
    {5, "DeleteRecord", "Confirmation", 1},
    {6, "UpdateRecord", "Confirmation", 1},
    {7, "KeyNav", "Tavrin", 1},
    {8, "KeyNavSpace", "Tavrin", 1},
    {9, "OpenLastDB", "Tavrin", 1},
    {10, "SaveWindowPos", "Tavrin", 0},
    {11, "SaveDesktop", "Tavrin", 0},
    {12, "MainWindowPos", "Tavrin", -1},
    {13, "MaxRecentForms", "Tavrin", 6},
    {14, "MaxRecentReports", "Tavrin", 6},
    {15, "FastMenu", "Tavrin", -1},
    {16, "VerticalSep", "Form Design", 4},
    {17, "LeftMargin", "Form Design", 4},
    {18, "CtrlBorder", "Form Design", 2},
    {19, "CtrlTitle", "Form Design", 1},
    {20, "LastDB", "Tavrin", -1},
    {21, "LastDir", "Tavrin", -1},
    {22, "TableWindowOpen", "Tavrin", 0},
    {23, "TableWindowPos", "Tavrin", -1},
    {24, "EditSystemFiles", "Data Dictionary Editor", 0},
    {25, "CustomTableEdit", "Data Dictionary Editor", 0},
    {26, "AddLabels", "Data Dictionary Editor", 0},
    {27, "WindowPage", "Report Window", 1},
    {28, "ZoomToFit", "Report Window", 0},
    {29, "Magnification", "Report Window", 75},
    {30, "StoreOnDisk", "Report Window", 0},
    {31, "ZoomStep", "Report Window", 5},
    {32, "FormDiagLevel", "Diagnostics", 3},
    {33, "ReportDiagLevel", "Diagnostics", 3},
    {34, "DBDiagLevel", "Diagnostics", 3},
    {35, "Verbose", "Diagnostics", 1},
    {36, "ReportFile", "Report Window", -1},
    {37, "ReportTabs", "Report Window", 8},
    {38, "ReportFillTab", "Report Window", 0},
    {39, "FormCtrlValidation", "Tavrin", 0},
};

// No file exists here, so GetInt must answer the default, and -1 for text settings. The row count
// is asserted first: a setting added without a row would otherwise go unchecked.
TEST_F(SettingsStoreTest, TableHoldsTheFortySettingsWithTheirKeysSectionsAndDefaults) {
  SettingsStore& store = Open();
  ASSERT_EQ(sizeof kEntryCases / sizeof kEntryCases[0], static_cast<size_t>(kSettingCount));
  for (const EntryCase& c : kEntryCases) {
    SCOPED_TRACE(c.key);
    EXPECT_STREQ(SettingsStore::KeyName(c.index), c.key);
    EXPECT_EQ(store.SectionName(SettingsStore::Entry(c.index).section), c.section);
    EXPECT_EQ(SettingsStore::Entry(c.index).defaultValue, c.defaultValue);
    EXPECT_EQ(store.GetInt(c.index), c.defaultValue);
  }
}

// Magnification has the default 75, so 100 is written and 75 deletes the key again. The section
// headers remain after their last key is gone.
TEST_F(SettingsStoreTest, WritingTheDefaultRemovesTheKeyAndOtherValuesAreWrittenAsDecimal) {
  SettingsStore& store = Open();
  EXPECT_EQ(store.SetInt(kSaveDesktop, 1), 1);
  EXPECT_EQ(Contents(), "[Tavrin]\r\nSaveDesktop=1\r\n");
  EXPECT_EQ(store.SetInt(kMagnification, 100), 1);
  EXPECT_EQ(Contents(), "[Tavrin]\r\nSaveDesktop=1\r\n[Report Window]\r\nMagnification=100\r\n");
  EXPECT_EQ(store.SetInt(kMagnification, 75), 1);
  EXPECT_EQ(store.SetInt(kSaveDesktop, 0), 1);
  EXPECT_EQ(Contents(), "[Tavrin]\r\n[Report Window]\r\n");
  EXPECT_EQ(store.GetInt(kSaveDesktop), 0);
  EXPECT_EQ(store.GetInt(kMagnification), 75);
}

// The write through the second file object reaches the disk but not the store's cache, so KeyNav
// stays 2 until ReadInt fetches it again and gives 0.
TEST_F(SettingsStoreTest, IntegerSettingsAreReadOnceAtCreation) {
  WriteFile("[Tavrin]\r\nKeyNav=2\r\n[Diagnostics]\r\nDBDiagLevel=0\r\n");
  SettingsStore& store = Open();
  EXPECT_EQ(store.GetInt(kKeyNav), 2);
  EXPECT_EQ(store.GetInt(kDBDiagLevel), 0);
  // Another running copy changes the file; this one keeps its cache.
  TextIniFile other(path_);
  other.Write("Tavrin", "KeyNav", "0");
  EXPECT_EQ(store.GetInt(kKeyNav), 2);
  store.ReadInt(kKeyNav);
  EXPECT_EQ(store.GetInt(kKeyNav), 0);
}

// One text as found in the file, the setting it is stored for, and the integer the store must
// answer after loading it.
struct StoredCase {
  const char* stored;
  int index;
  int expected;
};

// Regression: a value that was no number read as the default, as did one
// with letters after its digits; they read as the profile-integer call reads
// them, 0 and the leading digits, unless the setting cannot hold that. And
// KeyNav 9 (no type-ahead, a beep) read back as 1. A -1 stays the default:
// it would make the setting a text setting for the whole run.
const StoredCase kStoredCases[] = {
    {"2", kKeyNav, 2},
    {" 0 ", kKeyNav, 0},
    {"9", kKeyNav, 9},
    {"3", kKeyNav, 1},
    {"-1", kKeyNav, 1},
    {"abc", kKeyNav, 0},
    {"-1", kSaveDesktop, 0},
    {"abc", kRecordLocking, 0},
    {"12abc", kVerticalSep, 12},
    {"2xyz", kFormDiagLevel, 2},
    {"  +5", kMaxRecentForms, 5},
    {"70000", kVerticalSep, 4},
    {"-7", kVerticalSep, -7},
    {"0", kMaxRecentForms, 6},
    {"abc", kMaxRecentForms, 6},
    {"7", kMaxRecentForms, 6},
    {"5", kMaxRecentForms, 5},
    // Regression: a stored 0 read as the default 6, where the report
    // manager takes anything below 1 as 1 (and above 6 as 6).
    {"0", kMaxRecentReports, 0},
    {"9", kMaxRecentReports, 9},
    {"250", kMagnification, 75},
    {"9", kFormDiagLevel, 3},
    {"", kConfirmDeleteRecord, 1},
};

// Each row starts from a removed file holding just its own key, so no earlier row can affect the
// result. For example, "12abc" under VerticalSep gives 12 from its leading digits, while "250"
// under Magnification is not accepted and gives the default 75.
TEST_F(SettingsStoreTest, StoredValuesReadAsTheProfileIntegerCallWithinTheSettingsValues) {
  for (const StoredCase& c : kStoredCases) {
    SCOPED_TRACE(std::string(SettingsStore::KeyName(c.index)) + "=" + c.stored);
    // Drops the previous row's store before its file is removed and written anew.
    store_.reset();
    std::remove(path_.c_str());
    TextIniFile(path_).Write(kEntryCases[c.index].section, SettingsStore::KeyName(c.index), c.stored);
    SettingsStore& store = Open();
    EXPECT_EQ(store.GetInt(c.index), c.expected);
    // The default must be accepted whatever was stored, even a value that the load turned down.
    EXPECT_EQ(store.SetInt(c.index, kEntryCases[c.index].defaultValue), 1);
  }
}

// The loop ends on 1, the default, so the file holds no KeyNav key when 9 is written. The refused
// 3 and 10 must leave the 9 in place.
TEST_F(SettingsStoreTest, KeyNavTakesItsFourValues) {
  SettingsStore& store = Open();
  for (int value : {0, 2, 9, 1}) EXPECT_EQ(store.SetInt(kKeyNav, value), 1) << value;
  EXPECT_EQ(store.SetInt(kKeyNav, 9), 1);
  EXPECT_EQ(Contents(), "[Tavrin]\r\nKeyNav=9\r\n");
  EXPECT_EQ(store.SetInt(kKeyNav, 3), 0);
  EXPECT_EQ(store.SetInt(kKeyNav, 10), 0);
  EXPECT_EQ(store.GetInt(kKeyNav), 9);
  // Open destroys the store that the reference above names, so this check comes last and uses the
  // new store.
  EXPECT_EQ(Open().GetInt(kKeyNav), 9) << "read back by the next run";
}

// A refusal answers 0 and writes nothing, not even a section header, hence the empty file at the
// end. Refused are indexes outside the table, a text setting, -1, which would mark a text setting,
// and 7 recent forms where 6 is the limit. Reading an index outside the table answers
// kTextSetting.
TEST_F(SettingsStoreTest, SetIntRefusesWhatNoIntegerSettingCanTake) {
  SettingsStore& store = Open();
  EXPECT_EQ(store.SetInt(-1, 1), 0);
  EXPECT_EQ(store.SetInt(kSettingCount, 1), 0);
  EXPECT_EQ(store.SetInt(kMainWindowPos, 5), 0);
  EXPECT_EQ(store.SetInt(kVerticalSep, -1), 0);
  EXPECT_EQ(store.SetInt(kMaxRecentForms, 7), 0);
  EXPECT_EQ(store.GetInt(kMaxRecentForms), 6);
  EXPECT_EQ(store.GetInt(kMainWindowPos), kTextSetting);
  EXPECT_EQ(store.GetInt(kSettingCount), kTextSetting);
  EXPECT_EQ(Contents(), "");
}

// Null counts as empty and removes the key too. The index kSettingCount is one past the last
// setting, so that call must leave the file alone.
TEST_F(SettingsStoreTest, TextSettingsAreWrittenUnchangedAndAnEmptyTextRemovesTheKey) {
  SettingsStore& store = Open();
  store.SetString(kFastMenu, "7,1,5");
  store.SetString(kLastDir, "C:\\TAVRIN\\SAMPLES");
  EXPECT_EQ(Contents(), "[Tavrin]\r\nFastMenu=7,1,5\r\nLastDir=C:\\TAVRIN\\SAMPLES\r\n");
  EXPECT_STREQ(store.GetString(kFastMenu), "7,1,5");
  store.SetString(kFastMenu, "");
  store.SetString(kLastDir, nullptr);
  store.SetString(kSettingCount, "x");
  EXPECT_EQ(Contents(), "[Tavrin]\r\n");
  EXPECT_STREQ(store.GetString(kFastMenu), "");
}

// Both calls return the same address, so the first pointer shows the second text; a caller that
// needs two texts must copy the first. An index outside the table gives an empty string, not null.
TEST_F(SettingsStoreTest, GetStringAnswersOneBufferThatTheNextCallOverwrites) {
  WriteFile("[Tavrin]\r\nLastDB=ORDERS\r\nLastDir=C:\\DATA\r\n");
  SettingsStore& store = Open();
  const char* first = store.GetString(kLastDB);
  EXPECT_STREQ(first, "ORDERS");
  const char* second = store.GetString(kLastDir);
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "C:\\DATA");
  EXPECT_STREQ(store.GetString(-3), "");
}

// A directory longer than 160 characters used to come back cut short.
TEST_F(SettingsStoreTest, LongTextIsReadWhole) {
  // Three characters and 200 more make 203, well past 160.
  std::string dir = "C:\\" + std::string(200, 'D');
  SettingsStore& store = Open();
  store.SetString(kLastDir, dir.c_str());
  EXPECT_EQ(store.GetString(kLastDir), dir);
}

// Logs the calls in order as pane:text; so that one string shows which pane was set, to what, and
// in which sequence.
class RecordingPanes : public StatusPanes {
 public:
  void SetText(const char* text, int pane) override {
    // A null text is logged as (none), which keeps a cleared pane apart from one given an empty
    // text.
    shown += std::to_string(pane) + ":" + (text ? text : "(none)") + ";";
  }
  std::string shown;
};

// Both settings are on by default, so the first call shows RL in pane 1 and then DBC in pane 0. A
// setting that is off still gets its call, with null, so that an indicator shown earlier
// disappears.
TEST_F(SettingsStoreTest, IndicatorsFollowRecordLockingAndChangeNotices) {
  SettingsStore& store = Open();
  // Without a status bar the call must simply return.
  store.ShowIndicators(nullptr);
  RecordingPanes bar;
  store.ShowIndicators(&bar);
  EXPECT_EQ(bar.shown, "1:RL;0:DBC;");
  store.SetInt(kRecordLocking, 0);
  // Emptied so that the next comparison sees one call's output and not the earlier log.
  bar.shown.clear();
  store.ShowIndicators(&bar);
  EXPECT_EQ(bar.shown, "1:(none);0:DBC;");
  store.SetInt(kSendDBChanges, 0);
  store.SetInt(kRecordLocking, 1);
  bar.shown.clear();
  store.ShowIndicators(&bar);
  EXPECT_EQ(bar.shown, "1:RL;0:(none);");
}

}  // namespace
