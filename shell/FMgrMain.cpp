/*
 * Runs the main window: it lays out the client and status bar, keeps the menus up to date, sends
 * commands on to the database, form, report and help code, and passes change notices to the child
 * windows. SetupWindow posts kMsgStartUp, and StartUp then shows the welcome and opens the startup
 * database. The open database and the forms table are shared with the form and desktop commands,
 * where a null pointer means there is none. Leaving takes two steps: CanClose asks the reports and
 * processes and closes the database, then Destroy saves the window's place and desktop and takes
 * the children down.
 */
#include "shell/FMgrMain.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "shell/AboutDialog.h"
#include "services/windows/DesktopObjectWindow.h"
#include "services/statusbar/DDStatusBar.h"
#include "shell/DesktopClient.h"
#include "services/help/HelpManager.h"
#include "services/help/HelpMessages.h"
#include "services/help/MenuHelp.h"
#include "services/windows/MenuMerge.h"
#include "services/messages/MsgMgr.h"
#include "shell/OpenDatabase.h"
#include "shell/OptionsSheet.h"
#include "services/process/ProcessList.h"
#include "services/settings/RecentList.h"
#include "services/settings/SettingsStore.h"
#include "services/messages/ShellMessages.h"
#include "shell/TavrinApp.h"
#include "shell/WelcomeDialog.h"
#include "services/files/WinFileChooser.h"
#include "services/settings/WindowPos.h"
#include "db/tables/BtrieveTable.h"
#include "db/notices/DbChangeNotifier.h"
#include "dbtools/tables/TableStatusWindow.h"
#include "reports/model/ReportManager.h"
#include "reports/output/ReportOutput.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kMaxRecentDatabases = 6;
constexpr int kMaxRecent = 6;
// Help contexts of the Help menu's fixed topics and of the Welcome dialog.
constexpr unsigned kHelpCommandsTopic = 1;
constexpr unsigned kHelpKeyboardTopic = 2;
constexpr unsigned kHelpProceduresTopic = 3;
constexpr unsigned kWelcomeHelpContext = 6;
// The printer setup dialog, keeping its settings.
constexpr int kPrinterSetupDialog = 83;

// A command that the menu doesn't hold is ignored by Windows, so callers need not check first.
void Enable(HMENU menu, UINT command, bool on) {
  EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}

