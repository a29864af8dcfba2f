#include "tests/services/DialogTestMain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "platform/owl/Application.h"
#include "platform/owl/MdiFrame.h"
#include "platform/owl/Window.h"
#include "services/AppServices.h"
#include "services/files/HostPath.h"
#include "services/messages/MessageBoxes.h"
#include "services/messages/MsgMgr.h"
#include "services/messages/StringTable.h"

namespace {

class RecordingBoxes : public MessageBoxes {
 public:
  int Show(WindowRef, const char* text, const char*, unsigned) override {
    shown.push_back(text);
    // With 6 and 7 queued and a standing answer of 1, three boxes return 6, 7 and 1.
    if (answers.empty()) return answer;
    const int next = answers.front();
    answers.pop_front();
    return next;
  }
  void Beep(unsigned) override {}
  std::vector<std::string> shown;
  std::deque<int> answers;
  int answer = kAnswerOk;
};

class NumberStrings : public StringTable {
 public:
  bool Load(int id, std::string& text) const override {
    const auto given = texts.find(id);
    // An id that was given no text still loads with success: 42 reads as "MSG42".
    text = given != texts.end() ? given->second : "MSG" + std::to_string(id);
    return true;
  }
  std::map<int, std::string> texts;
};

class TestServices : public AppServices {
 public:
  TestServices() : messages_(strings_, boxes_, "Tavrin") {}
  MsgMgr* Messages() const override { return const_cast<MsgMgr*>(&messages_); }
  HelpManager* Help() const override { return nullptr; }
  SettingsStore* Settings() const override { return settings; }
  DDStatusBar* StatusBar() const override { return nullptr; }
  RecordingBoxes& Boxes() { return boxes_; }
  NumberStrings& Strings() { return strings_; }
  SettingsStore* settings = nullptr;

 private:
  // messages_ is built from these two, and members are constructed in declaration order, so they
  // must stay above it.
  NumberStrings strings_;
  RecordingBoxes boxes_;
  MsgMgr messages_;
};

TestServices* services = nullptr;
owl::Window* mainWindow = nullptr;

}  // namespace

owl::Window& MainWindow() { return *mainWindow; }

std::vector<std::string> TakeShownMessages() {
  std::vector<std::string> shown;
  // The swap hands over the texts and empties the record in one step.
  shown.swap(services->Boxes().shown);
  return shown;
}

void QueueAnswers(const std::vector<int>& answers) {
  // Replaces answers left over from an earlier call instead of adding to them.
  services->Boxes().answers.assign(answers.begin(), answers.end());
}

void SetBoxAnswer(int answer) { services->Boxes().answer = answer; }

void SetTestSettings(SettingsStore* settings) { services->settings = settings; }

void SetMessageText(int id, const std::string& format) { services->Strings().texts[id] = format; }

void PumpMessages() {
  MSG msg;
  // Returns as soon as the queue is empty, where GetMessage would wait for the next message.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void ClickButton(HWND dialog, int id) { SendNotify(dialog, id, BN_CLICKED); }

void SendNotify(HWND dialog, int id, int code) {
  // Sent rather than posted, so the dialog has handled the notification when this returns. As with
  // a real control, lParam carries the control's handle.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int RunInDialogFrame(const char* title, const std::function<int()>& body) {
  owl::Application app("Tavrin", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW);
  // A desktop frame, so that process windows can open on it too.
  auto window = std::make_unique<owl::MdiFrame>(title, 0);
  mainWindow = window.get();
  app.SetMainWindow(std::move(window));
  if (!mainWindow->Create()) {
    // Said aloud: without it a test program that never started looked
    // like one that failed with no output.
    std::fprintf(stderr, "the test's frame window could not be created (error %lu)\n",
                 static_cast<unsigned long>(GetLastError()));
    return 2;
  }
  TestServices testServices;
  services = &testServices;
  SetServices(&testServices);
  UseWinePathMapping();
  PumpMessages();
  const int result = body();
  // testServices ends with this function, so the program's pointer to it is taken back first.
  SetServices(nullptr);
  return result;
}

int RunDialogTests(int argc, char** argv, const char* title) {
  testing::InitGoogleTest(&argc, argv);
  return RunInDialogFrame(title, [] { return RUN_ALL_TESTS(); });
}
