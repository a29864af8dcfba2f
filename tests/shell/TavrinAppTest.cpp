// Start and end of the application object.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "services/statusbar/DDStatusBar.h"
#include "shell/FMgrMain.h"
#include "services/help/HelpManager.h"
#include "services/process/ProcessList.h"
#include "services/settings/SettingsStore.h"
#include "platform/btrieve/BtrCall.h"
#include "tests/shell/ShellFixture.h"

namespace {

using TavrinAppTest = ShellTest;

const char kNotInstalled[] =
    "Tavrin has not been installed.  Please run the Tavrin install program (INSTALL.EXE) that "
    "came with Tavrin.";

// No WriteIni call precedes Start here, so the start finds no initialisation file. It has to stop
// before the settings, messages, help or main window exist, leaving one message box and a posted
// quit as its result.
TEST_F(TavrinAppTest, RefusesToStartWithoutItsInitialisationFile) {
  Start();
  // An assertion that ends the test, because the lines below index boxes_[0].
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, kNotInstalled);
  EXPECT_EQ(boxes_[0].caption, "(none)");
  EXPECT_EQ(boxes_[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONHAND));
  EXPECT_EQ(boxes_[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  EXPECT_EQ(app_->MainWindow(), nullptr);
  EXPECT_EQ(app_->Settings(), nullptr);
  EXPECT_EQ(app_->Messages(), nullptr);
  EXPECT_EQ(app_->Help(), nullptr);
  EXPECT_EQ(FindWindowA("FMgrMain", nullptr), nullptr);
  Pump();
  EXPECT_TRUE(QuitPosted());
}

TEST_F(TavrinAppTest, PathsComeFromTheModuleName) {
  WriteIni("[Tavrin]\r\n");
  Start();
  ASSERT_NE(app_->Help(), nullptr) << (boxes_.empty() ? "" : boxes_[0].text);
  std::string ini = IniPath();
  EXPECT_EQ(app_->IniFilePath().Text(), ini);
  // Cutting at the last backslash leaves the directory without a trailing separator, so
  // C:\APP\X.INI gives C:\APP.
  std::string dir = ini.substr(0, ini.rfind('\\'));
  EXPECT_EQ(app_->ProgramDirectory().Text(), dir);
  app_->Help()->Help(kHelpContext, 5);
  ASSERT_FALSE(help_.calls.empty());
  // Dropping three characters removes the extension but keeps its dot: C:\APP\X.INI becomes
  // C:\APP\X. and then C:\APP\X.HLP.
  EXPECT_EQ(help_.helpFile, ini.substr(0, ini.size() - 3) + "HLP");
}

TEST_F(TavrinAppTest, StartsTheServicesFrameAndIndicators) {
  WriteIni("[Tavrin]\r\n");
  Start("");
  ASSERT_NE(Frame(), nullptr);
  ASSERT_NE(Frame()->Handle(), nullptr);
  EXPECT_EQ(boxes_.size(), 0u);
  EXPECT_NE(app_->Settings(), nullptr);
  EXPECT_NE(app_->Messages(), nullptr);
  EXPECT_NE(app_->Processes(), nullptr);
  EXPECT_NE(app_->PrinterOutput(), nullptr);
  EXPECT_NE(app_->Reports(), nullptr);
  EXPECT_NE(app_->ChangeNotifier(), nullptr);
  EXPECT_NE(app_->Accelerators(), nullptr);
  EXPECT_NE(app_->SharedPopupMenu(), nullptr);
  // Registration returns zero on failure, so this check keeps two failed registrations from
  // passing as equal below. Windows gives the same number for the same format name, which is why
  // registering it again here yields the application's value.
  EXPECT_NE(app_->TableDefinitionFormat(), 0u);
  EXPECT_EQ(app_->TableDefinitionFormat(), RegisterClipboardFormatA("Table Definition"));

  DDStatusBar* bar = app_->StatusBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->Handle(), nullptr);
  EXPECT_STREQ(bar->Layout().Text(0), "DBC");
  EXPECT_STREQ(bar->Layout().Text(1), "RL");
  EXPECT_EQ(bar->Layout().Text(2), nullptr);

  Pump();
  EXPECT_TRUE(IsWindowVisible(Frame()->Handle()));
  // The status bar lies along the bottom of the frame's inner area, the
  // desktop above it.
  RECT inner, barRect, desk;
  GetClientRect(Frame()->Handle(), &inner);
  GetWindowRect(bar->Handle(), &barRect);
  // A RECT is treated as two POINTs, hence the count of 2. This turns screen coordinates into the
  // frame's client coordinates, so they can be compared with the inner rectangle.
  MapWindowPoints(nullptr, Frame()->Handle(), reinterpret_cast<POINT*>(&barRect), 2);
  GetWindowRect(Frame()->MdiClientHandle(), &desk);
  MapWindowPoints(nullptr, Frame()->Handle(), reinterpret_cast<POINT*>(&desk), 2);
  EXPECT_TRUE(IsWindowVisible(bar->Handle()));
  EXPECT_GT(barRect.bottom - barRect.top, 0);
  EXPECT_EQ(barRect.left, 0);
  // The bottom edge of a rectangle is exclusive, so the bar reaches one pixel row past the client
  // area, and one row stays free between desktop and bar. With an inner height of 400 and a bar 20
  // high, the bar runs from 381 to 401 and the desktop ends at 380.
  EXPECT_EQ(barRect.bottom, inner.bottom + 1);
  EXPECT_EQ(desk.top, 0);
  EXPECT_EQ(desk.bottom, barRect.top - 1);
  EXPECT_EQ(desk.right, inner.right);
}

// Report pages left on disk by a copy that was killed go when the program
// starts; a page a running copy holds open stays, and so does another
// program's file of the same name pattern.
TEST_F(TavrinAppTest, StartRemovesThePageFilesOfAKilledCopy) {
  // A temporary directory of the test's own, so that page files of window
  // tests running beside it are neither counted nor touched.
  char shared[MAX_PATH + 1] = "";
  ASSERT_NE(0u, GetTempPathA(sizeof shared, shared));
  char saved[MAX_PATH + 1] = "";
  // The length is zero when TMP is unset, and the last line of the test then passes null to remove
  // the variable again.
  const DWORD savedLength = GetEnvironmentVariableA("TMP", saved, sizeof saved);
  const std::string own = std::string(shared) + "pagestart" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(own.c_str(), nullptr);
  // GetTempPathA looks at TMP first, so the application started below searches this directory too.
  ASSERT_TRUE(SetEnvironmentVariableA("TMP", own.c_str()));
  char directory[MAX_PATH + 1] = "";
  ASSERT_NE(0u, GetTempPathA(sizeof directory, directory));
  ASSERT_EQ(own + "\\", directory);
  char left[MAX_PATH] = "";
  char held[MAX_PATH] = "";
  // With a unique number of 0, GetTempFileNameA also creates the file, so both of these exist on
  // disk with zero length.
  ASSERT_NE(0u, GetTempFileNameA(directory, "MF", 0, left));
  ASSERT_NE(0u, GetTempFileNameA(directory, "MF", 0, held));
  // The share mode leaves out FILE_SHARE_DELETE, so deleting this file fails for as long as the
  // handle is open. It stands for a page that a running copy still uses.
  HANDLE holder = CreateFileA(held, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, holder);
  // Another program's file of the same name pattern is no page.
  char foreign[MAX_PATH] = "";
  ASSERT_NE(0u, GetTempFileNameA(directory, "MF", 0, foreign));
  // The handle is closed before the start, so no open handle protects this file. It differs from
  // the left-over page by its ten bytes of content.
  HANDLE writer =
      CreateFileA(foreign, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, writer);
  DWORD written = 0;
  WriteFile(writer, "not a page", 10, &written, nullptr);
  CloseHandle(writer);
  WriteIni("[Tavrin]\r\n");
  Start("");
  ASSERT_NE(Frame(), nullptr);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(left)) << left;
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(held)) << held;
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(foreign)) << foreign;
  DeleteFileA(foreign);
  // The handle must go before the file can be deleted, and the directory can be removed only once
  // it is empty.
  CloseHandle(holder);
  DeleteFileA(held);
  DeleteFileA(left);
  RemoveDirectoryA(own.c_str());
  SetEnvironmentVariableA("TMP", savedLength ? saved : nullptr);
}