// DefCommandProc hands these to the report manager before it looks at anything else.
bool IsReportCommand(int id) {
  switch (id) {
    case CM_PRINT_REPORT:
    case CM_DESIGN_REPORT:
    case CM_DELETE_REPORT:
    case CM_DISPLAY_REPORT:
    case CM_REPORT_TO_FILE:
    case CM_PRINT_REPORT_KEY:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The window itself doesn't exist yet: this only prepares the status bar and the place that
// creation will use, and registers the frame as the host that data windows turn to.
FMgrMain::FMgrMain(const char* title, int menuId) : owl::MdiFrame(title, menuId) {
  CreateStatusBar();
  ReadWindowPos();
  SetFormsHost(this);
}

FMgrMain::~FMgrMain() {
  // Clears the host only if it is still this frame, so one registered since is left alone.
  if (FormsHost() == this) SetFormsHost(nullptr);
  CloseDatabaseObjects();
  if (TavrinApp* app = App()) app->SetStatusBar(nullptr);
}

// The map is built once, on the first call, and extends the base frame's. Most menu commands are
// not in it but are handled in DefCommandProc.
const owl::MessageMap& FMgrMain::ClassMap() {
  static const owl::MessageMap map(&owl::MdiFrame::ClassMap(),
                                   {
                                       owl::OnMessage(WM_INITMENU, &FMgrMain::WMInitMenu),
                                       owl::OnMessage(WM_INITMENUPOPUP, &FMgrMain::WMInitMenuPopup),
                                       owl::OnMessage(WM_MENUSELECT, &FMgrMain::WMMenuSelect),
                                       owl::OnMessage(WM_SIZE, &FMgrMain::WMSize),
                                       owl::OnMessage(kMsgHelpRequest, &FMgrMain::HelpRequest),
                                       owl::OnMessage(kMsgStartUp, &FMgrMain::StartUp),
                                       owl::OnCommand(CM_CLOSE_CHILD, &FMgrMain::CmCloseChild),
                                       owl::OnCommand(CM_SAVE, &FMgrMain::CmSave),
                                       owl::OnCommand(CM_ABOUT, &FMgrMain::CmAbout),
                                   });
  return map;
}

void FMgrMain::GetWindowClass(WNDCLASSA& wc) {
  owl::MdiFrame::GetWindowClass(wc);
  wc.style |= CS_BYTEALIGNWINDOW;
  wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(IDI_MAIN));
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszMenuName = MAKEINTRESOURCEA(IDM_MAIN_NO_DATABASE);
}

void FMgrMain::SetupWindow() {
  owl::MdiFrame::SetupWindow();
  UpdateCaption();
  SetMainMenu(IDM_MAIN_NO_DATABASE);
  // The window was sized before its status bar and client existed.
  RECT client;
  GetClientRect(Handle(), &client);
  LayOut(client.right, client.bottom);
  ShowWindow(Handle(), SW_HIDE);
  // Posted, not called: the dialogs and the database must wait until the window is fully set up
  // and messages are being handled.
  Post(kMsgStartUp);
}

owl::MdiClient* FMgrMain::InitClientWindow() { return new DesktopClient(this); }

void FMgrMain::UpdateCaption() {
  std::string caption = App()->Name();
  if (openDatabase) caption += std::string(" : ") + OpenDatabaseDescription();
  SetCaption(caption.c_str());
}

void FMgrMain::SetMainMenu(int menuId) {
  // The old menu must be fetched before it is replaced, as it is destroyed at the end; once off
  // the window, nothing else frees it.
  HMENU old = GetMenu(Handle());
  HMENU menu = LoadMenuA(App()->Instance(), MAKEINTRESOURCEA(menuId));
  // The second handle names the popup to which Windows adds the list of open children.
  // WM_MDISETMENU doesn't redraw the bar, so DrawMenuBar has to follow.
  SendMessageA(MdiClientHandle(), WM_MDISETMENU, reinterpret_cast<WPARAM>(menu),
               reinterpret_cast<LPARAM>(FindSubMenu(menu, "&Window", nullptr)));
  DrawMenuBar(Handle());
  if (old && old != menu) DestroyMenu(old);
}

void FMgrMain::CreateStatusBar() {
  auto* bar =
      new DDStatusBar(this, {{50, kPaneRight}, {25, kPaneRight}, {70, kPaneRight}}, DDStatusBar::kFontHeight);
  // The bar is made at the top left with its own height and placed along
  // the bottom by LayOut; a child made at the default place gets no height.
  bar->attr.x = 0;
  bar->attr.y = 0;
  bar->attr.w = 0;
  App()->SetStatusBar(bar);
}

void FMgrMain::ReadWindowPos() {
  // The default is the full width of the screen and its height less three icon heights: on a
  // screen 768 high with icons of 32 that is 768 - 96 = 672. It also serves as the fallback when
  // the saved text is parsed.
  WindowPos pos{0, 0, GetSystemMetrics(SM_CXSCREEN),
                GetSystemMetrics(SM_CYSCREEN) - 3 * GetSystemMetrics(SM_CYICON)};
  SettingsStore* settings = App()->Settings();
  if (settings->GetInt(kSaveWindowPos)) pos = ParseWindowPos(settings->GetString(kMainWindowPos), pos);
  attr.x = pos.x;
  attr.y = pos.y;
  attr.w = pos.w;
  attr.h = pos.h;
}

void FMgrMain::PrinterSetup() {
  ReportOutput* output = App()->PrinterOutput();
  if (!output) return;
  output->PrinterSetup(kPrinterSetupDialog, nullptr);
  output->FreePrinterSettings();
}

// The same command opens and closes the window. The pointer is also what the menu's check mark and
// the command to update the window go by.
void FMgrMain::ToggleTablesWindow() {
  // A window that refuses to close stays known; it clears the pointer when
  // it goes.
  if (tablesWindow_) {
    tablesWindow_->CloseWindow();
    return;
  }
  if (App()->LowMemory()) {
    App()->Messages()->Notify(IDS_LOW_MEMORY);
    return;
  }
  if (!openDatabase) return;
  tablesWindow_ = new TableStatusWindow(this, this, openDatabase, "");
  App()->MakeWindow(tablesWindow_);
}

DbChangeNotifier* FMgrMain::ChangeNotifier() const { return App()->ChangeNotifier(); }

IniFile* FMgrMain::Ini() const { return App()->Ini(); }

// Compares before clearing, so a window that goes late can't wipe out the pointer to a newer one.
void FMgrMain::ForgetTablesWindow(const TableStatusWindow* window) {
  if (tablesWindow_ == window) tablesWindow_ = nullptr;
}

// Never drops below zero: a count of 1 with a delta of -2 ends at 0.
void FMgrMain::AdjustRebuildCount(int delta) {
  rebuilds_ += delta;
  if (rebuilds_ < 0) rebuilds_ = 0;
}

ProcessList* FMgrMain::Processes() const { return App() ? App()->Processes() : nullptr; }

// Opens or closes what hangs on a system table; ids are compared without regard to case, and other
// tables are ignored. Closing needs the database pointer too, so the call must come before that is
// cleared.
void FMgrMain::SetSystemTableOpen(const char* tableId, bool open) {
  if (!openDatabase || !tableId) return;
  if (lstrcmpiA(tableId, "_FORMS") == 0) {
    if (!open) {
      if (formsTable_) formsTable_->Close();
      formsTable_.reset();
      return;
    }
    formsTable_ = std::make_unique<BtrieveTable>(openDatabase, "_FORMS");
    // A table that fails to open is dropped at once, because the form commands take a non-null
    // pointer as a table ready for use.
    if (!formsTable_->IsValid() || formsTable_->Open(0) != 0) formsTable_.reset();
    return;
  }
  if (lstrcmpiA(tableId, "_REPORTS") == 0) {
    if (ReportManager* reports = App() ? App()->Reports() : nullptr)
      reports->SetDatabase(open ? openDatabase : nullptr);
  }
}

// Asks each child for its kind by message; a child without a handle can't answer and is passed
// over. Report editors count here, though a saved desktop leaves them out.
bool FMgrMain::AnyDataWindowOpen() {
  return FirstThat([](owl::Window& child) {
           if (!child.Handle()) return false;
           LRESULT kind = child.Send(kMsgWindowKind);
           return kind == kKindForm || kind == kKindList || kind == kKindReportEditor;
         }) != nullptr;
}

void FMgrMain::CmCloseChild(owl::Message&) {
  if (owl::Window* child = ActiveChild()) child->CloseWindow();
}

// An active form or list takes Save itself.
void FMgrMain::CmSave(owl::Message&) {}

void FMgrMain::CmAbout(owl::Message&) {
  AboutDialog about(this, IDD_ABOUT);
  about.Execute();
}

void FMgrMain::StartUp(owl::Message&) {
  TavrinApp* app = App();
  const char* ini = app->IniFilePath().Text();
  // With no entry in the ini file the value is 0 and no welcome appears.
  if (GetPrivateProfileIntA(app->Name().c_str(), "Welcome", 0, ini) != 0) {
    // The splash goes first so that it can't cover the dialog.
    app->CloseSplash();
    HelpManager* help = app->Help();
    if (help) help->PushContext(kWelcomeHelpContext);
    int16_t dontShow = 0;
    WelcomeDialog welcome(this, &dontShow);
    welcome.Execute();
    // Writing a null value removes the entry, so the next start reads the default 0 and skips the
    // welcome.
    if (dontShow) WritePrivateProfileStringA(app->Name().c_str(), "Welcome", nullptr, ini);
    if (help) help->PopContext(kWelcomeHelpContext);
  }
  OpenStartupDatabase();
}

bool FMgrMain::CanClose() {
  TavrinApp* app = App();
  // Reports and running processes are asked before the database is touched, so a refusal from
  // either leaves it open.
  if (ReportManager* reports = app->Reports()) {
    if (!reports->CanClose()) return false;
  }
  if (ProcessList* processes = app->Processes()) {
    if (processes->Count() > 0) {
      app->Messages()->Notify(IDS_PROCESS_RUNNING, app->Name().c_str());
      return false;
    }
  }
  // While this is set, a desktop saved on the way out sends no change notice. The old value is put
  // back because the frame may yet stay open.
  bool wasClosing = closing_;
  closing_ = true;
  int closed = CloseDatabase(true);
  closing_ = wasClosing;
  if (!closed) return false;
  return owl::MdiFrame::CanClose();
}

void FMgrMain::Destroy() {
  closing_ = true;
  TavrinApp* app = App();
  // The place is saved whatever the setting says; ReadWindowPos decides whether it is used.
  std::string pos = FormatWindowPos({attr.x, attr.y, attr.w, attr.h});
  app->Settings()->SetString(kMainWindowPos, pos.c_str());
  // Must come before the children are destroyed, as the desktop is made from the open windows. If
  // the forms table has already been closed, SaveDesktop returns without doing anything.
  if (app->Settings()->GetInt(kSaveDesktop)) SaveDesktop(kLastDesktopId, kLastDesktopDescription);
  if (HelpManager* help = app->Help()) help->Help(kHelpQuit, 0);
  ForEach([](owl::Window& child) {
    if (child.IsMdiChild()) child.Destroy();
  });
  owl::MdiFrame::Destroy();
}

void FMgrMain::DefWndProc(owl::Message& msg) {
  if (msg.message == DbChangeMessage()) {
    ForwardChangeNotice(msg);
    return;
  }
  if (msg.message == kMsgHelpContext) {
    if (HelpManager* help = App()->Help()) HandleHelpMessage(*help, msg.message, msg.wParam, msg.lParam);
    msg.result = 0;
    return;
  }
  owl::MdiFrame::DefWndProc(msg);
}

// Passes a change notice unaltered to the children, leaving out the one that sent it. If the
// notice can't be read the sender is unknown and every child with a window gets it. Without a
// database it goes nowhere.
void FMgrMain::ForwardChangeNotice(owl::Message& msg) {
  msg.result = 0;
  if (!openDatabase) return;
  DbChangeNotifier* notifier = App()->ChangeNotifier();
  ChangeNotice notice;
  bool known = notifier && notifier->Receive(msg.lParam, notice);
  ForEach([&](owl::Window& child) {
    if (!child.Handle() || (known && notifier->IsSender(notice, &child))) return;
    child.Send(msg.message, msg.wParam, msg.lParam);
  });
}

void FMgrMain::HelpRequest(owl::Message& msg) {
  if (HelpManager* help = App()->Help()) HandleHelpMessage(*help, msg.message, msg.wParam, msg.lParam);
  msg.result = 0;
}

void FMgrMain::WMMenuSelect(owl::Message& msg) {
  ShowMenuHelp(msg);
  msg.result = 0;
}

void FMgrMain::WMInitMenu(owl::Message& msg) {
  Enable(reinterpret_cast<HMENU>(msg.wParam), CM_CLOSE_DATABASE, openDatabase != nullptr);
  owl::MdiFrame::DefWndProc(msg);
}

void FMgrMain::WMInitMenuPopup(owl::Message& msg) {
  msg.result = 0;
  // The system menus are the system's.
  if (HIWORD(msg.lParam)) return;
  HMENU popup = reinterpret_cast<HMENU>(msg.wParam);
  int index = LOWORD(msg.lParam);
  bool maximized = false;
  owl::Window* child = nullptr;
  // With a maximised child the first real popup arrives as position 1 and is brought back to 0, so
  // the numbers below hold in both cases.
  if (owl::MdiClient* client = GetClient()) {
    child = FromHandle(client->ActiveChildHandle(&maximized));
    // The maximised child's system menu takes position 0 of the bar.
    if (maximized) --index;
  }
  // A minimised child doesn't count as active, so the editing commands stay grey for it.
  bool active = child && child->Handle() && !IsIconic(child->Handle());

  // Puts the plain text back each time, so wording left from an earlier opening doesn't stay.
  if (index == 1 && openDatabase) ModifyMenuA(popup, 0, MF_BYPOSITION | MF_STRING, CM_EDIT_UNDO, "Undo");
  if (index == 0) {
    Enable(popup, CM_CLOSE_CHILD, active);
    // These start out grey; the active child, asked further down, can enable the ones it supports.
    Enable(popup, CM_SAVE, false);
    Enable(popup, CM_SAVE_TO_FILE, false);
    Enable(popup, CM_FORM_LINKS, false);
  }
  if (index == 1) {
    HWND focus = GetFocus();
    // A focus window that doesn't know EM_CANUNDO answers 0, which leaves Undo grey.
    Enable(popup, CM_EDIT_UNDO, active && focus && SendMessageA(focus, EM_CANUNDO, 0, 0) != 0);
    Enable(popup, CM_EDIT_CUT, active);
    Enable(popup, CM_EDIT_COPY, active);
    Enable(popup, CM_EDIT_DELETE, active);
    Enable(popup, CM_EDIT_PASTE, active && IsClipboardFormatAvailable(CF_TEXT));
  }
  // Comes after the frame's own defaults so that the child has the last word on them. It gets the
  // corrected position, and the high word marks the message as forwarded.
  if (active)
    child->Send(WM_INITMENUPOPUP, msg.wParam, MAKELPARAM(static_cast<WORD>(index), kForwardedPopup));
  if (index == 0 && openDatabase) {
    for (UINT command :
         {CM_OPEN_FORM, CM_DESIGN_REPORT, CM_NEW_OBJECT, CM_READ_TEMPLATE, CM_DELETE_FORM, CM_DELETE_REPORT})
      Enable(popup, command, true);
    return;
  }
  if (index == 2) {
    CheckMenuItem(popup, CM_TABLES_WINDOW, MF_BYCOMMAND | (tablesWindow_ ? MF_CHECKED : MF_UNCHECKED));
    return;
  }
  // This popup is known by its first item, not by its position.
  if (GetMenuItemID(popup, 0) == CM_OPEN_DATABASE) AddRecentDatabases(popup);
}

void FMgrMain::AddRecentDatabases(HMENU popup) {
  // Takes out the entries of the last opening and the separator before them; otherwise they would
  // pile up each time the menu opens.
  for (UINT command = CM_FIRST_RECENT_DATABASE; command <= CM_LAST_RECENT_DATABASE; ++command)
    DeleteMenu(popup, command, MF_BYCOMMAND);
  int last = GetMenuItemCount(popup) - 1;
  if (last >= 0 && (GetMenuState(popup, static_cast<UINT>(last), MF_BYPOSITION) & MF_SEPARATOR))
    DeleteMenu(popup, static_cast<UINT>(last), MF_BYPOSITION);
  RecentList recent(*App()->Ini(), kMaxRecentDatabases, "DBs", '\0');
  if (recent.Count() > 0) AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
  for (int i = 0; i < kMaxRecentDatabases; ++i) {
    const char* entry = recent.Entry(i);
    if (!entry) continue;
    // Entry 0 reads \"&1 \" and its name, and gets the first command id. Text and id both follow
    // the index, so a missing entry leaves a gap and the others keep their numbers.
    std::string text = "&" + std::to_string(i + 1) + " " + entry;
    AppendMenuA(popup, MF_STRING, CM_FIRST_RECENT_DATABASE + i, text.c_str());
  }
}

void FMgrMain::WMSize(owl::Message& msg) {
  // The default handling sizes the MDI client to the whole frame, so LayOut must come second to
  // make room for the bar. A minimised frame has no area to lay out.
  owl::MdiFrame::DefWndProc(msg);
  if (msg.SizeType() != SIZE_MINIMIZED) LayOut(msg.Width(), msg.Height());
}

void FMgrMain::LayOut(int width, int height) {
  DDStatusBar* bar = App() ? App()->StatusBar() : nullptr;
  int barHeight = 0;
  if (bar && bar->Handle()) {
    barHeight = bar->attr.h;
    // With a height of 600 and a bar of 20, the bar starts at 581 and the client is 580 high. The
    // bar reaches one pixel past the right and bottom edges. Without a bar the client gets
    // everything.
    MoveWindow(bar->Handle(), 0, height - barHeight + 1, width + 1, barHeight, TRUE);
  }
  if (HWND client = MdiClientHandle()) MoveWindow(client, 0, 0, width, height - barHeight, TRUE);
}

// Takes the commands in order: report commands, option pages, the fixed commands, then the ranges
// of recent entries. The help manager may be missing, so each help command checks for it.
void FMgrMain::DefCommandProc(owl::Message& msg) {
  TavrinApp* app = App();
  int id = msg.CommandId();
  HelpManager* help = app->Help();
  if (IsReportCommand(id)) {
    if (ReportManager* reports = app->Reports()) reports->DoCommand(id, nullptr);
    return;
  }
  if (OptionsStartPage(id) != 0) {
    if (app->Settings() && app->Messages())
      RunOptions(this, id, *app->Settings(), *app->Messages(), app->StatusBar());
    return;
  }
  switch (id) {
    case CM_PRINTER_SETUP:
      PrinterSetup();
      return;
    case CM_OPEN_DATABASE:
      OpenDatabaseCmd(0);
      return;
    case CM_CLOSE_DATABASE:
      CloseDatabase(true);
      return;
    case CM_TABLES_WINDOW:
      ToggleTablesWindow();
      return;
    case CM_UPDATE_TABLES_WINDOW:
      if (tablesWindow_) tablesWindow_->RefreshStatus(-1);
      return;
    case CM_NEW_DATABASE:
      NewDatabase();
      return;
    case CM_NEW_OBJECT:
      NewObject();
      return;
    case CM_OPEN_FORM:
      OpenForm();
      return;
    case CM_DELETE_FORM:
      DeleteForm();
      return;
    case CM_READ_TEMPLATE:
      OpenTemplateFile();
      return;
    case CM_SAVE_DESKTOP:
      // Without an id SaveDesktop asks for one in its dialog; Destroy gives a fixed id and gets no
      // dialog.
      SaveDesktop(nullptr, nullptr);
      return;
    case CM_HELP_CONTENTS:
      if (help) help->Help(kHelpIndex, 0);
      return;
    case CM_HELP_SEARCH:
      if (help) help->Help(kHelpPartialKey, 0);
      return;
    case CM_HELP_KEYBOARD:
      if (help) help->Help(kHelpContext, kHelpKeyboardTopic);
      return;
    case CM_HELP_COMMANDS:
      if (help) help->Help(kHelpContext, kHelpCommandsTopic);
      return;
    case CM_HELP_PROCEDURES:
      if (help) help->Help(kHelpContext, kHelpProceduresTopic);
      return;
    case CM_HELP_USING:
      if (help) help->Help(kHelpHelpOnHelp, 0);
      return;
    case CM_HELP_CONTEXT:
      if (help) help->Help(kHelpContext, 0);
      return;
    default:
      break;
  }
  // The ids in a range stand for positions in a list, so the first recent form becomes index 0.
  // After a range command control still goes on to the base class, unlike the cases above, which
  // return.
  if (id >= CM_FIRST_RECENT_DATABASE && id <= CM_LAST_RECENT_DATABASE) {
    OpenDatabaseCmd(id);
  } else if (id >= CM_FIRST_RECENT_FORM && id <= CM_LAST_RECENT_FORM) {
    OpenRecentForm(id - CM_FIRST_RECENT_FORM);
  } else if (id >= CM_FIRST_RECENT_REPORT && id <= CM_LAST_RECENT_REPORT_CHOICE) {
    if (ReportManager* reports = app->Reports()) reports->DoCommand(id, nullptr);
  }
  owl::MdiFrame::DefCommandProc(msg);
}

// Calls itself for nested entries. A submenu belongs to the menu it is appended to, so the caller
// destroys only the one returned.
HMENU FMgrMain::MakePopupMenu(const std::vector<FastMenuEntry>& entries) {
  HMENU menu = CreatePopupMenu();
  for (const FastMenuEntry& entry : entries) {
    switch (entry.kind) {
      case FastMenuEntry::kItem:
        AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(entry.command), entry.text.c_str());
        break;
      case FastMenuEntry::kSeparator:
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        break;
      case FastMenuEntry::kPopup:
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(MakePopupMenu(entry.children)),
                    entry.text.c_str());
        break;
    }
  }
  return menu;
}

