// The default print adjustments in the [Printer] section.
#include <gtest/gtest.h>

#include <string>

#include "reports/output/PrintOffsets.h"
#include "reports/model/ReportSettings.h"
#include "tests/base/TempDir.h"
#include "tests/services/TextIniFile.h"

namespace {

// Y=40 is stored before the save, so its disappearance shows that a zero offset deletes a key
// already in the file and isn't merely left unwritten.
TEST(PrintOffsetsTest, SaveWritesTheValuesAndRemovesZeros) {
  TempDir dir;
  TextIniFile file(dir.File("TAVRIN.INI"));
  file.Write("Printer", "Y", "40");
  PrintOffsets offsets;
  offsets.x = 25;
  offsets.alignment = 2;
  ASSERT_TRUE(offsets.SaveDefaults(file));
  EXPECT_EQ("25", file.Read("Printer", "X"));
  EXPECT_EQ("2", file.Read("Printer", "TrayAlign"));
  EXPECT_EQ(std::string::npos, file.Contents().find("Y=")) << "a zero removes the key";
  EXPECT_EQ(std::string::npos, file.Contents().find("Landscape="));
  PrintOffsets loaded;
  // Set to 90 first, because a fresh object could hold 0 anyway; the later check proves that
  // LoadDefaults overwrites a field whose key is missing.
  loaded.landscape = 90;
  loaded.LoadDefaults(file);
  EXPECT_EQ(0, loaded.landscape);
  EXPECT_EQ(2, loaded.alignment);
  EXPECT_EQ(25, loaded.x);
  EXPECT_EQ(0, loaded.y);
}

TEST(PrintOffsetsTest, SettingsCarryTheFourValues) {
  ReportSettings settings;
  settings.SetDefaults(0);
  PrintOffsets offsets;
  offsets.landscape = 270;
  offsets.alignment = 3;
  // One offset is negative and all four values differ, so a lost sign or two swapped fields would
  // show.
  offsets.x = -500;
  offsets.y = 125;
  offsets.ToSettings(settings);
  PrintOffsets back;
  back.FromSettings(settings);
  EXPECT_EQ(270, back.landscape);
  EXPECT_EQ(3, back.alignment);
  EXPECT_EQ(-500, back.x);
  EXPECT_EQ(125, back.y);
}

}  // namespace