TEST_F(TavrinAppTest, FirstStartRegistersTheRecordListClass) {
  WriteIni("[Tavrin]\r\n");
  Start();
  WNDCLASSA wc;
  EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(nullptr), "ScrollWindow", &wc));
}

TEST_F(TavrinAppTest, ResourcesHoldTheBuiltInDataAndTheMenus) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(300), reinterpret_cast<LPCSTR>(RT_RCDATA)), nullptr);
  EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(301), reinterpret_cast<LPCSTR>(RT_RCDATA)), nullptr);
  // A loaded menu that belongs to no window has to be destroyed by its loader.
  for (int menu : {10, 11, 12}) {
    HMENU loaded = LoadMenuA(module, MAKEINTRESOURCEA(menu));
    EXPECT_NE(loaded, nullptr) << menu;
    DestroyMenu(loaded);
  }
  EXPECT_NE(LoadAcceleratorsA(module, "MainAccel"), nullptr);
}

TEST_F(TavrinAppTest, RecordManagerStartsWithTheBtrieveOptions) {
  // Each case pairs the lines put under [Btrieve] with the option string expected. No entries give
  // the built-in string; default=1 gives an empty one despite the other entries; transfile alone
  // is appended as /t:; an options entry replaces the built-in string, and here its own /t: stands
  // while transfile is not added.
  struct Case {
    const char* btrieve;
    const char* expected;
  } cases[] = {
      {"", "/m:48 /p:4096 /f:125 /l:20 /n:12"},
      {"default=1\r\noptions=/m:64\r\ntransfile=C:\\T.TRN\r\n", ""},
      {"transfile=C:\\T.TRN\r\n", "/m:48 /p:4096 /f:125 /l:20 /n:12 /t:C:\\T.TRN"},
      {"options=/m:64 /t:D:\\X.TRN\r\ntransfile=C:\\T.TRN\r\n", "/m:64 /t:D:\\X.TRN"},
  };
  for (const Case& c : cases) {
    WriteIni(std::string("[Tavrin]\r\n[Btrieve]\r\n") + c.btrieve);
    Start();
    EXPECT_STREQ(BtrInitOptions(), c.expected) << c.btrieve;
    // The frame and the application object both go before the next round, so each case starts
    // afresh from its newly written file.
    CloseFrame();
    app_.reset();
  }
}