void FMgrMain::ShowDesktopPopup(POINT screenPoint) {
  TavrinApp* app = App();
  SettingsStore* settings = app->Settings();
  if (!openDatabase) return;
  std::string codes = settings->GetString(kFastMenu);
  if (codes.empty()) return;

  int formLimit = settings->GetInt(kMaxRecentForms);
  // A limit outside 1 to 6 is replaced by 6: both 0 and 9 give 6.
  if (formLimit < 1 || formLimit > kMaxRecent) formLimit = kMaxRecent;
  RecentList forms(*app->Ini(), formLimit, OpenDatabaseId(), "Forms", ';');
  std::vector<std::string> formTexts;
  for (int i = 0; i < forms.Count(); ++i) formTexts.push_back(forms.EntryData(i));
  std::vector<std::string> reportTexts;
  if (ReportManager* reports = app->Reports()) {
    if (std::unique_ptr<RecentList> recent = reports->GetRecentList()) {
      for (int i = 0; i < recent->Count(); ++i) reportTexts.push_back(recent->Entry(i));
    }
  }

  HMENU menu = MakePopupMenu(BuildFastMenu(codes, formTexts, reportTexts));
  // Must be set before the menu is shown, because OpenFormById places the chosen form at this
  // point. It is kept in client coordinates, while TrackPopupMenu wants the screen's.
  popupPoint_ = screenPoint;
  ScreenToClient(Handle(), &popupPoint_);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, Handle(), nullptr);
  // The choice arrives as a command carrying only an id, so the menu is no longer needed when it
  // is handled.
  DestroyMenu(menu);
}
