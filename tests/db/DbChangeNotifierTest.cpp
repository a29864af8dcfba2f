// The change notifier in this process and between two running copies: the
// test program starts copies of itself ("copy <database id> <result file>
// <ready event> <done event>"),
// each with a top-level window that receives "DBChangeNotification" as the
// program's frame does and writes what it made of the first notice.
#include "db/DbChangeNotifier.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "services/IniFile.h"
#include "services/SettingsStore.h"

namespace {

class MemoryIni : public IniFile {
 public:
  std::string Read(const std::string& section, const std::string& key) const override {
    auto found = values_.find(section + "\n" + key);
    return found == values_.end() ? std::string() : found->second;
  }
  bool Write(const std::string& section, const std::string& key, const char* value) override {
    if (value)
      values_[section + "\n" + key] = value;
    else
      values_.erase(section + "\n" + key);
    return true;
  }
  bool RemoveSection(const std::string&) override { return true; }

 private:
  std::map<std::string, std::string> values_;
};

// The result files go through Windows: the run-time library takes Unix paths.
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

std::string ModulePath() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  return path;
}

// --- the receiving copy -----------------------------------------------------

struct CopyState {
  DbChangeNotifier* notifier = nullptr;
  std::string databaseId;
  std::string result;
};
CopyState* copyState = nullptr;

LRESULT CALLBACK CopyWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (copyState && message == DbChangeMessage() && copyState->result.empty()) {
    ChangeNotice notice;
    if (!copyState->notifier->Receive(lParam, notice)) {
      copyState->result = "unreadable";
    } else if (!notice.IsFor(copyState->databaseId.c_str())) {
      copyState->result = "ignored " + notice.databaseId;
    } else {
      std::ostringstream text;
      text << "got " << notice.databaseId << " " << notice.scope << " " << notice.kind << " "
           << notice.tableId << " " << notice.position << " [" << notice.secondId << "] "
           << (notice.senderProcess != GetCurrentProcessId() ? "other" : "same") << " "
           << (notice.sender != 0 ? "sender" : "none");
      copyState->result = text.str();
    }
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int RunCopy(const char* databaseId, const char* resultFile, const char* readyEvent, const char* doneEvent) {
  DbChangeNotifier notifier(nullptr);
  notifier.SetDatabaseId(databaseId);
  CopyState state;
  state.notifier = &notifier;
  state.databaseId = databaseId;
  copyState = &state;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = CopyWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "NoticeCopy";
  RegisterClassA(&wc);
  HWND window = CreateWindowA("NoticeCopy", databaseId, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              wc.hInstance, nullptr);
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, readyEvent);
  HANDLE done = CreateEventA(nullptr, TRUE, FALSE, doneEvent);
  if (!window || !ready || !done) return 2;
  SetEvent(ready);
  DWORD until = GetTickCount() + 30000;
  while (state.result.empty() && GetTickCount() < until) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
  }
  WriteText(resultFile, state.result.empty() ? "nothing" : state.result);
  DestroyWindow(window);
  copyState = nullptr;
  SetEvent(done);
  CloseHandle(ready);
  CloseHandle(done);
  return 0;
}

// --- the tests ----------------------------------------------------------------

// A copy runs as a process of its own; Wine starts the program's launcher
// as a Unix process and gives no process handle, so the copy tells through
// named events when it is ready and when it has written its result. Both
// sides make the events (the first one creates them), the test after the
// start: starting such a process was seen to close a handle made before it.
struct Copy {
  HANDLE done = nullptr;
  std::string resultFile;
};

bool StartCopy(const char* databaseId, const std::string& resultFile, Copy& copy) {
  std::string readyName = "TavrinNoticeReady." + std::string(databaseId);
  std::string doneName = "TavrinNoticeDone." + std::string(databaseId);
  copy.resultFile = resultFile;
  DeleteFileA(resultFile.c_str());
  std::string command =
      "\"" + ModulePath() + "\" copy " + databaseId + " " + resultFile + " " + readyName + " " + doneName;
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  bool started = CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &process) != 0;
  if (process.hProcess) CloseHandle(process.hProcess);
  if (process.hThread) CloseHandle(process.hThread);
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
  copy.done = CreateEventA(nullptr, TRUE, FALSE, doneName.c_str());
  bool isReady = started && WaitForSingleObject(ready, 60000) == WAIT_OBJECT_0;
  CloseHandle(ready);
  return isReady;
}

std::string FinishCopy(Copy& copy) {
  bool done = WaitForSingleObject(copy.done, 60000) == WAIT_OBJECT_0;
  CloseHandle(copy.done);
  std::string text = done ? ReadText(copy.resultFile) : "no answer";
  DeleteFileA(copy.resultFile.c_str());
  return text;
}

// Dispatches what waits in this thread's queue: the notices that reach the
// window.
std::vector<LPARAM> NoticesOf(HWND window) {
  std::vector<LPARAM> got;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == DbChangeMessage() && msg.hwnd == window) got.push_back(msg.lParam);
    DispatchMessageA(&msg);
  }
  return got;
}

class NotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "NoticeTestTop";
    RegisterClassA(&wc);
    // A top-level window of this process, so that broadcasts reach it.
    window_ = CreateWindowA("NoticeTestTop", "notices", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                            wc.hInstance, nullptr);
    NoticesOf(window_);
  }
  void TearDown() override { DestroyWindow(window_); }

  HWND window_ = nullptr;
};

TEST_F(NotifierTest, ANoticeReachesThisProcessIntactAndNamesItsSender) {
  DbChangeNotifier notifier(nullptr);
  ASSERT_TRUE(notifier.IsShared());
  notifier.SetDatabaseId("ABCDEFGH");
  int sender = 0;
  int other = 0;
  ASSERT_NE(0, notifier.Broadcast(&sender, kNoticeRecord, kNoticeUpdate, "CUSTOMERS", 77, nullptr));
  std::vector<LPARAM> got = NoticesOf(window_);
  ASSERT_EQ(1u, got.size());
  ChangeNotice notice;
  ASSERT_TRUE(notifier.Receive(got[0], notice));
  EXPECT_EQ("ABCDEFGH", notice.databaseId);
  EXPECT_TRUE(notice.IsFor("abcdefgh"));
  EXPECT_EQ(kNoticeRecord, notice.scope);
  EXPECT_EQ(kNoticeUpdate, notice.kind);
  EXPECT_EQ("CUSTOMER", notice.tableId);
  EXPECT_EQ(77u, notice.position);
  EXPECT_EQ("", notice.secondId);
  EXPECT_TRUE(notifier.IsSender(notice, &sender));
  EXPECT_FALSE(notifier.IsSender(notice, &other));
  EXPECT_FALSE(notifier.IsSender(notice, nullptr));

  notifier.SetDatabaseId(nullptr);
  ASSERT_NE(0, notifier.Broadcast(nullptr, kNoticeTable, kNoticeUpdate, nullptr, 0, nullptr));
  got = NoticesOf(window_);
  ASSERT_EQ(1u, got.size());
  ASSERT_TRUE(notifier.Receive(got[0], notice));
  EXPECT_EQ("", notice.databaseId);
  EXPECT_EQ("", notice.tableId);
  EXPECT_FALSE(notifier.IsSender(notice, &sender));
}

TEST_F(NotifierTest, WithTheSettingOffNothingIsSent) {
  MemoryIni ini;
  SettingsStore settings("Tavrin", ini);
  ASSERT_EQ(1, settings.SetInt(kSendDBChanges, 0));
  DbChangeNotifier notifier(&settings);
  notifier.SetDatabaseId("ORDERS");
  EXPECT_EQ(0, notifier.Broadcast(nullptr, kNoticeTable, kNoticeUpdate, "_FORMS", 0, nullptr));
  EXPECT_TRUE(NoticesOf(window_).empty());
  ASSERT_EQ(1, settings.SetInt(kSendDBChanges, 1));
  EXPECT_NE(0, notifier.Broadcast(nullptr, kNoticeTable, kNoticeUpdate, "_FORMS", 0, nullptr));
  EXPECT_EQ(1u, NoticesOf(window_).size());
}

TEST_F(NotifierTest, MessagesThatCarryNoHeldNoticeAreRefused) {
  DbChangeNotifier notifier(nullptr);
  notifier.SetDatabaseId("ORDERS");
  ASSERT_NE(0, notifier.Broadcast(nullptr, kNoticeTable, kNoticeInsert, "ITEMS", 0, nullptr));
  std::vector<LPARAM> got = NoticesOf(window_);
  ASSERT_EQ(1u, got.size());
  ChangeNotice notice;
  notice.tableId = "UNTOUCHED";
  for (LPARAM bad : {static_cast<LPARAM>(0), static_cast<LPARAM>(-1), got[0] + 1,
                     static_cast<LPARAM>(0x100000000LL), static_cast<LPARAM>(got[0] + 0x100000000LL)})
    EXPECT_FALSE(notifier.Receive(bad, notice)) << bad;
  EXPECT_EQ("UNTOUCHED", notice.tableId);
  // Once every slot has been refilled, the first notice is stale.
  for (uint32_t i = 0; i < 256; ++i)
    notifier.Broadcast(nullptr, kNoticeTable, kNoticeInsert, "OTHER", 0, nullptr);
  NoticesOf(window_);
  EXPECT_FALSE(notifier.Receive(got[0], notice));
}

TEST_F(NotifierTest, ANoticeOfOneCopyArrivesIntactInACopyOfTheSameDatabaseOnly) {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  Copy same;
  Copy other;
  ASSERT_TRUE(StartCopy("orders", std::string(temp) + "notice-same.txt", same));
  ASSERT_TRUE(StartCopy("PAYROLL", std::string(temp) + "notice-other.txt", other));
  DbChangeNotifier notifier(nullptr);
  notifier.SetDatabaseId("ORDERS");
  int sender = 0;
  ASSERT_NE(0, notifier.Broadcast(&sender, kNoticeRecord, kNoticeDelete, "LINES", 4242, nullptr));
  EXPECT_EQ("got ORDERS 2 2 LINES 4242 [] other sender", FinishCopy(same));
  EXPECT_EQ("ignored ORDERS", FinishCopy(other));
  NoticesOf(window_);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "copy") return RunCopy(argv[2], argv[3], argv[4], argv[5]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
