// Two real running copies of the program on one database: a change notice
// broadcast by one arrives intact in a copy on the same database, and a
// copy on another database ignores it. The test program starts copies of
// itself ("copy <dictionary> <result file> <ready event> <done event>");
// each runs the program's application object and frame, opens its
// database, hosts a desktop object that notes the first notice it is
// given, and writes what it made of it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "services/DesktopObjectWindow.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "services/ShellMessages.h"
#include "shell/TavrinApp.h"
#include "services/TvMDIChild.h"
#include "db/DbChangeNotifier.h"
#include "platform/owl/MessageBoxSeam.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

// Notes the first change notice it is given.
class NoticeRecorder : public DesktopObjectWindow {
 public:
  explicit NoticeRecorder(owl::Window* host) : DesktopObjectWindow(host, "recorder", kKindForm) {}

  void DefWndProc(owl::Message& msg) override {
    if (msg.message != DbChangeMessage()) {
      DesktopObjectWindow::DefWndProc(msg);
      return;
    }
    msg.result = 0;
    if (!result.empty()) return;
    ChangeNotice notice;
    if (!App()->ChangeNotifier()->Receive(msg.lParam, notice)) {
      result = "unreadable";
    } else if (!notice.IsFor(OpenDatabaseId())) {
      result = "ignored " + notice.databaseId;
    } else {
      std::ostringstream text;
      text << "got " << notice.databaseId << " " << notice.scope << " " << notice.kind << " "
           << notice.tableId << " " << notice.position << " "
           << (notice.senderProcess == GetCurrentProcessId() ? "this process" : "another process");
      result = text.str();
    }
  }

  std::string result;
};

NoticeRecorder* HostRecorder(FMgrMain* frame) {
  auto* host = new TvMDIChild(frame, nullptr, 0, true);
  auto* recorder = new NoticeRecorder(host);
  host->SetClient(recorder);
  return App()->MakeWindow(host) ? recorder : nullptr;
}

void PumpFor(DWORD milliseconds, const std::function<bool()>& done) {
  DWORD until = GetTickCount() + milliseconds;
  while (!done() && GetTickCount() < until) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!App()->ProcessAppMsg(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
}

void WriteText(const char* path, const std::string& text) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ReadText(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string text;
  char buffer[512];
  DWORD n = 0;
  while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) text.append(buffer, n);
  CloseHandle(file);
  return text;
}

// An event that both sides make (the first one creates it) and keep while
// the other may still need it.
HANDLE SharedEvent(const std::string& name) { return CreateEventA(nullptr, TRUE, FALSE, name.c_str()); }

int RunCopy(const char* dictionary, const char* resultFile, const char* readyName, const char* doneName) {
  HANDLE ready = SharedEvent(readyName);
  HANDLE done = SharedEvent(doneName);
  owl::SetMessageBoxAnswerer([](HWND, const char*, const char*, UINT) { return IDYES; });
  std::string result = "no database";
  {
    TavrinApp app(TavrinApp::kAppName, GetModuleHandleA(nullptr), nullptr, dictionary, SW_SHOWNORMAL);
    app.InitApplication();
    app.InitInstance();
    PumpFor(30000, [] { return openDatabase != nullptr; });
    auto* frame = static_cast<FMgrMain*>(app.MainWindow());
    NoticeRecorder* recorder = openDatabase && frame ? HostRecorder(frame) : nullptr;
    if (recorder) {
      SetEvent(ready);
      // Long enough for a loaded machine to start the other copies.
      PumpFor(90000, [recorder] { return !recorder->result.empty(); });
      result = recorder->result.empty() ? "nothing" : recorder->result;
    }
    if (frame && frame->Handle()) SendMessageA(frame->Handle(), WM_CLOSE, 0, 0);
    PumpFor(2000, [frame] { return !frame->Handle(); });
  }
  WriteText(resultFile, result);
  SetEvent(done);
  CloseHandle(ready);
  CloseHandle(done);
  return 0;
}

// A running copy as the test sees it.
class Copy {
 public:
  Copy(const std::string& dictionary, const std::string& resultFile, const std::string& name)
      : resultFile_(resultFile) {
    std::string readyName = "TavrinCopyReady." + name;
    std::string doneName = "TavrinCopyDone." + name;
    char module[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, module, sizeof module);
    std::string command = "\"" + std::string(module) + "\" copy \"" + dictionary + "\" \"" + resultFile +
                          "\" " + readyName + " " + doneName;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // Wine runs the program's launcher as a process of its own and gives no
    // handle of it; the copy tells through the events instead. Starting such
    // a process was seen to close a handle made before it, so the events are
    // made after the start.
    started_ = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process) != 0;
    if (process.hProcess) CloseHandle(process.hProcess);
    if (process.hThread) CloseHandle(process.hThread);
    ready_ = SharedEvent(readyName);
    done_ = SharedEvent(doneName);
  }
  ~Copy() {
    CloseHandle(ready_);
    CloseHandle(done_);
  }

  // Whether the copy has its database open and its recorder up, pumping
  // this process's messages meanwhile.
  bool WaitReady() {
    DWORD until = GetTickCount() + 90000;
    while (started_ && GetTickCount() < until) {
      if (MsgWaitForMultipleObjects(1, &ready_, FALSE, 100, QS_ALLINPUT) == WAIT_OBJECT_0) return true;
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    return false;
  }
  std::string Result() {
    if (WaitForSingleObject(done_, 150000) != WAIT_OBJECT_0) return "no answer";
    return ReadText(resultFile_);
  }

 private:
  std::string resultFile_;
  HANDLE ready_ = nullptr;
  HANDLE done_ = nullptr;
  bool started_ = false;
};

TEST_F(DatabaseTest, ANoticeOfOneCopyArrivesInACopyOfTheSameDatabaseOnly) {
  std::string shared = MakeDatabase("SHARED", "Shared", 1);
  std::string other = MakeDatabase("OTHER", "Other", 1);
  StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", shared.c_str());
  ASSERT_NE(nullptr, openDatabase);
  NoticeRecorder* local = HostRecorder(Frame());
  ASSERT_NE(nullptr, local);

  Copy same(shared, WindowsPathOf("same.txt"), "same");
  Copy elsewhere(other, WindowsPathOf("other.txt"), "other");
  ASSERT_TRUE(same.WaitReady());
  ASSERT_TRUE(elsewhere.WaitReady());

  owl::Window* sender = owl::Window::FromHandle(GetParent(local->Handle()));
  ASSERT_NE(0, app_->ChangeNotifier()->Broadcast(sender, kNoticeRecord, kNoticeInsert, "T1", 99, nullptr));
  EXPECT_EQ("got SHARED 2 0 T1 99 another process", same.Result());
  EXPECT_EQ("ignored SHARED", elsewhere.Result());
  Pump();
  EXPECT_EQ("", local->result) << "the sender's own window is passed over";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "copy") return RunCopy(argv[2], argv[3], argv[4], argv[5]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
