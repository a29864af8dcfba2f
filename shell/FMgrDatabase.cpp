// The frame's opening, creating and closing of the one open database.
//
//   no database (menu 10, caption the application's name, pointer null)
//     --OpenDatabaseAt-->        database open (menu 11, caption with the
//                                description, pointer set)
//     <--CloseDatabaseObjects--
// Opening another database closes the current one first; when the user
// refuses there, the current one stays open and nothing else happens.
#include "shell/FMgrMain.h"

#include <vector>

#include <string>

#include "shell/CommandLine.h"
#include "services/files/HostPath.h"
#include "services/messages/MsgMgr.h"
#include "services/files/OpSys.h"
#include "shell/OpenDatabase.h"
#include "services/settings/RecentList.h"
#include "services/settings/SettingsStore.h"
#include "services/windows/WindowHelpers.h"
#include "shell/TavrinApp.h"
#include "shell/TvSprite.h"
#include "services/files/WinFileChooser.h"
#include "db/tables/BtrieveTable.h"
#include "db/dictionary/DataDictionary.h"
#include "db/Database.h"
#include "db/notices/DbChangeNotifier.h"
#include "db/dictionary/SystemTables.h"
#include "dbtools/diagnostics/DatabaseDiagnostics.h"
#include "dbtools/diagnostics/TvDiagWin.h"
#include "dbtools/dictionary/NewDatabaseDialog.h"
#include "reports/model/ReportManager.h"
#include "resources/ResourceIds.h"

// The one open database, null when there is none. The frame's code below creates and deletes it;
// other code reaches it through this pointer.
Database* openDatabase = nullptr;

namespace {

// The recent databases: read with six entries, added to with four.
constexpr int kRecentShown = 6;
constexpr int kRecentKept = 4;
const char kRecentName[] = "DBs";
// A database with at most this many tables shows the Tables Window.
constexpr int kFewTables = 4;

// Whether the file-name part of a Windows path has an extension.
bool HasFileExtension(const std::string& path) {
  // The dot has to come after the last separator: in "C:\data.v2\ORDERS" it belongs to a
  // directory, so the name has no extension.
  size_t name = path.find_last_of("\\/:");
  size_t dot = path.rfind('.');
  return dot != std::string::npos && (name == std::string::npos || dot > name);
}

// The host path of the dictionary a Windows path names. The extension is
// added on this side, so that Windows finds the file whatever its case.
std::string DictionaryHostPath(const char* path) {
  std::string name = path;
  if (!HasFileExtension(name)) name += ".DDF";
  return HostPath(name.c_str());
}

std::string CurrentDirectory() {
  std::string directory(MAX_PATH + 1, '\0');
  for (;;) {
    // On success the length excludes the terminating null and is below the buffer size. When the
    // buffer is too small, the call returns the size it needs, and the loop tries again with a
    // larger one.
    DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(directory.size()), &directory[0]);
    if (length == 0) return std::string();
    if (length < directory.size()) {
      directory.resize(length);
      return directory;
    }
    directory.resize(length + 1);
  }
}

std::string WithBackslash(std::string directory) {
  // "C:\DATA" gains a backslash, while the root "C:\" already ends in one and stays as it is.
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  return directory;
}

}  // namespace

const char* OpenDatabaseId() {
  // The static string keeps the returned pointer valid until the next call, which overwrites the
  // text. Callers that need it longer must copy it.
  static std::string id;
  id = openDatabase ? openDatabase->GetId() : std::string();
  return id.c_str();
}

const char* OpenDatabaseDescription() {
  static std::string description;
  DictionaryHeader* header = openDatabase ? openDatabase->GetHeader() : nullptr;
  description = header ? header->Description() : std::string();
  return description.c_str();
}

