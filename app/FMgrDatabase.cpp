// The frame's opening and closing of databases. The database engine is not
// built yet, so no database opens: opening answers null, closing finds
// nothing to close, and creating a database does nothing. The choice of the
// start-up database is complete.
#include "app/FMgrMain.h"

#include "app/CommandLine.h"
#include "app/OpSys.h"
#include "app/OpenDatabase.h"
#include "app/SettingsStore.h"
#include "app/TavrinApp.h"
#include "app/TvSprite.h"

Database* openDatabase = nullptr;

const char* OpenDatabaseId() { return ""; }

const char* OpenDatabaseDescription() { return ""; }

Database* FMgrMain::OpenDatabaseAt(const char*, bool) { return openDatabase; }

void FMgrMain::OpenDatabaseCmd(int) {}

int FMgrMain::CloseDatabase(bool) { return 1; }

int FMgrMain::NewDatabase() { return 0; }

void FMgrMain::OpenStartupDatabase()
{
  TavrinApp* app = App();
  if (TvSprite* splash = app->Splash())
    SetWindowPos(splash->Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  std::string named = DatabaseArgument(app->CommandLineDatabase().Text());
  if (!named.empty()) OpenDatabaseAt(named.c_str(), true);
  SettingsStore* settings = app->Settings();
  if (!openDatabase && settings->GetInt(kOpenLastDB)) {
    std::string lastDir = settings->GetString(kLastDir);
    if (!lastDir.empty()) OpSys().SwitchToDirectory(lastDir.c_str());
    std::string lastDb = settings->GetString(kLastDB);
    if (!lastDb.empty()) OpenDatabaseAt(lastDb.c_str(), true);
  }
  ShowWindow(Handle(), SW_SHOW);
  app->CloseSplash();
}
