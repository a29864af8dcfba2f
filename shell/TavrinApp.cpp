/*
 * Owns the program-wide services, starts them in order of need and takes them down again.
 * InitInstance derives the file paths from the module name, checks the installation and SHARE,
 * then makes settings and messages, the main window, help, reports and database services. Other
 * code reaches the object through App() and Services(), and some helpers through registered
 * pointers to its members. The destructor therefore withdraws those pointers before it frees what
 * they refer to. A message hook turns F1 in dialogs and menus into a help request to the main
 * window.
 */
#include "shell/TavrinApp.h"

#include <cstdio>
#include <string>
#include <vector>

#include "shell/BtrieveOptions.h"
#include "services/statusbar/DDStatusBar.h"
#include "shell/FMgrMain.h"
#include "services/files/HostPath.h"
#include "services/files/ModuleName.h"
#include "services/files/OpSys.h"
#include "services/help/HelpManager.h"
#include "services/help/HelpMessages.h"
#include "services/messages/MsgMgr.h"
#include "services/messages/ResourceStrings.h"
#include "services/process/ProcessList.h"
#include "services/settings/ProfileIniFile.h"
#include "services/settings/SettingsStore.h"
#include "shell/TvSprite.h"
#include "services/help/WinHelpCaller.h"
#include "services/messages/WinMessageBoxes.h"
#include "controls/numeric/NumericPriorityField.h"
#include "controls/scrollwindow/ScrollWindow.h"
#include "db/notices/DbChangeNotifier.h"
#include "services/process/ViewSortingDlg.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/dblib/DbLibrary.h"
#include "platform/owl/MessageBoxSeam.h"
#include "dbtools/diagnostics/ReportDiagnostics.h"
#include "dbtools/diagnostics/TvDiagWin.h"
#include "reportdesign/ReportListDialog.h"
#include "reportdesign/editor/ReportEditorOpener.h"
#include "reportdesign/styles/EnvelopeReportDialog.h"
#include "reportdesign/styles/LabelReportDialog.h"
#include "reports/output/RecordedPage.h"
#include "reports/model/ReportManager.h"
#include "services/files/WinFileChooser.h"
#include "reports/output/ReportOutput.h"
#include "reports/output/PrinterOutput.h"
#include "resources/ResourceIds.h"

namespace {

// Set by the constructor and cleared by the destructor; App() answers null outside that span.
TavrinApp* application = nullptr;

// The message the filter hook is handling, so that it does not handle the
// same message again when posting or default processing re-enter it.
const MSG* hookGuard = nullptr;

// The settings store and its file live until the program ends: windows that
// go after the application object may still read settings.
std::unique_ptr<ProfileIniFile>& IniHolder() {
  static std::unique_ptr<ProfileIniFile> ini;
  return ini;
}

std::unique_ptr<SettingsStore>& SettingsHolder() {
  static std::unique_ptr<SettingsStore> settings;
  return settings;
}

const char kNotInstalled[] =
    "Tavrin has not been installed.  Please run the Tavrin install program (INSTALL.EXE) that "
    "came with Tavrin.";

const char kNoShareFormat[] =
    "%s has detected that SHARE.EXE or VSHARE.386 has not been loaded.  SHARE (or VSHARE in 386 "
    "mode) is required for proper operation of %s, and must be loaded before starting Windows.  "
    "See the file README.1ST in the Tavrin program directory.\r\nDo you want to continue anyway "
    "(and risk improper operation)?";

// Without a main window no message box can be shown either, so this goes to
// the error stream.
const char kNoMainWindow[] =
    "Tavrin: the main window could not be created. The program needs a display: is DISPLAY set to a "
    "running X server?\n";

// The module's file name up to and including the dot of its extension.
std::string PathStem(const std::string& module) {
  // C:\TV\TAVRIN.EXE gives C:\TV\TAVRIN. with the dot. A dot before the last separator belongs to
  // a directory, so C:\APP.1\TAVRIN has no extension and just gets a dot added.
  size_t name = module.find_last_of("\\/");
  size_t dot = module.rfind('.');
  if (dot == std::string::npos || (name != std::string::npos && dot < name)) return module + ".";
  return module.substr(0, dot + 1);
}

// The quit message waits in this thread's queue, so InitInstance can return normally before the
// message loop ends.
void QuitOwnTask() { PostThreadMessageA(GetCurrentThreadId(), WM_QUIT, 0, 0); }

// The start-up dialog's Layout button of a label report.
bool RunLabelLayout(owl::Window* parent, Report& report) {
  TavrinApp* app = App();
  return RunPrintLabelsDialog(parent, report, app ? app->Reports() : nullptr);
}

}  // namespace

