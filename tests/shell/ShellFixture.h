// The fixture of the program's window tests: the application object started
// in this process, with its initialisation file beside the test program, a
// help caller that records instead of opening help, and message boxes that
// are recorded and answered instead of shown.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/help/HelpCaller.h"
#include "shell/TavrinApp.h"

class FMgrMain;

class RecordingHelp : public HelpCaller {
 public:
  struct HelpCall {
    unsigned command;
    std::uintptr_t data;
  };
  bool Call(WindowRef window, const char* helpFile, unsigned command, std::uintptr_t data) override;

  std::vector<HelpCall> calls;
  std::string helpFile;
  // Runs after each call is recorded.
  std::function<void()> onCall;
};

struct ShownBox {
  std::string text;
  std::string caption;  // "(none)" for a box without caption
  UINT type;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The path the program takes for its initialisation file: this program's
  // path with the extension "INI".
  static std::string IniPath();
  void WriteIni(const std::string& text);
  std::string ReadIni() const;
  static std::string ReadProfile(const char* section, const char* key);

  // Builds the application object and runs its start (InitApplication,
  // InitInstance), as the class library's Run does before its loop.
  void Start(const char* cmdLine = "");
  // Dispatches waiting messages through the application's loop slots; a
  // quit message is kept, not acted on.
  void Pump();
  // Closes the frame as the system menu's Close does, then pumps.
  void CloseFrame();
  bool QuitPosted() const { return quitPosted_; }
  FMgrMain* Frame() const;

  std::unique_ptr<TavrinApp> app_;
  RecordingHelp help_;
  std::vector<ShownBox> boxes_;
  // The answer of the recorded boxes.
  int boxAnswer_ = IDOK;

 private:
  bool quitPosted_ = false;
};
