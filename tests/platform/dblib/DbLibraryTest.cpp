// The DB library as the program uses it: loaded by name from the program's
// directory whatever the current directory is, its ordinal 3 showing the
// detailed box for a status, which the test reads and dismisses.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/dblib/DbLibrary.h"

namespace {

struct SeenBox {
  std::string caption;
  std::string text;
  HWND owner = nullptr;
};

std::vector<SeenBox> seen;

BOOL CALLBACK CollectText(HWND child, LPARAM data) {
  char name[32] = "";
  GetClassNameA(child, name, sizeof name);
  char text[512] = "";
  if (lstrcmpiA(name, "Static") == 0 && GetWindowTextA(child, text, sizeof text) > 0)
    reinterpret_cast<SeenBox*>(data)->text += text;
  return TRUE;
}

BOOL CALLBACK DismissBox(HWND window, LPARAM) {
  char name[32] = "";
  GetClassNameA(window, name, sizeof name);
  if (lstrcmpA(name, "#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  SeenBox box;
  char caption[128] = "";
  GetWindowTextA(window, caption, sizeof caption);
  box.caption = caption;
  box.owner = GetWindow(window, GW_OWNER);
  EnumChildWindows(window, CollectText, reinterpret_cast<LPARAM>(&box));
  seen.push_back(box);
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  return FALSE;
}

// Runs inside the box's modal loop, as a person reading it would.
void CALLBACK DismissTimer(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), DismissBox, 0);
}

// The program loads the library once and frees it at its end; so does the
// suite (Wine does not give a builtin library's calls back to a second load
// in the same process).
class DbLibraryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char before[MAX_PATH];
    GetCurrentDirectoryA(sizeof before, before);
    changedDirectory = SetCurrentDirectoryA("C:\\windows") != 0;
    library = LoadDbLibrary();
    SetCurrentDirectoryA(before);
  }
  static void TearDownTestSuite() {
    if (library) FreeLibrary(library);
  }
  static HMODULE library;
  static bool changedDirectory;
};

HMODULE DbLibraryTest::library = nullptr;
bool DbLibraryTest::changedDirectory = false;

TEST_F(DbLibraryTest, LoadsFromTheProgramDirectoryNotTheCurrentOne) {
  ASSERT_TRUE(changedDirectory);
  ASSERT_NE(library, nullptr);
  char path[MAX_PATH] = "";
  GetModuleFileNameA(library, path, sizeof path);
  char program[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, program, sizeof program);
  std::string dir(program);
  dir = dir.substr(0, dir.find_last_of('\\') + 1);
  EXPECT_EQ(lstrcmpiA(path, (dir + "DB.DLL").c_str()), 0) << path;
  EXPECT_NE(GetProcAddress(library, MAKEINTRESOURCEA(3)), nullptr);
}

TEST_F(DbLibraryTest, OrdinalThreeShowsTheDetailedBoxForTheStatus) {
  ASSERT_NE(library, nullptr);
  HWND owner = CreateWindowA("STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
  seen.clear();
  UINT_PTR timer = SetTimer(nullptr, 0, 100, DismissTimer);
  EXPECT_TRUE(ShowDbStatus(library, owner, 84, 112));
  KillTimer(nullptr, timer);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Database Error");
  EXPECT_EQ(seen[0].owner, owner);
  EXPECT_NE(seen[0].text.find("Database status 84."), std::string::npos) << seen[0].text;
  EXPECT_NE(seen[0].text.find("in use by another user"), std::string::npos) << seen[0].text;
  EXPECT_NE(seen[0].text.find("Get First (lock bias 100) (112)"), std::string::npos) << seen[0].text;
  DestroyWindow(owner);
}

TEST_F(DbLibraryTest, NoLibraryMeansNoCall) { EXPECT_FALSE(ShowDbStatus(nullptr, nullptr, 84, 3)); }

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