// Does not close a database that is already open: callers must do so first, or the old pointer is
// overwritten without being deleted. Returns null when nothing was opened.
Database* FMgrMain::OpenDatabaseAt(const char* path, bool reportFailure) {
  TavrinApp* app = App();
  DbChangeNotifier* notifier = app->ChangeNotifier();
  if (!chooser_) chooser_ = std::make_unique<WinFileChooser>(Handle(), nullptr, app->Messages());
  bool named = path && *path;
  std::string host = named ? DictionaryHostPath(path) : std::string();
  Database* database = nullptr;
  // A named path that has no host path creates no object and is then handled as a failed opening.
  if (!named || !host.empty()) {
    database = new Database(named ? host.c_str() : nullptr, HostPath(app->ProgramDirectory().Text()),
                            chooser_.get());
  }
  openDatabase = database;
  if (!database || !database->IsOpen()) {
    delete database;
    // The global was set before the check, so a failure has to clear it again; otherwise it would
    // point to the deleted object.
    openDatabase = nullptr;
    if (reportFailure) app->Messages()->Notify(IDS_DATABASE_NOT_OPENED, named ? path : "");
    if (notifier) notifier->SetDatabaseId(nullptr);
    return nullptr;
  }
  // Opening the dictionary made its directory the current one.
  SyncCurrentDirectory();

  DataDictionary* dictionary = database->GetDictionary();
  // An older dictionary is converted before its ID is passed on and before the forms table is
  // opened, so both steps work on the converted one.
  if (dictionary->Header().Version() < kDictionaryVersion) SystemTables::Convert(*dictionary);
  if (notifier) notifier->SetDatabaseId(dictionary->Header().DatabaseId().c_str());

  formsTable_ = std::make_unique<BtrieveTable>(database, "_FORMS");
  if (!formsTable_->IsValid() || formsTable_->Open(0) != 0) {
    // A missing forms table is reported but does not stop the opening. The pointer stays null, so
    // its users must test it.
    formsTable_.reset();
    app->Messages()->Notify(IDS_NO_FORMS_TABLE);
  }
  if (ReportManager* reports = app->Reports()) reports->SetDatabase(database);

  UpdateCaption();
  SetMainMenu(IDM_MAIN_DATABASE);
  SettingsStore* settings = app->Settings();
  // A database with three tables passes this test even when the stored setting is 0.
  if (settings->GetInt(kTableWindowOpen) || database->GetTableCount() <= kFewTables) ToggleTablesWindow();
  RestoreLastDesktop();

  DiagWindowHost diagnosticsHost(this, *app->Messages());
  DatabaseDiagnostics diagnostics(&diagnosticsHost, database, nullptr);
  diagnostics.Run(settings->GetInt(kDBDiagLevel), false);
  return database;
}

void FMgrMain::OpenDatabaseCmd(int command) {
  // While a database is open, its first recent entry does nothing; returning here avoids the
  // question about closing.
  if (openDatabase && command == CM_FIRST_RECENT_DATABASE) return;
  // Nothing is remembered at this point, because the end of this method records whatever is open
  // by then.
  if (!CloseDatabase(false)) return;
  if (command >= CM_FIRST_RECENT_DATABASE && command <= CM_LAST_RECENT_DATABASE) {
    RecentList recent(*App()->Ini(), kRecentShown, kRecentName, '\0');
    int index = command - CM_FIRST_RECENT_DATABASE;
    if (const char* entry = recent.Entry(index)) {
      std::string path = entry;
      // An entry that fails to open is dropped from the list, so it is not offered again.
      if (!OpenDatabaseAt(path.c_str(), true)) recent.Remove(index);
    }
  } else if (command == 0) {
    // Without a path no failure is reported.
    OpenDatabaseAt(nullptr, false);
  }
  // Also runs after a failed opening. It then stores an empty last database, and the next start
  // has none to reopen.
  RememberDatabase();
}

