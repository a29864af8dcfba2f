// The record layout as the data exchange dialogs edit it, and the run
// settings kept in the initialisation file.
#include "forms/exchange/DxEntries.h"

#include <gtest/gtest.h>

#include <string>

#include "forms/exchange/DxSettings.h"
#include "tests/base/TempDir.h"
#include "tests/services/TextIniFile.h"

namespace {

// Checks the record layout held as a list of entries, its conversion to and from a DxTemplate, the
// sample line shown beside it, and the saved import and export settings. Entries builds a list
// with its positions computed and Positions reduces a list to its column offsets, so the layout
// tests compare plain vectors. DxStoreEntries and DxEntriesFromTemplate are tried in both
// directions on one template. The settings tests share a fixture with an ini file in a temporary
// directory, written by Save or by raw keys and read back by Load into a fresh object.
std::vector<DxLayoutEntry> Entries(std::vector<std::pair<const char*, int>> fields) {
  std::vector<DxLayoutEntry> entries;
  // The position starts at -1, which no column has, so an entry that DxRecomputePositions skipped
  // would show in the comparison.
  for (auto& [name, width] : fields) entries.push_back({name, width, -1});
  DxRecomputePositions(entries);
  return entries;
}

std::vector<int> Positions(const std::vector<DxLayoutEntry>& entries) {
  std::vector<int> positions;
  for (const DxLayoutEntry& entry : entries) positions.push_back(entry.position);
  return positions;
}

TEST(DxEntriesTest, PositionsFollowTheWidthsBeforeThem) {
  std::vector<DxLayoutEntry> entries = Entries({{"NAME", 30}, {"CITY", 20}, {"ZIP", 5}});
  EXPECT_EQ(Positions(entries), (std::vector<int>{0, 30, 50}));
  entries.erase(entries.begin() + 1);
  // Erasing CITY leaves ZIP at its old 50; positions are only right again after this call, which
  // puts ZIP at 0 + 30 = 30.
  DxRecomputePositions(entries);
  EXPECT_EQ(Positions(entries), (std::vector<int>{0, 30}));
}

TEST(DxEntriesTest, TheTemplateRoundTripsThroughItsEntries) {
  DxTemplate tmpl;
  // The arguments after the entries are the record format, the date format and the upper case
  // flag.
  DxStoreEntries(Entries({{"NAME", 30}, {"CITY", 20}, {"ZIP", 5}}), 0, 3, true, tmpl);
  EXPECT_EQ(tmpl.fieldNames, "NAME,CITY,ZIP");
  EXPECT_EQ(tmpl.widths, (std::vector<int16_t>{30, 20, 5}));
  EXPECT_EQ(tmpl.dateFormat, 3);
  EXPECT_EQ(tmpl.upperCase, 1);

  // Names written by hand with spaces read the same.
  tmpl.fieldNames = "NAME, CITY,  ZIP";
  std::vector<DxLayoutEntry> entries = DxEntriesFromTemplate(tmpl);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[2].name, "ZIP");
  EXPECT_EQ(entries[2].width, 5);
  // The position is worked out again from the widths, 30 + 20 = 50.
  EXPECT_EQ(entries[2].position, 50);
}

TEST(DxEntriesTest, NamesWithoutWidthsGetZeroAndNoEntriesLeaveNoBlocks) {
  DxTemplate tmpl;
  tmpl.fieldNames = "A,B,C";
  // One width for three names: A takes 4, B and C get 0, so C starts at 4 + 0 = 4.
  tmpl.widths = {4};
  std::vector<DxLayoutEntry> entries = DxEntriesFromTemplate(tmpl);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].width, 0);
  EXPECT_EQ(entries[2].position, 4);

  // The template still holds the names and width from above, so storing an empty list has to clear
  // them, not just add nothing.
  DxStoreEntries({}, 1, 0, false, tmpl);
  EXPECT_TRUE(tmpl.widths.empty());
  EXPECT_TRUE(tmpl.fieldNames.empty());
  EXPECT_EQ(tmpl.recordFormat, 1);
  EXPECT_TRUE(DxEntriesFromTemplate(DxTemplate()).empty());
}

TEST(DxEntriesTest, TheSampleShowsTheFirstLineWithItsBlanksMarked) {
  // Blanks inside the line turn into dots, the text stops at the line end, and one real blank is
  // added after it. That blank is why an empty text gives " " and a cut text has the limit plus
  // one.
  EXPECT_EQ(DxSampleText("Ann Lee  02110\r\nnext"), "Ann.Lee..02110 ");
  EXPECT_EQ(DxSampleText("one\ntwo"), "one ");
  EXPECT_EQ(DxSampleText(""), " ");
  EXPECT_EQ(DxSampleText(std::string(3000, 'x')).size(), static_cast<size_t>(kDxSampleLimit) + 1);
}

