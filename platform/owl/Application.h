// The application object: starts the program's windows, runs the message
// loop and keeps what the loop needs (main window, accelerator table,
// keyboard-handler window). One exists at a time.
//
// Run: InitApplication, InitInstance (which calls InitMainWindow and creates
// the main window), then the message loop unless Status() is non-zero.
// Under Win32 each process registers its own window classes, so
// InitApplication runs in every running copy.
//
// The loop gives each message to ProcessAppMsg and translates and
// dispatches it only when that answers false. ProcessAppMsg tries, until
// one answers true:
//   keyboard handler set, an MDI child:  ProcessAccels, ProcessMDIAccels, ProcessDlgMsg
//   keyboard handler set, no MDI child:  ProcessAccels, ProcessDlgMsg, ProcessMDIAccels
//   no keyboard handler:                 ProcessMDIAccels, ProcessAccels
// With the queue empty it calls IdleAction, and waits for the next message
// unless IdleAction asks to be called again.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace owl {

class Window;

// Application statuses (Status()).
constexpr int kAppOk = 0;
constexpr int kErrorMainWindow = -4;  // the main window could not be created

class Application {
 public:
  Application(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow);
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The application object that exists, or null.
  static Application* Current();

  // Starts the application and runs the loop; answers Status(), or the
  // WM_QUIT code when the loop ran and Status() is 0.
  int Run();

  virtual void InitApplication();
  // Calls InitMainWindow, creates the main window and shows it
  // (ShowMainWindow); a main window that cannot be created sets
  // kErrorMainWindow.
  virtual void InitInstance();
  // Shows the new main window with the show command and paints it. An
  // application whose main window shows itself later overrides it.
  virtual void ShowMainWindow();
  // Makes the main window (SetMainWindow); the default is a plain window
  // titled with the application's name.
  virtual void InitMainWindow();
  // Called when the message queue is empty; true to be called again before
  // the loop waits for a message.
  virtual bool IdleAction();
  virtual bool ProcessAppMsg(MSG& msg);
  // IsDialogMessage on the keyboard-handler window.
  virtual bool ProcessDlgMsg(MSG& msg);
  // TranslateAccelerator with the main window and the accelerator table.
  virtual bool ProcessAccels(MSG& msg);
  // TranslateMDISysAccel on the main window's MDI client.
  virtual bool ProcessMDIAccels(MSG& msg);

  // Creates the window and answers it; on failure deletes it and answers null.
  Window* MakeWindow(Window* window);
  // True when so little memory is left that a command should not start.
  bool LowMemory() const;

  const std::string& Name() const { return name_; }
  HINSTANCE Instance() const { return instance_; }
  HINSTANCE PrevInstance() const { return prevInstance_; }
  const std::string& CmdLine() const { return cmdLine_; }
  int CmdShow() const { return cmdShow_; }
  int Status() const { return status_; }
  void SetStatus(int status) { status_ = status; }

  Window* MainWindow() const { return mainWindow_.get(); }
  // Takes ownership of the main window.
  void SetMainWindow(std::unique_ptr<Window> window);
  // The accelerator table the loop translates with, or null; not owned.
  HACCEL Accelerators() const { return accelerators_; }
  void SetAccelerators(HACCEL table) { accelerators_ = table; }
  Window* KBHandler() const { return kbHandler_; }
  void SetKBHandler(Window* window) { kbHandler_ = window; }

  // Called by a window object that goes away while the application refers
  // to it.
  void Forget(const Window* window);

 private:
  int MessageLoop();

  std::string name_;
  HINSTANCE instance_;
  HINSTANCE prevInstance_;
  std::string cmdLine_;
  int cmdShow_;
  int status_ = kAppOk;
  std::unique_ptr<Window> mainWindow_;
  HACCEL accelerators_ = nullptr;
  Window* kbHandler_ = nullptr;
};

}  // namespace owl