void FMgrMain::OpenStartupDatabase() {
  TavrinApp* app = App();
  // Takes the splash window out of the topmost group, so that it does not cover messages shown
  // while the database opens.
  if (TvSprite* splash = app->Splash())
    SetWindowPos(splash->Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  std::string named = DatabaseArgument(app->CommandLineDatabase().Text());
  // The command line comes first. If its database fails to open, the last one is still tried below
  // when the setting asks for it.
  if (!named.empty() && OpenDatabaseAt(named.c_str(), true)) RememberDatabase();
  SettingsStore* settings = app->Settings();
  if (!openDatabase && settings->GetInt(kOpenLastDB)) {
    std::string lastDir = settings->GetString(kLastDir);
    // The last database is stored as an ID without its directory, so the directory must be made
    // current before opening it.
    if (!lastDir.empty()) OpSys().SwitchToDirectory(lastDir.c_str());
    std::string lastDb = settings->GetString(kLastDB);
    if (!lastDb.empty()) OpenDatabaseAt(lastDb.c_str(), true);
  }
  ShowWindow(Handle(), SW_SHOW);
  app->CloseSplash();
  // A diagnostics report of the start-up database opened while the frame
  // was hidden.
  BringOwnedWindowsToFront(Handle());
}

void FMgrMain::RememberDatabase() {
  TavrinApp* app = App();
  SettingsStore* settings = app->Settings();
  // Counts on opening having left the database's directory as the current one.
  std::string directory = CurrentDirectory();
  settings->SetString(kLastDir, directory.c_str());
  std::string id = openDatabase ? openDatabase->GetId() : std::string();
  settings->SetString(kLastDB, id.c_str());
  if (!openDatabase) return;
  RecentList recent(*app->Ini(), kRecentKept, kRecentName, '\0');
  // The directory "C:\DATA" and the ID "ORDERS" are added as "C:\DATA\ORDERS".
  recent.Add((WithBackslash(directory) + id).c_str(), nullptr, true);
}

int FMgrMain::CloseDatabase(bool remember) {
  TavrinApp* app = App();
  SettingsStore* settings = app->Settings();
  if (!openDatabase) {
    if (remember) RememberDatabase();
    return 1;
  }
  // The question comes before anything is saved or closed, so a refusal changes nothing.
  if (settings->GetInt(kConfirmCloseDatabase) &&
      app->Messages()->Ask(IDS_ASK_CLOSE_DATABASE, OpenDatabaseId()) != kAnswerYes)
    return 0;
  // The desktop is saved while its windows are still open; after CloseChildren there would be
  // nothing left to record.
  if (settings->GetInt(kSaveDesktop)) SaveDesktop(kLastDesktopId, kLastDesktopDescription);
  if (remember) RememberDatabase();
  // Read before the children close, since the Tables Window may be among them.
  settings->SetInt(kTableWindowOpen, tablesWindow_ ? 1 : 0);
  // Children close before the database they may be using is deleted. If this fails, the database
  // stays open and the caller gets 0.
  if (!CloseChildren()) return 0;
  return CloseDatabaseObjects();
}

int FMgrMain::CloseDatabaseObjects() {
  TavrinApp* app = App();
  // A modeless diagnostics report describes the database that closes.
  if (openDatabase) {
    // Handles are collected first, because closing a report inside ForEach could change the child
    // list being walked.
    std::vector<HWND> reports;
    ForEach([&](owl::Window& child) {
      if (dynamic_cast<TvDiagWin*>(&child) && child.Handle()) reports.push_back(child.Handle());
    });
    // Sent, not posted, so that each report has handled the command before the database is
    // deleted.
    for (HWND report : reports) SendMessageA(report, WM_COMMAND, IDOK, 0);
  }
  while (openDatabase) {
    // The forms table and the report manager were given this database, so both let go of it before
    // the object is deleted.
    if (formsTable_) formsTable_->Close();
    formsTable_.reset();
    if (ReportManager* reports = app ? app->Reports() : nullptr) reports->SetDatabase(nullptr);
    delete openDatabase;
    openDatabase = nullptr;
  }
  // The caption and menu are reset only while both windows exist, so this method can also run
  // without them.
  if (Handle() && MdiClientHandle()) {
    UpdateCaption();
    SetMainMenu(IDM_MAIN_NO_DATABASE);
  }
  return 1;
}

int FMgrMain::NewDatabase() {
  TavrinApp* app = App();
  if (app->LowMemory()) {
    app->Messages()->Notify(IDS_LOW_MEMORY);
    return 0;
  }
  if (!CloseDatabase(false)) return 0;
  int created = RunNewDatabase();
  // RunNewDatabase reports success once the dictionary is made, even if opening it then failed;
  // hence the second test.
  if (created && openDatabase) RememberDatabase();
  return created;
}

int FMgrMain::RunNewDatabase() {
  TavrinApp* app = App();
  NewDatabaseRequest request;
  NewDatabaseDialog dialog(this, IDD_NEW_DATABASE, request);
  if (dialog.Execute() != IDOK) return 0;
  if (!chooser_) chooser_ = std::make_unique<WinFileChooser>(Handle(), nullptr, app->Messages());
  {
    // The inner block destroys this dictionary object before OpenDatabaseAt opens the newly made
    // one from disk.
    DataDictionary dictionary(HostPath(app->ProgramDirectory().Text()), chooser_.get());
    dictionary.Clear();
    if (!AddSystemTables(dictionary, &request)) return 0;
  }
  // Set before the opening, which reads it to decide whether to show the Tables Window.
  app->Settings()->SetInt(kTableWindowOpen, 1);
  OpenDatabaseAt((WithBackslash(request.directory) + request.databaseId).c_str(), true);
  return 1;
}

int FMgrMain::AddSystemTables(DataDictionary& dictionary, const NewDatabaseRequest* request) {
  int status;
  // Without a request the tables are added with no ID, description or directory given. With one,
  // its directory is first turned into a host path.
  if (!request) {
    status = SystemTables::Add(dictionary, nullptr, nullptr, nullptr);
  } else {
    // A directory without a host path has no place for the dictionary.
    std::string directory = HostPath(request->directory.c_str());
    status = directory.empty() ? kDdCannotCreate
                               : SystemTables::Add(dictionary, request->databaseId.c_str(),
                                                   request->description.c_str(), directory.c_str());
  }
  // Failures from either branch meet here: the user sees the status number and the caller gets 0.
  if (status != 0) {
    App()->Messages()->Notify(IDS_DICTIONARY_SAVE_ERROR, status);
    return 0;
  }
  return 1;
}
