// A running copy for the integrity crash test: reads the database directory
// on its first line, prints "ready", then deletes the parents of PARENT one
// after the other through the integrity handler, answering every question
// Yes, until it is killed or no parent is left.
#include <cstdio>
#include <iostream>
#include <string>

#include "db/Database.h"
#include "db/views/DatabaseView.h"
#include "forms/records/RefIntegrity.h"
#include "platform/btrieve/BtrCall.h"
#include "services/messages/MessageBoxes.h"

namespace {

class YesHost : public RefIntegrityHost {
 public:
  int Ask(int, const std::string&) override { return kAnswerYes; }
  void Tell(int, const std::string&) override {}
  void TableChanged(const std::string&) override {}
};

}  // namespace

int main() {
  std::string directory;
  if (!std::getline(std::cin, directory)) return 2;
  BtrInit("");
  Database database((directory + "/RI.DDF").c_str(), directory, nullptr);
  if (!database.IsOpen()) return 3;
  DatabaseView view(&database, "PARENT", "PID", 0);
  if (view.OpenView(0, 1) != 0) return 4;
  YesHost host;
  RefIntegrity handler(&database, &host, &view);
  // Ready once the dependents are open: the deletes start at once.
  handler.OpenDependents();
  std::cout << "ready" << std::endl;
  int32_t position = 0;
  while (view.Get(btr::kOpGetFirst, &position) == 0 && view.GetPosition(&position) == 0)
    handler.DeleteRecord(position);
  BtrStop();
  return 0;
}
