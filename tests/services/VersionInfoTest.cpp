/*
 * Reads version blocks through VersionInfo, once from the running test program, which must
 * therefore carry a version resource of its own, and once from a path that doesn't exist.
 */
#include "services/files/VersionInfo.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string ModulePath() {
  char path[MAX_PATH + 1];
  // A null module means the program's own executable.
  GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

TEST(VersionInfoTest, PrereleaseBlockGivesTheBetaVersionText) {
  VersionInfo info(ModulePath().c_str());
  ASSERT_TRUE(info.IsValid());
  EXPECT_EQ(info.VersionText(), "Beta Version 1.00.06");
  unsigned length = 0;
  const char* notice = info.GetString("LegalCopyright", &length, 1033, 1252);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(std::string(notice, length), "Copyright the Tavrin developers");
  EXPECT_EQ(info.GetString("NoSuchKey", &length, 1033, 1252), nullptr);
  EXPECT_EQ(length, 0u);
  // The key exists only under the language asked for, and 1031 has no strings here.
  EXPECT_EQ(info.GetString("FileVersion", &length, 1031, 1252), nullptr);
}

TEST(VersionInfoTest, AFileWithoutABlockGivesNoText) {
  VersionInfo info("Z:\\no\\such\\file.exe");
  EXPECT_FALSE(info.IsValid());
  EXPECT_EQ(info.VersionText(), "");
  // Starts at 7 to show that a failed lookup sets the length to 0.
  unsigned length = 7;
  EXPECT_EQ(info.GetString("FileVersion", &length, 1033, 1252), nullptr);
  EXPECT_EQ(length, 0u);
}

}  // namespace