TEST(DxEntriesTest, TheSelectedEntryMarksItsColumnsOfTheSample) {
  // The sample is 120 characters and the added blank, so 121 is the largest column a range can
  // reach: END would run to 115 + 10 = 125 and is held at 121.
  const std::string sample = DxSampleText(std::string(120, 'x'));
  const struct {
    DxLayoutEntry entry;
    int start, end;
  } cases[] = {
      {{"ZIP", 5, 50}, 50, 55},
      {{"END", 10, 115}, 115, 121},  // held inside the sample
      {{"PAST", 5, 300}, 121, 121},
      {{"NONE", 0, 10}, 10, 10},
  };
  for (const auto& c : cases) {
    int start = -1, end = -1;
    DxSampleColumns(c.entry, sample, start, end);
    EXPECT_EQ(start, c.start) << c.entry.name;
    EXPECT_EQ(end, c.end) << c.entry.name;
  }
}

TEST(DxEntriesTest, AFieldLengthIsReadAsTheRunTimeConversionReadsIt) {
  const struct {
    const char* text;
    int length;
  } cases[] = {{"12", 12}, {" 7x", 7}, {"abc", 0}, {"", 0}, {"-3", -3}, {"99999999", 32767}};
  // Leading blanks are skipped, reading stops at the first character that is no digit, and no
  // digits give 0. Large values are held at 32767, the most an int16_t width can store.
  for (const auto& c : cases) EXPECT_EQ(DxLengthFromText(c.text), c.length) << c.text;
}

class DxSettingsTest : public ::testing::Test {
 protected:
  TempDir dir_;
  // Declared after dir_, because members are built in order and the path comes from the directory.
  TextIniFile ini_{dir_.File("TAVRIN.INI")};
};

TEST_F(DxSettingsTest, AnEmptyFileGivesTheDefaults) {
  ImportSettings import;
  import.Load(ini_);
  EXPECT_EQ(import.inFile, "");
  EXPECT_EQ(import.editOption, ImportSettings::kEditErrors);
  EXPECT_EQ(import.suspenseOption, ImportSettings::kAppendSuspense);
  EXPECT_EQ(import.logOption, 2);
  EXPECT_EQ(import.deleteInput, 0);
  ExportSettings exported;
  exported.Load(ini_);
  EXPECT_EQ(exported.outFileOption, 0);
  EXPECT_EQ(exported.logOption, 2);
}

TEST_F(DxSettingsTest, BothRunsKeepTheirChoicesInOneSection) {
  ImportSettings import;
  import.inFile = "c:\\data\\cust.dx";
  import.suspenseFile = "c:\\data\\bad.dx";
  import.editOption = ImportSettings::kEditAll;
  import.suspenseOption = ImportSettings::kOverwriteSuspense;
  import.deleteInput = 1;
  ASSERT_TRUE(import.Save(ini_));
  ExportSettings exported;
  exported.outFile = "c:\\out.txt";
  exported.outFileOption = 1;
  // The second Save goes to the section the import just wrote, so it has to leave the import's
  // keys in place.
  ASSERT_TRUE(exported.Save(ini_));

  ImportSettings readImport;
  readImport.Load(ini_);
  EXPECT_EQ(readImport.inFile, import.inFile);
  EXPECT_EQ(readImport.suspenseFile, import.suspenseFile);
  EXPECT_EQ(readImport.editOption, ImportSettings::kEditAll);
  EXPECT_EQ(readImport.suspenseOption, ImportSettings::kOverwriteSuspense);
  EXPECT_EQ(readImport.deleteInput, 1);
  ExportSettings readExport;
  readExport.Load(ini_);
  EXPECT_EQ(readExport.outFile, "c:\\out.txt");
  EXPECT_EQ(readExport.outFileOption, 1);
  EXPECT_NE(ini_.Contents().find("[DX]"), std::string::npos);
}

TEST_F(DxSettingsTest, ValuesTheRunCannotUseKeepTheirDefaults) {
  // A number outside the option's range keeps the default, while text is read by its leading
  // digits: "2x" gives 2, and "abc" gives 0, which is a valid edit option and so replaces the
  // default of 1.
  const struct {
    const char* key;
    const char* text;
    int editOption, suspenseOption, deleteInput;
  } cases[] = {
      {"EditOption", "7", 1, 1, 0},     {"EditOption", "2x", 2, 1, 0},
      {"EditOption", "abc", 0, 1, 0},   {"SuspenseOption", "-1", 1, 1, 0},
      {"SuspenseOption", "0", 1, 0, 0}, {"DeleteInput", "5", 1, 1, 0},
      {"DeleteInput", "1", 1, 1, 1},    {"EditOption", "9999999999", 1, 1, 0},
  };
  for (const auto& c : cases) {
    // With the section emptied first, the key under test is the only one set and the other two
    // columns show defaults.
    ini_.RemoveSection("DX");
    ini_.Write("DX", c.key, c.text);
    ImportSettings import;
    import.Load(ini_);
    EXPECT_EQ(import.editOption, c.editOption) << c.key << "=" << c.text;
    EXPECT_EQ(import.suspenseOption, c.suspenseOption) << c.key << "=" << c.text;
    EXPECT_EQ(import.deleteInput, c.deleteInput) << c.key << "=" << c.text;
  }
  ini_.Write("DX", "InFile", std::string(200, 'p').c_str());
  ImportSettings import;
  import.Load(ini_);
  EXPECT_EQ(import.inFile.size(), static_cast<size_t>(kDxPathLimit));
}

}  // namespace
