// Entry of the print window tests, run under Xvfb: an application object
// with a plain main window and services whose boxes record their texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "platform/owl/Application.h"
#include "platform/owl/Window.h"
#include "services/AppServices.h"
#include "services/MessageBoxes.h"
#include "services/MsgMgr.h"
#include "services/StringTable.h"
#include "tests/reports/PrintWinSupport.h"

namespace {

class RecordingBoxes : public MessageBoxes {
 public:
  int Show(WindowRef, const char* text, const char*, unsigned) override {
    shown.push_back(text);
    return answer;
  }
  void Beep(unsigned) override {}
  std::vector<std::string> shown;
  int answer = kAnswerOk;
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

void SetBoxAnswer(int answer) { services->Boxes().answer = answer; }

void SendNotify(HWND dialog, int id, int code) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  owl::Application app("Tavrin", GetModuleHandleA(nullptr), nullptr, "", SW_SHOW);
  auto window = std::make_unique<owl::Window>(nullptr, "Print tests");
  mainWindow = window.get();
  app.SetMainWindow(std::move(window));
  if (!mainWindow->Create()) return 2;
  TestServices testServices;
  services = &testServices;
  SetServices(&testServices);
  const int result = RUN_ALL_TESTS();
  SetServices(nullptr);
  return result;
}
