// The list window itself opened and paged over a table of 1,000,000 records
// against the same over one of 100, in the program's own frame under Wine.
// A session opens the stored list (File Open's road: the design read, the
// view opened, the window and its children made, the first rows read and
// painted), pages and scrolls it down and up by keys, sends it to its end
// and back, and closes it; each step is dispatched and painted before the
// next. The keys stay within the first 100 records but for End, so both
// tables are asked the same.
//
// The two databases take turns chunk by chunk (the frame opens one, then
// the other; opening a database is not timed), the one that goes first
// changing every chunk; a figure is the median of the chunks' ms a session.
// Prints both and their ratio (goal: under 2).
//
// Run by hand under a display, in the build tree's prefix:
//   WINEPREFIX=build/wine/testprefix scripts/wine-test.sh build/wine/bench/listwindow_bench.exe [records]
// Files go to /dev/shm unless TAVRIN_BENCH_DIR names another place.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/PeopleBench.h"
#include "db/tables/BtrieveTable.h"
#include "db/Database.h"
#include "db/fields/Field.h"
#include "designs/ListDesign.h"
#include "forms/datawindow/ScrollForm.h"
#include "designs/FormsRecord.h"
#include "platform/btrieve/BtrCall.h"
#include "platform/owl/MessageBoxSeam.h"
#include "resources/ResourceIds.h"
#include "shell/FMgrMain.h"
#include "shell/OpenDatabase.h"
#include "shell/TavrinApp.h"
#include "tests/db/ShopDatabase.h"
#include "tests/designs/DesignFixture.h"
#include "tests/shell/OpenForms.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kSmallRecords = 100;
constexpr int kSessionsPerChunk = 5;
constexpr int kChunks = 9;
const char kListId[] = "PEOPLIST";

std::string WindowsPath(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The shop database with n people and a stored list of them.
void MakeSide(const std::string& dir, long n) {
  MakeShopDatabase(dir);
  Database db((dir + "/SHOP").c_str(), dir, nullptr);
  Check(db.IsOpen(), "opening the database");
  FillPeople(db, n);
  BtrieveTable forms(db.GetDictionary(), "_FORMS");
  Check(forms.Open(0) == 0, "opening _FORMS");
  Check(StoreDesign(forms, *FixtureListOver(kListId, "PEOPLE", "NAME,CITY,AGE"), "SHOP", nullptr) == 0,
        "storing the list");
  forms.Close();
}

void Settle() {
  PumpFor(0, [] { return true; });
}

// Sends a key to the grid and lets the list paint what it shows.
void Press(HWND grid, UINT key) {
  SendMessageA(grid, WM_KEYDOWN, key, 1);
  UpdateWindow(grid);
  Settle();
}

// One session: ms from File Open's road to the list closed again.
double Session(FMgrMain* frame) {
  const auto start = Clock::now();
  ScrollForm* list = OpenStoredList(frame, kListId);
  Check(list && list->Grid(), "opening the list");
  Settle();
  UpdateWindow(frame->Handle());
  HWND grid = list->Grid();
  SetFocus(grid);
  for (int i = 0; i < 4; ++i) Press(grid, VK_NEXT);
  for (int i = 0; i < 20; ++i) Press(grid, VK_DOWN);
  for (int i = 0; i < 4; ++i) Press(grid, VK_PRIOR);
  Press(grid, VK_END);
  Press(grid, VK_HOME);
  for (int i = 0; i < 20; ++i) Press(grid, VK_UP);
  SendMessageA(frame->Handle(), WM_COMMAND, CM_CLOSE_CHILD, 0);
  Settle();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long records = argc > 1 ? std::max(kSmallRecords, std::atol(argv[1])) : 1000000;
  const char* base = std::getenv("TAVRIN_BENCH_DIR");
  if (!base) base = "/dev/shm";
  std::string dirs[2] = {std::string(base) + "/listwindow_small.XXXXXX",
                         std::string(base) + "/listwindow_large.XXXXXX"};
  for (std::string& dir : dirs) Check(mkdtemp(dir.data()) != nullptr, "the work folder");
  BtrInit("");
  MakeSide(dirs[0], kSmallRecords);
  MakeSide(dirs[1], records);
  BtrStop();

  // The program's initialisation file beside it: no Welcome screen, no
  // questions on closing, no diagnostics window when the list opens.
  char module[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, module, sizeof module);
  std::string ini = module;
  ini = ini.substr(0, ini.rfind('.')) + ".INI";
  const std::string settings =
      "[Tavrin]\r\nWelcome=0\r\n[Confirmation]\r\nCloseDatabase=0\r\n[Diagnostics]\r\nFormDiagLevel=4\r\n";
  HANDLE file =
      CreateFileA(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  Check(file != INVALID_HANDLE_VALUE &&
            WriteFile(file, settings.data(), static_cast<DWORD>(settings.size()), &written, nullptr) &&
            written == settings.size(),
        "writing the initialisation file");
  CloseHandle(file);
  owl::SetMessageBoxAnswerer([](HWND, const char* text, const char*, UINT) {
    std::fprintf(stderr, "listwindow_bench: message \"%s\"\n", text ? text : "");
    return IDNO;
  });

  const std::string paths[2] = {WindowsPath(dirs[0] + "/SHOP.DDF"), WindowsPath(dirs[1] + "/SHOP.DDF")};
  std::vector<double> figures[2];
  {
    TavrinApp app(TavrinApp::kAppName, GetModuleHandleA(nullptr), nullptr, paths[0].c_str(), SW_SHOWNORMAL);
    app.InitApplication();
    app.InitInstance();
    PumpFor(30000, [] { return openDatabase != nullptr; });
    auto* frame = static_cast<FMgrMain*>(app.MainWindow());
    Check(frame && openDatabase, "opening the first database");
    ShowWindow(frame->Handle(), SW_SHOWMAXIMIZED);
    int open = 0;
    const bool showChunks = std::getenv("TAVRIN_BENCH_CHUNKS") != nullptr;
    for (int chunk = -1; chunk < kChunks; ++chunk) {
      // Chunk -1 warms both sides and is not counted.
      for (int turn = 0; turn < 2; ++turn) {
        const int side = chunk % 2 == 0 ? turn : 1 - turn;
        if (side != open) {
          Check(frame->CloseDatabase(false) == 1, "closing a database");
          Check(frame->OpenDatabaseAt(paths[side].c_str(), true) != nullptr, "opening a database");
          Settle();
          open = side;
        }
        double total = 0;
        for (int i = 0; i < kSessionsPerChunk; ++i) total += Session(frame);
        if (chunk >= 0) figures[side].push_back(total / kSessionsPerChunk);
      }
      if (showChunks && chunk >= 0)
        std::printf("chunk %2d: %9.2f ms  %9.2f ms\n", chunk, figures[0].back(), figures[1].back());
    }
    SendMessageA(frame->Handle(), WM_CLOSE, 0, 0);
    PumpFor(2000, [frame] { return !frame->Handle(); });
  }
  const double smallMs = Median(figures[0]), largeMs = Median(figures[1]);
  std::printf("list window opened, paged and closed, median of %d chunks of %d sessions\n", kChunks,
              kSessionsPerChunk);
  std::printf("%10s %14s\n", "records", "ms a session");
  std::printf("%10ld %14.2f\n", kSmallRecords, smallMs);
  std::printf("%10ld %14.2f\n", records, largeMs);
  std::printf("ratio %ld / %ld: %.2f (goal: under 2)\n", records, kSmallRecords, largeMs / smallMs);
  std::system(("rm -rf '" + dirs[0] + "' '" + dirs[1] + "'").c_str());
  return 0;
}
