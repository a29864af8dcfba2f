// Real running copies of the program, two on one database and one on
// another: the change notices one copy broadcasts reach the other copies
// intact and in order; the copy on the same database takes each one, the
// copy on the other database ignores each one, and the sender's own window
// is passed over. The test program starts copies of itself (RunningCopy,
// "copy <name> <result file> <dictionary>"); each runs the program's
// application object and frame, opens its database, hosts a desktop object
// that writes a line for every notice it is given and counts it to the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "services/windows/DesktopObjectWindow.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "services/messages/ShellMessages.h"
#include "shell/TavrinApp.h"
#include "services/windows/TvMDIChild.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/notices/NoticeRing.h"
#include "platform/owl/MessageBoxSeam.h"
#include "tests/db/RunningCopy.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/DatabaseFixture.h"

namespace {

// What a window made of a notice: taken (for its database) or ignored.
std::string Line(const ChangeNotice& notice, bool taken, bool fromAnotherProcess) {
  std::ostringstream text;
  text << (taken ? "got " : "ignored ") << notice.databaseId << " " << notice.scope << " " << notice.kind
       << " " << notice.tableId << " " << notice.position << " "
       << (fromAnotherProcess ? "another process" : "this process");
  return text.str();
}

// Writes a line for every change notice it is given, and counts it to the
// test when it runs in a copy.
class NoticeRecorder : public DesktopObjectWindow {
 public:
  NoticeRecorder(owl::Window* host, CopySide* side)
      : DesktopObjectWindow(host, "recorder", kKindForm), side_(side) {}

  void DefWndProc(owl::Message& msg) override {
    if (msg.message != DbChangeMessage()) {
      DesktopObjectWindow::DefWndProc(msg);
      return;
    }
    msg.result = 0;
    ChangeNotice notice;
    if (!App()->ChangeNotifier()->Receive(msg.lParam, notice))
      lines += "unreadable\n";
    else
      lines +=
          Line(notice, notice.IsFor(OpenDatabaseId()), notice.senderProcess != GetCurrentProcessId()) + "\n";
    if (side_) side_->Count();
  }

  std::string lines;

 private:
  CopySide* side_;
};

NoticeRecorder* HostRecorder(FMgrMain* frame, CopySide* side) {
  auto* host = new TvMDIChild(frame, nullptr, 0, true);
  auto* recorder = new NoticeRecorder(host, side);
  host->SetClient(recorder);
  return App()->MakeWindow(host) ? recorder : nullptr;
}

int RunCopy(const char* name, const char* resultFile, const char* dictionary) {
  CopySide side(name);
  owl::SetMessageBoxAnswerer([](HWND, const char*, const char*, UINT) { return IDYES; });
  std::string result = "no database\n";
  {
    TavrinApp app(TavrinApp::kAppName, GetModuleHandleA(nullptr), nullptr, dictionary, SW_SHOWNORMAL);
    app.InitApplication();
    app.InitInstance();
    auto* frame = static_cast<FMgrMain*>(app.MainWindow());
    // Without a frame there is nothing to wait for: the test hears at once.
    if (!frame || !frame->Handle()) {
      side.Finish(resultFile, "the copy has no main window\n");
      return 0;
    }
    PumpFor(30000, [] { return openDatabase != nullptr; });
    NoticeRecorder* recorder = openDatabase ? HostRecorder(frame, &side) : nullptr;
    if (recorder) {
      side.SignalReady();
      // Until the test has what it sent counted; never past the test's own end.
      HANDLE stop = side.StopEvent();
      PumpFor(240000, [stop] { return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; });
      result = recorder->lines;
    }
    if (frame->Handle()) SendMessageA(frame->Handle(), WM_CLOSE, 0, 0);
    PumpFor(2000, [frame] { return !frame->Handle(); });
  }
  side.Finish(resultFile, result);
  return 0;
}

// The first line where two texts of lines part, or "" when they are equal.
std::string FirstDifference(const std::string& expected, const std::string& got) {
  std::istringstream wanted(expected);
  std::istringstream seen(got);
  std::string want;
  std::string line;
  for (int number = 1;; ++number) {
    bool more = static_cast<bool>(std::getline(wanted, want));
    bool moreSeen = static_cast<bool>(std::getline(seen, line));
    if (!more && !moreSeen) return "";
    if (more != moreSeen || want != line) {
      std::ostringstream text;
      text << "line " << number << ": expected \"" << (more ? want : "(end)") << "\", got \""
           << (moreSeen ? line : "(end)") << "\"";
      return text.str();
    }
  }
}

// How many notices the stress test sends: TAVRIN_STRESS_NOTICES, or 1000.
int StressCount() {
  const char* text = std::getenv("TAVRIN_STRESS_NOTICES");
  int count = text ? std::atoi(text) : 0;
  return count > 0 ? count : 1000;
}

// The notice number `i` (from 1) of the stress test: every field changes
// from one notice to the next, so a torn, stale or misplaced one shows.
ChangeNotice NoticeNumber(int i) {
  ChangeNotice notice;
  notice.databaseId = "SHARED";
  notice.scope = i % 2 ? kNoticeRecord : kNoticeTable;
  notice.kind = i % 3;
  notice.tableId = "T" + std::to_string(i);
  notice.position = static_cast<uint32_t>(i) * 2654435761u;
  return notice;
}

// This process runs the copy that sends, on SHARED, with a recorder whose
// host is the sender; two more copies run beside it, one on SHARED and one
// on OTHER.
class RunningCopiesTest : public DatabaseTest {
 protected:
  void StartCopies() {
    std::string shared = MakeDatabase("SHARED", "Shared", 1);
    std::string other = MakeDatabase("OTHER", "Other", 1);
    StartWith("[Confirmation]\r\nCloseDatabase=0\r\n", shared.c_str());
    ASSERT_NE(nullptr, openDatabase);
    local_ = HostRecorder(Frame(), nullptr);
    ASSERT_NE(nullptr, local_);
    sender_ = owl::Window::FromHandle(GetParent(local_->Handle()));
    same_ = std::make_unique<RunningCopy>("same", WindowsPathOf("same.txt"), "\"" + shared + "\"");
    elsewhere_ = std::make_unique<RunningCopy>("other", WindowsPathOf("other.txt"), "\"" + other + "\"");
    // Long enough for a loaded machine to start the copies.
    ASSERT_TRUE(same_->WaitReady(90000)) << same_->Result(1000);
    ASSERT_TRUE(elsewhere_->WaitReady(90000)) << elsewhere_->Result(1000);
  }

