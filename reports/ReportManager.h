// Stand-in for the report manager of the report engine, which is not built
// yet: it keeps no tables, runs no report and opens nothing, so the frame's
// report commands do nothing and closing is never refused for a report.
#pragma once

class Database;
class RecentList;
class Report;

namespace owl {
class Window;
}

class ReportManager {
 public:
  explicit ReportManager(owl::Window* mainWindow);

  // Runs a report command; 1 when it opened something.
  int DoCommand(int command, const char* reportId, int, int, int);
  // Starts a new report of the subtype in the report designer; 1 when it
  // opened one.
  int NewReport(int, int, int) { return 0; }
  // The report of the id, loaded from _REPORTS (action 1 loads it; flags
  // bit 1 keeps it out of the recent reports); null when there is none.
  Report* SelectReport(int, int, const char*) { return nullptr; }
  // 0, after its message, while a report runs; otherwise 1.
  int CanClose() { return 1; }
  // Binds the manager to the open database (null: none); the report
  // manager opens _REPORTS and _STYLES of it.
  void SetDatabase(Database*) {}
  // The recent reports of the open database, or null without one.
  RecentList* GetRecentList() { return nullptr; }
};
