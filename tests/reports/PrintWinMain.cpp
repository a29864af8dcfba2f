// Entry of the print window tests, run under Xvfb. "hold-pages FILE" runs
// the other copy of the page-file test instead.
#include <cstring>

#include "tests/services/DialogTestMain.h"

int HoldPageFiles(const char* listFile);

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "hold-pages") == 0) return HoldPageFiles(argv[2]);
  return RunDialogTests(argc, argv, "Print tests");
}
