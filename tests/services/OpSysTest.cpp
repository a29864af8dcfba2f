/*
 * Checks OpSys against the real file system: completing and checking names, searching, changing
 * directory, temporary names and free space. Tests work on entries they make in the scratch
 * directory dir_, and expected paths are built from its path or from that of the running program.
 * The current directory belongs to the whole process and several tests change it, so SetUp notes
 * it and TearDown goes back to it.
 */
#include "services/files/OpSys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "base/PathName.h"
#include "tests/services/WinTestSupport.h"

namespace {

class OpSysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[MAX_PATH + 1];
    GetCurrentDirectoryA(sizeof cwd, cwd);
    startDir_ = cwd;
  }
  // Runs before the members are destroyed, so the process has left the scratch directory when dir_
  // goes; Windows does not remove a directory that is a process's current one.
  void TearDown() override { SetCurrentDirectoryA(startDir_.c_str()); }

  ScratchDirectory dir_{"opsys"};
  std::string startDir_;
  OpSys os_;
};

// The null module stands for the running executable.
std::string ModulePath() {
  char path[MAX_PATH + 1];
  GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

TEST_F(OpSysTest, ProgramDirectoryStandsForDollar) {
  std::string expected = DirectoryOfPath(ModulePath());
  EXPECT_EQ(OpSys::ProgramDirectory(GetModuleHandleA(nullptr)), expected);
  std::string out;
  // The identifier is passed as if it were a name, and the module in the third argument decides
  // which directory it becomes.
  EXPECT_TRUE(os_.MakeFullPathName(OpSys::ProgDirID(), out, GetModuleHandleA(nullptr)));
  EXPECT_EQ(out, expected);
  EXPECT_NE(out.back(), '\\');
}

// The initialisation file, the help file and DB.DLL are found beside the
// program, whatever the current directory is.
TEST_F(OpSysTest, ProgramFilesLieBesideTheProgram) {
  // Moves away from the start directory, so that a name completed from the current directory would
  // come out different from the expected one.
  ASSERT_TRUE(SetCurrentDirectoryA(dir_.Path().c_str()));
  HINSTANCE self = GetModuleHandleA(nullptr);
  // For a program C:\T\RUN.EXE the first two calls give C:\T\RUN.INI and C:\T\RUN.HLP, while
  // ProgramFile keeps the name it is given: C:\T\DB.DLL.
  PathParts module = SplitPath(ModulePath());
  EXPECT_EQ(OpSys::ProgramFileWithExtension(self, "INI"),
            module.drive + module.directory + module.name + ".INI");
  EXPECT_EQ(OpSys::ProgramFileWithExtension(self, "HLP"),
            module.drive + module.directory + module.name + ".HLP");
  EXPECT_EQ(OpSys::ProgramFile(self, "DB.DLL"), DirectoryOfPath(ModulePath()) + "\\DB.DLL");
}

TEST_F(OpSysTest, FullPathNamesLoseTrailingSeparatorsAndARootIsRefused) {
  std::string out;
  // Nothing has made "sub": a name is completed without its directory having to exist.
  EXPECT_TRUE(os_.MakeFullPathName((dir_.Path() + "\\sub\\").c_str(), out, nullptr));
  EXPECT_EQ(out, dir_.Path() + "\\sub");
  // A refused root still leaves "C:" in `out`, so a caller has to go by the result and not by
  // whether `out` was filled.
  EXPECT_FALSE(os_.MakeFullPathName("C:\\", out, nullptr));
  EXPECT_EQ(out, "C:");
  ASSERT_TRUE(SetCurrentDirectoryA(dir_.Path().c_str()));
  EXPECT_TRUE(os_.MakeFullPathName("data", out, nullptr));
  EXPECT_EQ(out, dir_.Path() + "\\data");
  EXPECT_FALSE(os_.MakeFullPathName(nullptr, out, nullptr));
}

// Paths used to be cut at 80 characters; now the Windows limit of 259 holds.
TEST_F(OpSysTest, LongPathsWork) {
  std::string deep = dir_.Path();
  for (int i = 0; i < 4; ++i) {
    // Each level adds a separator and 40 letters, so four levels add 164 characters and pass 160
    // however short the scratch path is.
    deep += "\\" + std::string(40, static_cast<char>('a' + i));
    ASSERT_TRUE(os_.MakeDirectory(deep.c_str()));
  }
  ASSERT_GT(deep.size(), 160u);
  EXPECT_TRUE(os_.DirectoryExists(deep.c_str()));
  std::string file = deep + "\\" + std::string(20, 'f') + ".dat";
  EXPECT_TRUE(os_.ValidFileName(file.c_str()));
  EXPECT_FALSE(os_.FileExists(file.c_str()));
  std::string out;
  EXPECT_TRUE(os_.MakeFullPathName((deep + "\\").c_str(), out, nullptr));
  EXPECT_EQ(out, deep);
  ASSERT_TRUE(os_.SwitchToDirectory(deep.c_str()));
  char buffer[400];
  EXPECT_EQ(os_.GetCurrentDirectory(buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), deep);
}

TEST_F(OpSysTest, ValidFileNameCreatesNothingAndTouchesNoExistingFile) {
  std::string missingDir = dir_.File("nodir\\NAME.DAT");
  // A name in a missing directory is refused, and the check does not make that directory.
  EXPECT_FALSE(os_.ValidFileName(missingDir.c_str()));
  EXPECT_FALSE(os_.DirectoryExists(dir_.File("nodir").c_str()));

  std::string fresh = dir_.File("FRESH.DAT");
  EXPECT_TRUE(os_.ValidFileName(fresh.c_str()));
  EXPECT_EQ(GetFileAttributesA(fresh.c_str()), INVALID_FILE_ATTRIBUTES);

  std::string existing = dir_.File("KEEP.DAT");
  WriteWholeFile(existing, "contents");
  // A read-only file cannot be opened for writing, yet its name has to count as valid, so the
  // check must not depend on such an open.
  SetFileAttributesA(existing.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(os_.ValidFileName(existing.c_str()));
  EXPECT_EQ(ReadWholeFile(existing), "contents");
  EXPECT_FALSE(os_.ValidFileName(""));
  EXPECT_FALSE(os_.ValidFileName(nullptr));
}

TEST_F(OpSysTest, ExistenceTestsTellFilesFromDirectories) {
  WriteWholeFile(dir_.File("A.DDF"), "x");
  WriteWholeFile(dir_.File("HIDDEN.DDF"), "x");
  SetFileAttributesA(dir_.File("HIDDEN.DDF").c_str(), FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(os_.MakeDirectory(dir_.File("SUB").c_str()));

  EXPECT_TRUE(os_.FileExists(dir_.File("A.DDF").c_str()));
  // A pattern counts as existing when a plain file matches it, and case does not matter; hidden
  // files and directories are not seen.
  EXPECT_TRUE(os_.FileExists(dir_.File("*.ddf").c_str()));
  EXPECT_FALSE(os_.FileExists(dir_.File("HIDDEN.DDF").c_str()));
  EXPECT_FALSE(os_.FileExists(dir_.File("SUB").c_str()));
  EXPECT_FALSE(os_.FileExists(dir_.File("NONE.DDF").c_str()));

  // A file is no directory; before, any entry found passed.
  EXPECT_FALSE(os_.DirectoryExists(dir_.File("A.DDF").c_str()));
  EXPECT_TRUE(os_.DirectoryExists(dir_.File("SUB").c_str()));
  EXPECT_TRUE(os_.DirectoryExists(dir_.File("SUB\\").c_str()));
  // The root is accepted here, although MakeFullPathName refuses it.
  EXPECT_TRUE(os_.DirectoryExists("C:\\"));
  EXPECT_FALSE(os_.DirectoryExists(nullptr));
  EXPECT_FALSE(os_.MakeDirectory(dir_.File("SUB").c_str()));
}

TEST_F(OpSysTest, SearchesFindSpecialEntriesOnlyWhenAsked) {
  WriteWholeFile(dir_.File("ONE.TXT"), "12345");
  WriteWholeFile(dir_.File("TWO.TXT"), "1");
  WriteWholeFile(dir_.File("HID.TXT"), "1");
  SetFileAttributesA(dir_.File("HID.TXT").c_str(), FILE_ATTRIBUTE_HIDDEN);
  os_.MakeDirectory(dir_.File("DIR.TXT").c_str());

  // Joins the names found, each closed by a semicolon, so that "ONE.TXT;" matches only a complete
  // ending. The checks look for parts of the string because the order of a search is not fixed.
  auto names = [&](int attributes) {
    std::string all;
    for (bool found = os_.FindFirst(dir_.File("*.TXT").c_str(), attributes); found; found = os_.FindNext())
      all += os_.FoundName() + ";";
    return all;
  };
  std::string plain = names(0);
  EXPECT_NE(plain.find("ONE.TXT;"), std::string::npos);
  EXPECT_NE(plain.find("TWO.TXT;"), std::string::npos);
  EXPECT_EQ(plain.find("HID.TXT"), std::string::npos);
  EXPECT_EQ(plain.find("DIR.TXT"), std::string::npos);
  std::string all = names(kAttrHidden | kAttrDirectory);
  EXPECT_NE(all.find("HID.TXT;"), std::string::npos);
  EXPECT_NE(all.find("DIR.TXT;"), std::string::npos);

  ASSERT_TRUE(os_.FindFirst(dir_.File("ONE.TXT").c_str(), 0));
  // The size is that of the five bytes written above.
  EXPECT_EQ(os_.FoundSize(), 5u);
  EXPECT_FALSE(os_.FindNext());
  EXPECT_FALSE(os_.FindFirst(dir_.File("*.NONE").c_str(), 0));
}

TEST_F(OpSysTest, CurrentDirectoryResultsFollowTheBuffer) {
  ASSERT_TRUE(os_.SwitchToDirectory(dir_.Path().c_str()));
  os_.MakeDirectory(dir_.File("SUB").c_str());
  // The results seen here are 0 for success, 1 for a buffer that is null, empty or too small, and
  // 3 for a directory that is missing or null.
  ASSERT_EQ(os_.SetCurrentDirectory(dir_.File("SUB").c_str()), 0);
  char buffer[400];
  EXPECT_EQ(os_.GetCurrentDirectory(buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), dir_.File("SUB"));
  ASSERT_EQ(os_.SetCurrentDirectory(dir_.Path().c_str()), 0);
  EXPECT_EQ(os_.GetCurrentDirectory(buffer, sizeof buffer), 0);
  EXPECT_EQ(std::string(buffer), dir_.Path());
  EXPECT_EQ(os_.GetCurrentDirectory(buffer, 3), 1);
  EXPECT_EQ(os_.GetCurrentDirectory(nullptr, 100), 1);
  EXPECT_EQ(os_.GetCurrentDirectory(buffer, 0), 1);
  EXPECT_EQ(os_.SetCurrentDirectory(dir_.File("missing").c_str()), 3);
  EXPECT_EQ(os_.SetCurrentDirectory(nullptr), 3);
}

// Setting the directory of another drive keeps the current drive; names on
// that drive are then completed from its new directory.
TEST_F(OpSysTest, SettingAnotherDrivesDirectoryKeepsTheCurrentDrive) {
  os_.MakeDirectory(dir_.File("OTHER").c_str());
  // The test needs the scratch directory on C: and a start directory on another drive; elsewhere
  // these assertions stop it.
  ASSERT_EQ(dir_.Path().substr(0, 2), "C:");
  ASSERT_TRUE(SetCurrentDirectoryA(startDir_.c_str()));
  ASSERT_NE(toupper(startDir_[0]), 'C');
  ASSERT_EQ(os_.SetCurrentDirectory(dir_.File("OTHER").c_str()), 0);
  char cwd[MAX_PATH + 1];
  GetCurrentDirectoryA(sizeof cwd, cwd);
  EXPECT_EQ(std::string(cwd), startDir_);
  std::string out;
  // Without a backslash after the colon the name is relative to the directory last set for C:, not
  // to its root.
  EXPECT_TRUE(os_.MakeFullPathName("C:NAME.DAT", out, nullptr));
  EXPECT_EQ(out, dir_.File("OTHER\\NAME.DAT"));
}

TEST_F(OpSysTest, SwitchingNeedsAnExistingDriveAndDirectory) {
  os_.MakeDirectory(dir_.File("Sub").c_str());
  EXPECT_TRUE(os_.SwitchToDirectory(dir_.File("SUB").c_str()));
  char cwd[MAX_PATH + 1];
  GetCurrentDirectoryA(sizeof cwd, cwd);
  // The directory was made as "Sub" and entered as "SUB", so the comparison ignores case.
  EXPECT_EQ(lstrcmpiA(cwd, dir_.File("Sub").c_str()), 0);
  EXPECT_FALSE(os_.SwitchToDirectory(dir_.File("none").c_str()));
  int unused = -1;
  DWORD drives = GetLogicalDrives();
  // Going down from Z leaves the lowest free letter: with A, C and D in use it ends as 1, which
  // gives B:\X. With all 26 in use it stays -1 and the assertion below stops the test.
  for (int d = 25; d >= 0; --d)
    if (!(drives & (1u << d))) unused = d;
  ASSERT_GE(unused, 0);
  std::string onMissingDrive = std::string(1, static_cast<char>('A' + unused)) + ":\\X";
  EXPECT_FALSE(os_.SwitchToDirectory(onMissingDrive.c_str()));
}

TEST_F(OpSysTest, TemporaryNamesFreeSpaceAndSharing) {
  std::string first, second;
  unsigned a = os_.GetTempFileName("SRT", first);
  unsigned b = os_.GetTempFileName("SRT", second);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, a);
  EXPECT_NE(first, second);
  EXPECT_NE(SplitPath(first).name.find("SRT"), std::string::npos);
  DeleteFileA(first.c_str());
  DeleteFileA(second.c_str());

  EXPECT_GT(os_.GetDiskFreeBytes(0), 0u);
  EXPECT_GT(os_.GetDiskFreeBytes(3), 0u);
  // 27 lies beyond the 26 drive letters; such a number gives zero bytes.
  EXPECT_EQ(os_.GetDiskFreeBytes(27), 0u);
  EXPECT_TRUE(os_.IsShareLoaded());
}

}  // namespace