TavrinApp* App() { return application; }

TavrinApp::TavrinApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine,
                     int cmdShow, HelpCaller* helpCaller)
    : owl::Application(name, instance, prevInstance, cmdLine, cmdShow),
      cmdLineDatabase_(cmdLine),
      helpCaller_(helpCaller) {
  // Registered this early so that App() and Services() already answer while Run starts the
  // program.
  application = this;
  SetServices(this);
  SetPriorityFieldMaker(&NumericPriorityField::Make);
  sharedPopups_ = LoadMenuA(instance, MAKEINTRESOURCEA(IDM_SHARED_POPUPS));
}

TavrinApp::~TavrinApp() {
  msgMgr_.reset();
  processes_.reset();
  printerOutput_.reset();
  changeNotifier_.reset();
  // The global pointer is cleared before its object is freed, so nobody can reach a dead sort
  // host. The report setters below follow the same rule.
  SetSortHost(nullptr);
  sortHost_.reset();
  helpManager_.reset();
  SetReportChecker(nullptr);
  SetStartupDialogRunner(nullptr);
  SetFirstLabelChooser(nullptr);
  InstallEnvelopeLayout(nullptr);
  SetStartupLayoutRunner(kReportLabels, nullptr);
  SetFontsDialogRunner(nullptr);
  SetFormDesignerMaker(nullptr);
  reportManager_.reset();
  // The checker was built on the diagnostics host, so it goes before the host.
  reportChecker_.reset();
  diagHost_.reset();
  // This menu was loaded without being given to a window, so Windows does not free it with one.
  if (sharedPopups_) DestroyMenu(sharedPopups_);
  if (dbLibrary_) FreeLibrary(dbLibrary_);
  BtrStop();
  if (hook_) UnhookWindowsHookEx(hook_);
  // If a later application object has registered itself, its registration must survive this one's
  // end.
  if (application == this) {
    application = nullptr;
    SetServices(nullptr);
  }
}

// Null until InitInstance has passed its checks, and still null after a refused start.
SettingsStore* TavrinApp::Settings() const { return SettingsHolder().get(); }

IniFile* TavrinApp::Ini() const { return IniHolder().get(); }

void TavrinApp::InitApplication() {
  owl::Application::InitApplication();
  dbLibrary_ = LoadDbLibrary();
  REGISTERSWCLASS(Instance());
}

