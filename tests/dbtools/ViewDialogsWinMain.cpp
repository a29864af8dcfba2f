// Entry of the view editor's window tests, run under Xvfb: an application
// object with a plain main window and the recording services, then the
// tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "base/MemoryStream.h"
#include "forms/WinDataView.h"
#include "db/ViewSpec.h"
#include "platform/owl/Application.h"
#include "platform/owl/Window.h"
#include "services/AppServices.h"
#include "services/MessageBoxes.h"
#include "services/MsgMgr.h"
#include "services/StringTable.h"
#include "tests/dbtools/ViewDialogsWinSupport.h"

namespace {

class RecordingBoxes : public MessageBoxes {
 public:
  int Show(WindowRef, const char* text, const char*, unsigned) override {
    shown.push_back(text);
    if (answers.empty()) return kAnswerOk;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void Beep(unsigned) override {}
  std::vector<std::string> shown;
  std::vector<int> answers;
};

class NumberStrings : public StringTable {
 public:
  bool Load(int id, std::string& text) const override {
    text = "MSG" + std::to_string(id);
    return true;
  }
};

class TestServices : public AppServices {
 public:
  TestServices() : messages_(strings_, boxes_, "Tavrin") {}
  MsgMgr* Messages() const override { return const_cast<MsgMgr*>(&messages_); }
  HelpManager* Help() const override { return nullptr; }
  SettingsStore* Settings() const override { return nullptr; }
  DDStatusBar* StatusBar() const override { return nullptr; }
  RecordingBoxes& Boxes() { return boxes_; }

 private:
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
  shown.swap(services->Boxes().shown);
  return shown;
}

void QueueAnswers(const std::vector<int>& answers) { services->Boxes().answers = answers; }

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::vector<uint8_t> StoredBytes(const DataView& view) {
  ViewSpec spec;
  view.WriteSpec(spec);
  std::vector<uint8_t> bytes(ViewSpec::kBlockSize);
  spec.WriteBlock(bytes.data());
  MemoryStream parts(65536);
  spec.WriteParts(parts);
  bytes.insert(bytes.end(), parts.Data(), parts.Data() + parts.Length());
  return bytes;
}

void ClickButton(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void SendSelChange(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  owl::Application app("Tavrin", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW);
  auto window = std::make_unique<owl::Window>(nullptr, "View editor");
  mainWindow = window.get();
  app.SetMainWindow(std::move(window));
  if (!mainWindow->Create()) return 2;
  TestServices testServices;
  services = &testServices;
  SetServices(&testServices);
  PumpMessages();
  int result = RUN_ALL_TESTS();
  SetServices(nullptr);
  return result;
}
