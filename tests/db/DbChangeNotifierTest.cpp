// The change notifier in this process and between two running copies: the
// test program starts copies of itself (RunningCopy, "copy <name> <result
// file> <database id>"), each with a top-level window that receives
// "DBChangeNotification" as the program's frame does and writes what it
// made of the first notice.
#include "db/notices/DbChangeNotifier.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "services/settings/IniFile.h"
#include "services/settings/SettingsStore.h"
#include "tests/db/RunningCopy.h"

namespace {

// Settings storage that stays in memory, so the tests touch no file. Section and key are joined by
// a line feed, which keeps section "ab" with key "c" apart from section "a" with key "bc". A key
// that was not written reads as an empty string, and writing a null value erases the key.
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

// --- the receiving copy -----------------------------------------------------

struct CopyState {
  DbChangeNotifier* notifier = nullptr;
  CopySide* side = nullptr;
  std::string databaseId;
  std::string result;
};
// CopyWndProc gets no pointer of its own, so RunCopy hands it its state here. The state is a local
// of RunCopy: it is set before the window is created and let go after DestroyWindow, which still
// calls CopyWndProc.
CopyState* copyState = nullptr;

// Turns the first notice into one line of text in copyState->result, which RunCopy writes out at
// the end. Once the result is no longer empty, later notices go on to DefWindowProcA, so they
// neither overwrite it nor count.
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
    // An unreadable or foreign notice counts too, so the test's wait in WaitCounted can end
    // whatever the copy made of it.
    copyState->side->Count();
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

int RunCopy(const char* name, const char* resultFile, const char* databaseId) {
  CopySide side(name);
  DbChangeNotifier notifier(nullptr);
  notifier.SetDatabaseId(databaseId);
  CopyState state;
  state.notifier = &notifier;
  state.databaseId = databaseId;
  state.side = &side;
  copyState = &state;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = CopyWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "NoticeCopy";
  RegisterClassA(&wc);
  HWND window = CreateWindowA("NoticeCopy", databaseId, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              wc.hInstance, nullptr);
  if (!window) return 2;
  // The window has to exist first: a broadcast sent before that would not reach this copy, and the
  // test broadcasts as soon as both copies are ready.
  side.SignalReady();
  // Until the test asks for the result, and what was posted before that.
  HANDLE stop = side.StopEvent();
  DWORD until = GetTickCount() + 240000;
  for (;;) {
    // The stop state is read before the queue is emptied, so a notice posted before the stop is
    // still dispatched in this last round. The signed difference holds when the tick count wraps:
    // begun at 4294967290, until is 239994, and 5 ms later the difference is 239995.
    bool finished =
        WaitForSingleObject(stop, 0) == WAIT_OBJECT_0 || static_cast<int>(until - GetTickCount()) <= 0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (finished) break;
    MsgWaitForMultipleObjects(1, &stop, FALSE, 100, QS_ALLINPUT);
  }
  DestroyWindow(window);
  copyState = nullptr;
  side.Finish(resultFile, state.result.empty() ? "nothing" : state.result);
  return 0;
}

// --- the tests ----------------------------------------------------------------

// Dispatches what waits in this thread's queue: the notices that reach the
// window.
std::vector<LPARAM> NoticesOf(HWND window) {
  std::vector<LPARAM> got;
  MSG msg;
  // Peeking does not wait, so a notice must be in the queue by the time Broadcast returns. The
  // messages of all the thread's windows are taken out, but just the notices to the given window
  // are returned, so one for another window cannot spoil a count.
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
  // The nine letters of CUSTOMERS come back as CUSTOMER below: a table id travels with eight
  // characters. The address of sender serves as its identity; the int's value does not matter.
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
  // The same notifier sends again after the change, so the setting has to be read at Broadcast and
  // not once in the constructor.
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
  // Zero, minus one, the number after the last one given out, and values above 32 bits. The last
  // has the same low 32 bits as a held notice, so Receive must look at the whole value.
  for (LPARAM bad : {static_cast<LPARAM>(0), static_cast<LPARAM>(-1), got[0] + 1,
                     static_cast<LPARAM>(0x100000000LL), static_cast<LPARAM>(got[0] + 0x100000000LL)})
    EXPECT_FALSE(notifier.Receive(bad, notice)) << bad;
  EXPECT_EQ("UNTOUCHED", notice.tableId);
}

// A copy more than 256 notices behind used to refuse the rest as stale, so
// its windows kept showing old records: what it missed now reads as a
// notice of every table of its database.
TEST_F(NotifierTest, ACopyThatFellBehindReadsANoticeOfEveryTable) {
  DbChangeNotifier notifier(nullptr);
  notifier.SetDatabaseId("ORDERS");
  ASSERT_NE(0, notifier.Broadcast(nullptr, kNoticeRecord, kNoticeInsert, "ITEMS", 5, nullptr));
  // With the ITEMS notice this makes 257, one more than is held: got[0] is lost, while got[1], the
  // OTHER notice at position 1, is the oldest still there.
  for (uint32_t i = 0; i < 256; ++i)
    notifier.Broadcast(nullptr, kNoticeRecord, kNoticeInsert, "OTHER", i + 1, nullptr);
  std::vector<LPARAM> got = NoticesOf(window_);
  ASSERT_EQ(257u, got.size());
  ChangeNotice notice;
  ASSERT_TRUE(notifier.Receive(got[0], notice));
  EXPECT_EQ(kNoticeEveryTable, notice.scope);
  EXPECT_TRUE(notice.IsFor("ORDERS"));
  EXPECT_EQ("", notice.tableId);
  EXPECT_EQ(0u, notice.senderProcess);
  ASSERT_TRUE(notifier.Receive(got[1], notice));
  EXPECT_EQ(kNoticeRecord, notice.scope) << "the notices still held read as they were sent";
  EXPECT_EQ("OTHER", notice.tableId);
  EXPECT_EQ(1u, notice.position);
  // A number never handed out is no missed notice.
  EXPECT_FALSE(notifier.Receive(got.back() + 1, notice));
  EXPECT_FALSE(notifier.Receive(got.back() + 300, notice));
}

TEST_F(NotifierTest, ANoticeOfOneCopyArrivesIntactInACopyOfTheSameDatabaseOnly) {
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  // The first copy is given its id in lower case and still has to take a notice of ORDERS.
  RunningCopy same("orders", std::string(temp) + "notice-same.txt", "orders");
  RunningCopy other("payroll", std::string(temp) + "notice-other.txt", "PAYROLL");
  ASSERT_TRUE(same.WaitReady(60000));
  ASSERT_TRUE(other.WaitReady(60000));
  DbChangeNotifier notifier(nullptr);
  notifier.SetDatabaseId("ORDERS");
  int sender = 0;
  ASSERT_NE(0, notifier.Broadcast(&sender, kNoticeRecord, kNoticeDelete, "LINES", 4242, nullptr));
  EXPECT_TRUE(same.WaitCounted(1, 60000));
  EXPECT_TRUE(other.WaitCounted(1, 60000));
  EXPECT_EQ("got ORDERS 2 2 LINES 4242 [] other sender", same.Result(60000));
  EXPECT_EQ("ignored ORDERS", other.Result(60000));
  NoticesOf(window_);
}

}  // namespace

// A started copy has five arguments, counting the program name, and leaves before GoogleTest is
// set up, so it runs no tests and starts no further copies.
int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "copy") return RunCopy(argv[2], argv[3], argv[4]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
