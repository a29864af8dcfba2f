/*
 * Brings up a program's main window and pumps messages until WM_QUIT. Run calls the two init hooks
 * in order and enters MessageLoop only while the status is still kAppOk; the loop offers each
 * message to ProcessAppMsg before dispatching it. The Process methods share the main window, the
 * keyboard handler and the accelerator table. A window object that goes away must be reported
 * through Forget, or the first two would be left dangling.
 */
#include "platform/owl/Application.h"

#include "platform/owl/Window.h"

namespace owl {

namespace {

Application* current = nullptr;

// Below this much free virtual memory or page file a command is refused.
constexpr DWORDLONG kLowMemoryLimit = 1024 * 1024;

}  // namespace

Application::Application(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
                         int cmdShow)
    : name_(name ? name : ""),
      instance_(instance),
      prevInstance_(prevInstance),
      cmdLine_(cmdLine ? cmdLine : ""),
      cmdShow_(cmdShow) {
  current = this;
}

Application::~Application() {
  // Destroyed first, while Current() still answers this object and the members are intact for
  // window code that runs meanwhile.
  mainWindow_.reset();
  if (current == this) current = nullptr;
}

Application* Application::Current() { return current; }

int Application::Run() {
  InitApplication();
  InitInstance();
  if (status_ != kAppOk) return status_;
  int code = MessageLoop();
  // A status set while the loop ran outranks the WM_QUIT code.
  return status_ != kAppOk ? status_ : code;
}

void Application::InitApplication() {}

void Application::InitInstance() {
  InitMainWindow();
  if (!mainWindow_ || !mainWindow_->Create()) {
    status_ = kErrorMainWindow;
    return;
  }
  ShowMainWindow();
}

void Application::ShowMainWindow() {
  mainWindow_->Show(cmdShow_);
  UpdateWindow(mainWindow_->Handle());
}

void Application::InitMainWindow() { SetMainWindow(std::make_unique<Window>(nullptr, name_.c_str())); }

bool Application::IdleAction() { return false; }

bool Application::ProcessAppMsg(MSG& msg) {
  if (kbHandler_) {
    // The first method to answer true ends the chain. For an MDI child the MDI keys come before
    // IsDialogMessage, which might otherwise consume them.
    if (kbHandler_->IsMdiChild()) return ProcessAccels(msg) || ProcessMDIAccels(msg) || ProcessDlgMsg(msg);
    return ProcessAccels(msg) || ProcessDlgMsg(msg) || ProcessMDIAccels(msg);
  }
  return ProcessMDIAccels(msg) || ProcessAccels(msg);
}

bool Application::ProcessDlgMsg(MSG& msg) {
  return kbHandler_ && kbHandler_->Handle() && IsDialogMessageA(kbHandler_->Handle(), &msg);
}

bool Application::ProcessAccels(MSG& msg) {
  if (!accelerators_ || !mainWindow_ || !mainWindow_->Handle()) return false;
  // The commands go to the window the keyboard handler lives in: the main
  // window, which offers them to its active child, or a popup of its own
  // (the edit form of a list), which offers them to its client.
  HWND target = mainWindow_->Handle();
  if (kbHandler_ && kbHandler_->Handle())
    if (HWND root = GetAncestor(kbHandler_->Handle(), GA_ROOT)) target = root;
  return TranslateAcceleratorA(target, accelerators_, &msg);
}

bool Application::ProcessMDIAccels(MSG& msg) {
  HWND client = mainWindow_ ? mainWindow_->MdiClientHandle() : nullptr;
  return client && TranslateMDISysAccel(client, &msg);
}

Window* Application::MakeWindow(Window* window) {
  if (!window) return nullptr;
  // Takes over the window: after a null answer the object is deleted and the caller's pointer must
  // not be used.
  if (LowMemory() || !window->Create()) {
    delete window;
    return nullptr;
  }
  return window;
}

bool Application::LowMemory() const {
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof status;
  // When the query itself fails, memory counts as sufficient and the command is not refused.
  if (!GlobalMemoryStatusEx(&status)) return false;
  return status.ullAvailVirtual < kLowMemoryLimit || status.ullAvailPageFile < kLowMemoryLimit;
}

void Application::SetMainWindow(std::unique_ptr<Window> window) { mainWindow_ = std::move(window); }

void Application::Forget(const Window* window) {
  if (kbHandler_ == window) kbHandler_ = nullptr;
  // Released rather than reset, because the window is already being destroyed and a reset would
  // delete it a second time.
  if (mainWindow_.get() == window) mainWindow_.release();
}

int Application::MessageLoop() {
  MSG msg;
  for (;;) {
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      if (!ProcessAppMsg(msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    } else if (!IdleAction()) {
      // Blocks until a message arrives, so an idle program uses no processor time. While
      // IdleAction answers true the queue is polled again before each further call.
      WaitMessage();
    }
  }
}

}  // namespace owl
