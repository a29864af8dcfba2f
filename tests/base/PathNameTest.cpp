/*
 * Checks the splitting, trimming and comparing of DOS-style path names. The tables pair each input
 * with its expected parts or result, and SCOPED_TRACE names the failing path. Both slash forms
 * separate directories when splitting and trimming.
 */
#include "base/PathName.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
  const char* path;
  const char* drive;
  const char* directory;
  const char* name;
  const char* extension;
};

// Joining the four parts gives back the path. Only the last dot after the last separator starts an
// extension, so MY.DIR\README has none, while "ORDERS." has the extension ".".
const SplitCase kSplitCases[] = {
    {"C:\\DATA\\ORDERS.DDF", "C:", "\\DATA\\", "ORDERS", ".DDF"},
    {"C:ORDERS.DDF", "C:", "", "ORDERS", ".DDF"},
    {"\\DATA\\ORDERS", "", "\\DATA\\", "ORDERS", ""},
    {"ORDERS.", "", "", "ORDERS", "."},
    {"C:\\MY.DIR\\README", "C:", "\\MY.DIR\\", "README", ""},
    {"Z:/tmp/a long name.report.frm", "Z:", "/tmp/", "a long name.report", ".frm"},
    {"C:\\DATA\\", "C:", "\\DATA\\", "", ""},
    {"", "", "", "", ""},
};

TEST(PathNameTest, SplitsIntoDriveDirectoryNameAndExtension) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.path);
    PathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.drive, c.drive);
    EXPECT_EQ(parts.directory, c.directory);
    EXPECT_EQ(parts.name, c.name);
    EXPECT_EQ(parts.extension, c.extension);
  }
}

TEST(PathNameTest, LongPathsSplitWhole) {
  std::string dir = "C:\\" + std::string(150, 'd') + "\\";
  std::string name(120, 'n');
  PathParts parts = SplitPath(dir + name + ".dat");
  // substr(2) drops "C:", since the drive is not part of the directory.
  EXPECT_EQ(parts.directory, dir.substr(2));
  EXPECT_EQ(parts.name, name);
}

TEST(PathNameTest, TrimmingAFullPathRefusesADriveRoot) {
  // The path is trimmed even when the answer is false: "C:\" becomes "C:" and is refused because
  // only the drive is left.
  struct {
    const char* in;
    const char* out;
    bool ok;
  } cases[] = {
      {"C:\\DATA\\", "C:\\DATA", true},
      {"C:\\DATA//\\", "C:\\DATA", true},
      {"C:\\DATA", "C:\\DATA", true},
      {"C:\\", "C:", false},
      {"\\", "", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string path = c.in;
    EXPECT_EQ(TrimFullPath(path), c.ok);
    EXPECT_EQ(path, c.out);
  }
}

TEST(PathNameTest, DirectoryIsTheTextBeforeTheLastBackslash) {
  EXPECT_EQ(DirectoryOfPath("C:\\TAVRIN\\TAVRIN.EXE"), "C:\\TAVRIN");
  // The backslash itself is dropped, so a file in the root gives "C:" and not "C:\".
  EXPECT_EQ(DirectoryOfPath("C:\\TAVRIN.EXE"), "C:");
  EXPECT_EQ(DirectoryOfPath("TAVRIN.EXE"), "");
}

TEST(PathNameTest, ExtensionsCompareWithoutRegardToCase) {
  EXPECT_TRUE(HasExtension("C:\\DATA\\NAME.FRM", "frm"));
  // The wanted extension may be given with or without its dot.
  EXPECT_TRUE(HasExtension("name.frm", ".FRM"));
  EXPECT_FALSE(HasExtension("NAME.TXT", "frm"));
  EXPECT_FALSE(HasExtension("NAME", "frm"));
  EXPECT_FALSE(HasExtension("C:\\X.FRM\\NAME", "frm"));
  EXPECT_FALSE(HasExtension("NAME.FRMX", "frm"));
}

}  // namespace
