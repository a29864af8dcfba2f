// Entry of the font and colour window tests, run under Xvfb. "pick-custom
// INI" is the second run of the program in the custom colour test.
#include <cstring>

#include "tests/services/DialogTestMain.h"

int PickCustomColor(const char* iniPath);

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "pick-custom") == 0)
    return RunInDialogFrame("Font and colour tests", [&] { return PickCustomColor(argv[2]); });
  return RunDialogTests(argc, argv, "Font and colour tests");
}