void TavrinApp::InitInstance() {
  std::string module = ModuleFileName(Instance());
  std::string stem = PathStem(module);
  // For C:\TV\TAVRIN.EXE the settings file is C:\TV\TAVRIN.INI, the help file C:\TV\TAVRIN.HLP and
  // the program directory C:\TV, without a closing backslash.
  iniPath_.Assign((stem + "INI").c_str());
  std::string helpPath = stem + "HLP";
  size_t slash = module.find_last_of('\\');
  programDir_.Assign(slash == std::string::npos ? "" : module.substr(0, slash).c_str());
  // The store works on the file object, so it is dropped first and, further down, made second.
  SettingsHolder().reset();
  IniHolder().reset();
  UseWinePathMapping();

  // A refusal returns before settings, messages or a main window exist. SHARE is asked about only
  // once the installation check has passed.
  if (!CheckInstalled() || !CheckShare()) {
    QuitOwnTask();
    return;
  }

  IniHolder() = std::make_unique<ProfileIniFile>(iniPath_.Text());
  SettingsHolder() = std::make_unique<SettingsStore>(Name().c_str(), *IniHolder());
  strings_ = std::make_unique<ResourceStrings>(Instance());
  boxes_ = std::make_unique<WinMessageBoxes>();
  // Takes the strings and boxes made just above, so those two must exist first.
  msgMgr_ = std::make_unique<MsgMgr>(*strings_, *boxes_, Name().c_str());

  ShowSplash();

  // The base class calls InitMainWindow from here. What follows uses the main window's handle, so
  // a failed status has to return at once.
  owl::Application::InitInstance();
  if (Status() != owl::kAppOk) {
    CloseSplash();
    std::fputs(kNoMainWindow, stderr);
    return;
  }

  SetAccelerators(LoadAcceleratorsA(Instance(), "MainAccel"));
  tableDefFormat_ = RegisterClipboardFormatA("Table Definition");
  // A null module with this thread's id confines the hook to the program's own messages; the
  // destructor removes it.
  hook_ = SetWindowsHookExA(WH_MSGFILTER, MsgFilterHook, nullptr, GetCurrentThreadId());

  // A caller passed to the constructor is only borrowed; without one the application makes and
  // owns a WinHelpCaller.
  if (!helpCaller_) {
    ownHelpCaller_ = std::make_unique<WinHelpCaller>();
    helpCaller_ = ownHelpCaller_.get();
  }
  WindowRef main = reinterpret_cast<WindowRef>(MainWindow()->Handle());
  helpManager_ = std::make_unique<HelpManager>(*helpCaller_, main, helpPath.c_str());
  processes_ = std::make_unique<ProcessList>();
  printerOutput_ = std::make_unique<::PrinterOutput>(MainWindow());
  // Pages a killed copy recorded on disk stay behind otherwise.
  RemoveStalePageFiles();
  CreateReportManager();
  // Needs the settings store, its file and the main window, all made by now.
  StartDatabaseServices();
  Settings()->ShowIndicators(statusBar_);
}

void TavrinApp::InitMainWindow() {
  SetMainWindow(std::make_unique<FMgrMain>(Name().c_str(), IDM_MAIN_NO_DATABASE));
}

void TavrinApp::ShowSplash() {
  auto* splash = new TvSprite();
  // Without a bitmap the object never becomes a window, so it is deleted here directly.
  if (!splash->HasBitmap()) {
    delete splash;
    return;
  }
  splash_ = static_cast<TvSprite*>(MakeWindow(splash));
  if (!splash_) return;
  SetWindowPos(splash_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE);
  // Paints at once, because no message loop is running yet to deliver the paint message.
  UpdateWindow(splash_->Handle());
}

void TavrinApp::CloseSplash() {
  if (!splash_) return;
  TvSprite* splash = splash_;
  // Cleared before closing, so a second call made while the window closes finds nothing to do.
  splash_ = nullptr;
  splash->CloseWindow();
}

// True as long as NotifyAll reports a count above zero; false while there is no process list yet.
bool TavrinApp::IdleAction() { return processes_ && processes_->NotifyAll() > 0; }

int TavrinApp::CheckInstalled() {
  // The settings file beside the program is the only sign of an installation looked for. The
  // message goes straight to a box, as the message manager does not exist yet.
  if (OpSys().FileExists(iniPath_.Text())) return 1;
  MessageBeep(MB_ICONHAND);
  owl::ShowMessageBox(nullptr, kNotInstalled, nullptr, MB_ICONHAND);
  return 0;
}

int TavrinApp::CheckShare() {
  // Read through Windows itself because Ini() is still null here. Any nonzero value skips the
  // SHARE test.
  if (GetPrivateProfileIntA("System", "ShareCheckBypass", 0, iniPath_.Text()) != 0) return 1;
  if (OpSys().IsShareLoaded()) return 1;
  MessageBeep(MB_ICONHAND);
  // The format's size already counts its terminating zero and both "%s". With a 6-letter name the
  // buffer is 12 bytes larger than the format, while the text grows by only 8.
  std::vector<char> text(sizeof kNoShareFormat + 2 * Name().size());
  std::snprintf(text.data(), text.size(), kNoShareFormat, Name().c_str(), Name().c_str());
  int answer =
      owl::ShowMessageBox(nullptr, text.data(), Name().c_str(), MB_YESNO | MB_DEFBUTTON2 | MB_ICONHAND);
  return answer == IDYES ? 1 : 0;
}