  int Send(const ChangeNotice& notice) {
    return app_->ChangeNotifier()->Broadcast(sender_, notice.scope, notice.kind, notice.tableId.c_str(),
                                             notice.position, nullptr);
  }

  // Whether both copies have counted `count` more notices.
  bool BothCounted(int count) {
    return same_->WaitCounted(count, 60000) && elsewhere_->WaitCounted(count, 60000);
  }

  NoticeRecorder* local_ = nullptr;
  owl::Window* sender_ = nullptr;
  std::unique_ptr<RunningCopy> same_;
  std::unique_ptr<RunningCopy> elsewhere_;
};

// Regression: a copy that could not start as the test needs (no main
// window, no database) kept the test waiting for its readiness for the
// whole start time, and then the test said only "no answer".
TEST_F(RunningCopiesTest, ACopyThatCannotStartIsHeardAtOnceWithItsReason) {
  // No last database to fall back on.
  WriteIni("[Tavrin]\r\nWelcome=0\r\nOpenLastDB=0\r\n");
  const DWORD start = GetTickCount();
  RunningCopy broken("broken", WindowsPathOf("broken.txt"), "\"" + WindowsPathOf("MISSING.DDF") + "\"");
  EXPECT_FALSE(broken.WaitReady(90000));
  EXPECT_LT(GetTickCount() - start, 60000u) << "the copy's end was not heard";
  EXPECT_EQ("no database\n", broken.Result(1000));
}

TEST_F(RunningCopiesTest, ANoticeOfOneCopyIsTakenByACopyOfTheSameDatabaseOnly) {
  StartCopies();
  ChangeNotice notice;
  notice.databaseId = "SHARED";
  notice.scope = kNoticeRecord;
  notice.kind = kNoticeInsert;
  notice.tableId = "T1";
  notice.position = 99;
  ASSERT_NE(0, Send(notice));
  EXPECT_TRUE(BothCounted(1));
  EXPECT_EQ("got SHARED 2 0 T1 99 another process\n", same_->Result(60000));
  EXPECT_EQ("ignored SHARED 2 0 T1 99 another process\n", elsewhere_->Result(60000));
  Pump();
  EXPECT_EQ("", local_->lines) << "the sender's own window is passed over";
}

// The ring keeps the last kSlotCount notices, and a copy further behind
// refuses a notice whose slot was refilled; so a burst is at most one ring
// long, and the next one starts when both copies have counted the last.
TEST_F(RunningCopiesTest, EveryNoticeOfManyBurstsArrivesIntactAndInOrder) {
  StartCopies();
  const int count = StressCount();
  const int bursts[] = {1, 40, static_cast<int>(NoticeRing::kSlotCount), 7, 200};
  std::string taken;
  std::string ignored;
  int sent = 0;
  for (int b = 0; sent < count; ++b) {
    int size = std::min(bursts[b % 5], count - sent);
    for (int i = 0; i < size; ++i) {
      ChangeNotice notice = NoticeNumber(++sent);
      ASSERT_NE(0, Send(notice)) << "notice " << sent;
      taken += Line(notice, true, true) + "\n";
      ignored += Line(notice, false, true) + "\n";
    }
    // This copy's own frame reads each notice while its slot still holds it.
    Pump();
    if (!BothCounted(size)) {
      ADD_FAILURE() << "the copies had not counted the burst that ends with notice " << sent;
      break;
    }
  }
  EXPECT_EQ("", FirstDifference(taken, same_->Result(60000))) << "the copy on the same database";
  EXPECT_EQ("", FirstDifference(ignored, elsewhere_->Result(60000))) << "the copy on another database";
  Pump();
  EXPECT_EQ("", local_->lines) << "the sender's own window is passed over";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "copy") return RunCopy(argv[2], argv[3], argv[4]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
