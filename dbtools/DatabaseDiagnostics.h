// Stand-in for the database diagnostics of the database design tools,
// which are not built yet: a run examines nothing and finds nothing.
#pragma once

class Database;

namespace owl {
class Window;
}

class DatabaseDiagnostics {
 public:
  DatabaseDiagnostics(owl::Window* frame, Database* database, int options);

  // Runs once with a threshold level and a modal flag: the highest level
  // found (4 Fatal Error down to 0), -1 without a database.
  int Run(int threshold, int modal);

 private:
  Database* database_;
};