int TavrinApp::StartDatabaseServices() {
  changeNotifier_ = std::make_unique<DbChangeNotifier>(Settings());
  // View sorters show their progress over the frame and pump its messages.
  sortHost_ = std::make_unique<WinSortHost>(Instance(), MainWindow()->Handle());
  SetSortHost(sortHost_.get());
  // This switch and the two Btrieve entries are combined into one option string, which has to be
  // ready before BtrInit.
  int useDefault = GetPrivateProfileIntA("Btrieve", "default", 0, iniPath_.Text());
  std::string options =
      BtrieveOptionString(useDefault, Ini()->Read("Btrieve", "options"), Ini()->Read("Btrieve", "transfile"));
  BtrInit(options.c_str());
  return 1;
}

int TavrinApp::CreateReportManager() {
  // Made first, since the editors and the envelope layout below are handed this pointer. The
  // manager and the registered setters get raw pointers; the application keeps the objects.
  reportManager_ = std::make_unique<ReportManager>(MainWindow(), this);
  reportChooser_ = std::make_unique<ReportListChooser>();
  reportManager_->SetChooser(reportChooser_.get());
  reportEditors_ = std::make_unique<ReportEditorOpener>(MainWindow(), reportManager_.get(), this);
  reportManager_->SetDesigner(reportEditors_.get());
  styleFiles_ = std::make_unique<WinFileChooser>(MainWindow()->Handle(), nullptr, msgMgr_.get());
  reportManager_->SetFileChooser(styleFiles_.get());
  // Every run of a report is checked first, its findings shown over the frame.
  diagHost_ = std::make_unique<DiagWindowHost>(MainWindow(), *msgMgr_);
  reportChecker_ = std::make_unique<ReportDiagChecker>(diagHost_.get());
  SetReportChecker(reportChecker_.get());
  // Reports with start-up values ask for them in their start-up dialog.
  SetStartupDialogRunner(&startupDialog_);
  // Label runs on sheets ask at which label of the first sheet to start.
  SetFirstLabelChooser(&firstLabelWindow_);
  // The start-up dialog of an envelope report offers Print Envelopes.
  InstallEnvelopeLayout(reportManager_.get());
  // The start-up dialog of a label report offers its Print Labels layout.
  SetStartupLayoutRunner(kReportLabels, &RunLabelLayout);
  // The layout dialogs' Fonts button opens the form designer's dialog.
  SetFontsDialogRunner(&fontsDialog_);
  // Forms are designed in place by the form designer.
  SetFormDesignerMaker(&formDesigner_);
  return reportManager_ != nullptr;
}

// Windows calls this without an object, so the application is found through App(), which may be
// null.
LRESULT CALLBACK TavrinApp::MsgFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  TavrinApp* app = App();
  // The hook rules require a negative code to be passed on without looking at the message.
  if (code < 0) return CallNextHookEx(app ? app->hook_ : nullptr, code, wParam, lParam);
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (msg == hookGuard) return 0;
  hookGuard = msg;
  LRESULT result = 0;
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && (code == MSGF_DIALOGBOX || code == MSGF_MENU)) {
    HWND main = app && app->MainWindow() ? app->MainWindow()->Handle() : nullptr;
    // Posted rather than sent, so help starts only after the hook has returned. The second
    // parameter is 1 for a menu and 0 for a dialog.
    if (main) PostMessageA(main, kMsgHelpRequest, static_cast<WPARAM>(code), code == MSGF_MENU ? 1 : 0);
    // A nonzero answer tells Windows that the key is handled, so the dialog or menu does not
    // process F1 too.
    result = 1;
  }
  // The guard compares addresses, and a later message may sit in the same MSG; left set, it would
  // make the hook ignore that one.
  hookGuard = nullptr;
  return result;
}