TEST_F(TavrinAppTest, ShareCheckBypassSkipsTheTest) {
  WriteIni("[Tavrin]\r\n[System]\r\nShareCheckBypass=1\r\n");
  Start();
  EXPECT_NE(Frame(), nullptr);
  EXPECT_TRUE(boxes_.empty());
}

// Counts its steps, so a test can tell how often the idle action reached it.
class CountingLink : public ProcessLink {
 public:
  using ProcessLink::ProcessLink;
  bool Tick() override {
    ++ticks;
    return true;
  }
  int ticks = 0;
};

TEST_F(TavrinAppTest, IdleStepsEveryAttachedProcess) {
  WriteIni("[Tavrin]\r\n");
  Start();
  // With nothing attached the idle action reports false; with two links attached it reports true
  // and steps each once.
  EXPECT_FALSE(app_->IdleAction());
  CountingLink a(app_->Processes()), b(app_->Processes());
  a.Attach(nullptr);
  b.Attach(nullptr);
  EXPECT_TRUE(app_->IdleAction());
  EXPECT_EQ(a.ticks, 1);
  EXPECT_EQ(b.ticks, 1);
  a.Detach();
  b.Detach();
  EXPECT_FALSE(app_->IdleAction());
}

TEST_F(TavrinAppTest, CloseIsRefusedWhileAProcessIsAttached) {
  WriteIni("[Tavrin]\r\n");
  Start();
  Pump();
  HWND frame = Frame()->Handle();
  CountingLink link(app_->Processes());
  link.Attach(nullptr);
  // SendMessageA returns after the frame has handled the close, so the refusal box is already
  // recorded when it is checked.
  SendMessageA(frame, WM_CLOSE, 0, 0);
  Pump();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Tavrin can't close because there is one or more background process running.");
  EXPECT_EQ(boxes_[0].caption, "Tavrin");
  EXPECT_TRUE(IsWindow(frame));
  EXPECT_FALSE(QuitPosted());

  // The same close message now succeeds, which shows that the attached link alone held the frame
  // open.
  link.Detach();
  SendMessageA(frame, WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_TRUE(QuitPosted());
}

}  // namespace
