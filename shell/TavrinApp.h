// The application object of the program: finds the program's files from
// its module path, refuses to start without its initialisation file, warns
// when files cannot be shared, creates the program-wide services in a fixed
// order, starts the record manager, and takes them down again at exit. Every
// part of the program reaches the services through App(); the folders
// below the shell reach them through Services().
//
// Start-up (InitInstance), in this order: paths; CheckInstalled; CheckShare;
// settings store; message manager; splash window; main frame (the class
// library's instance start); accelerators "MainAccel"; clipboard format
// "Table Definition"; message-filter hook; help manager; process list;
// printer output; report manager; change notifier and record manager;
// indicators. A failed step posts WM_QUIT and leaves the later services null.
// The destructor takes them down in the order of its body.
#pragma once

#include <windows.h>

#include <memory>

#include "base/String.h"
#include "formdesign/DesignDialogs.h"
#include "formdesign/dialogs/ControlPlacement.h"
#include "platform/owl/Application.h"
#include "reports/model/ReportManager.h"
#include "reportdesign/styles/TvLabelWin.h"
#include "forms/startup/ReportStartupDialog.h"
#include "reports/windows/ReportStartupDialog.h"
#include "services/AppServices.h"

class DbChangeNotifier;
class DDStatusBar;
class HelpCaller;
class HelpManager;
class IniFile;
class DiagWindowHost;
class ReportDiagChecker;
class ReportListChooser;
class ReportEditorOpener;
class FileChooser;
class MessageBoxes;
class MsgMgr;
class ProcessList;
class ReportOutput;
class SettingsStore;
class StringTable;
class TvSprite;
class WinSortHost;

class TavrinApp : public owl::Application, public AppServices, public ReportManagerHost {
 public:
  // The name of the program: the caption of its message boxes and the name
  // of its own section of the initialisation file.
  static constexpr const char* kAppName = "Tavrin";

  // A help caller given here replaces WinHelp (it must outlive the object).
  TavrinApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow,
            HelpCaller* helpCaller = nullptr);
  ~TavrinApp() override;

  void InitApplication() override;
  void InitInstance() override;
  void InitMainWindow() override;
  // Nothing: the frame stays hidden through the Welcome dialog and the
  // opening of the start-up database, and shows itself when they are done.
  void ShowMainWindow() override {}
  // One step for every attached background process; true while any ran.
  bool IdleAction() override;

  // 1 when the initialisation file exists, else 0 after telling the user.
  int CheckInstalled();
  // 1 to go on, 0 to stop.
  int CheckShare();
  // Creates the change notifier and starts the record manager; 1.
  int StartDatabaseServices();
  // Creates the report manager; non-zero when it was created.
  virtual int CreateReportManager();

  // The database named on the command line, as it was given.
  const String& CommandLineDatabase() const { return cmdLineDatabase_; }
  // The program's directory without a trailing backslash.
  const String& ProgramDirectory() const { return programDir_; }
  const String& IniFilePath() const { return iniPath_; }
  UINT TableDefinitionFormat() const { return tableDefFormat_; }

  // The services; null before they are made and after a failed start.
  SettingsStore* Settings() const override;
  IniFile* Ini() const override;
  MsgMgr* Messages() const override { return msgMgr_.get(); }
  ProcessList* Processes() const override { return processes_.get(); }
  ReportOutput* PrinterOutput() const override { return printerOutput_.get(); }
  DbChangeNotifier* ChangeNotifier() const override { return changeNotifier_.get(); }
  HelpManager* Help() const override { return helpManager_.get(); }
  ReportManager* Reports() const { return reportManager_.get(); }
  // A child of the frame, which creates and deletes it.
  DDStatusBar* StatusBar() const override { return statusBar_; }
  void SetStatusBar(DDStatusBar* bar) { statusBar_ = bar; }
  HMODULE DbLibrary() const { return dbLibrary_; }

  // Menu resource 12, whose popups the Tables Window and the report windows
  // take.
  HMENU SharedPopupMenu() const { return sharedPopups_; }

  // The splash window while it is up; the frame closes it.
  TvSprite* Splash() const { return splash_; }
  // Closes the splash window when there is one.
  void CloseSplash();

 private:
  static LRESULT CALLBACK MsgFilterHook(int code, WPARAM wParam, LPARAM lParam);
  void ShowSplash();

  String cmdLineDatabase_;
  String programDir_;
  String iniPath_;
  HHOOK hook_ = nullptr;
  UINT tableDefFormat_ = 0;
  std::unique_ptr<StringTable> strings_;
  std::unique_ptr<MessageBoxes> boxes_;
  std::unique_ptr<MsgMgr> msgMgr_;
  std::unique_ptr<ProcessList> processes_;
  DDStatusBar* statusBar_ = nullptr;
  std::unique_ptr<ReportOutput> printerOutput_;
  std::unique_ptr<DbChangeNotifier> changeNotifier_;
  std::unique_ptr<WinSortHost> sortHost_;
  std::unique_ptr<HelpCaller> ownHelpCaller_;
  HelpCaller* helpCaller_;
  std::unique_ptr<HelpManager> helpManager_;
  std::unique_ptr<ReportManager> reportManager_;
  std::unique_ptr<ReportListChooser> reportChooser_;
  std::unique_ptr<ReportEditorOpener> reportEditors_;
  std::unique_ptr<FileChooser> styleFiles_;
  std::unique_ptr<DiagWindowHost> diagHost_;
  std::unique_ptr<ReportDiagChecker> reportChecker_;
  StartupDialogWindow startupDialog_;
  FirstLabelWindow firstLabelWindow_;
  FontsDialogWindow fontsDialog_;
  FormDesignToolsMaker formDesigner_;
  HMODULE dbLibrary_ = nullptr;
  HMENU sharedPopups_ = nullptr;
  TvSprite* splash_ = nullptr;
};

// The application object, or null.
TavrinApp* App();
