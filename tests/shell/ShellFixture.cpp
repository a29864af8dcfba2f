/*
 * Runs the application object inside the test process, recording help calls and message boxes
 * instead of showing them. SetUp comes before Start, so that start-up finds no old INI file and
 * its boxes are already answered. Pump stands in for the message loop, and TearDown closes the
 * frame before it drops the application and the seams.
 */
#include "tests/shell/ShellFixture.h"

#include "shell/FMgrMain.h"
#include "services/files/ModuleName.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/MessageBoxSeam.h"

bool RecordingHelp::Call(WindowRef, const char* file, unsigned command, std::uintptr_t data) {
  calls.push_back({command, data});
  helpFile = file ? file : "";
  if (onCall) onCall();
  return true;
}

std::string ShellTest::IniPath() {
  std::string module = ModuleFileName(nullptr);
  // Cuts after the last dot: "C:\t\shell.exe" gives "C:\t\shell.INI". Without a dot, npos + 1
  // wraps to 0 and only "INI" is left.
  return module.substr(0, module.rfind('.') + 1) + "INI";
}

void ShellTest::SetUp() {
  DeleteFileA(IniPath().c_str());
  owl::SetMessageBoxAnswerer([this](HWND, const char* text, const char* caption, UINT type) {
    boxes_.push_back({text ? text : "", caption ? caption : "(none)", type});
    return boxAnswer_;
  });
}

void ShellTest::TearDown() {
  // A test that never ran the start-up message leaves the splash window up.
  if (app_) app_->CloseSplash();
  // Closed while the answerer is still set, so a box raised by closing is recorded too.
  if (app_ && app_->MainWindow() && app_->MainWindow()->Handle()) CloseFrame();
  app_.reset();
  owl::Dialog::SetModalSeam(nullptr);
  owl::SetMessageBoxAnswerer(nullptr);
  MSG msg;
  // Discards leftover messages, WM_QUIT included, so that the next test in this process does not
  // receive them.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  DeleteFileA(IniPath().c_str());
}

// The run-time library takes Unix paths; the file goes through Windows.
void ShellTest::WriteIni(const std::string& text) {
  HANDLE file = CreateFileA(IniPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ShellTest::ReadIni() const {
  HANDLE file = CreateFileA(IniPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::string();
  std::string text;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) text.append(buffer, n);
  CloseHandle(file);
  return text;
}

std::string ShellTest::ReadProfile(const char* section, const char* key) {
  char value[512] = "";
  // A missing key reads as empty; a value over 511 characters is cut.
  GetPrivateProfileStringA(section, key, "", value, sizeof value, IniPath().c_str());
  return value;
}

void ShellTest::Start(const char* cmdLine) {
  app_ = std::make_unique<TavrinApp>(TavrinApp::kAppName, GetModuleHandleA(nullptr), nullptr, cmdLine,
                                     SW_SHOWNORMAL, &help_);
  app_->InitApplication();
  app_->InitInstance();
}

void ShellTest::Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      quitPosted_ = true;
      continue;
    }
    // A message the application has processed itself must not be dispatched a second time.
    if (!app_ || !app_->ProcessAppMsg(msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

void ShellTest::CloseFrame() {
  // SendMessage returns once the close is handled, so Pump then finds what it posted.
  if (FMgrMain* frame = Frame()) SendMessageA(frame->Handle(), WM_CLOSE, 0, 0);
  Pump();
}

FMgrMain* ShellTest::Frame() const { return app_ ? static_cast<FMgrMain*>(app_->MainWindow()) : nullptr; }
