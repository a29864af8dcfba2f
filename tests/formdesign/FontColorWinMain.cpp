// Entry of the font and colour window tests, run under Xvfb. "pick-custom
// INI ANSWER" is the second run of the program in the custom colour test.
#include <cstring>

#include "tests/services/DialogTestMain.h"

int PickCustomColor(const char* iniPath, const char* answerPath);

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "pick-custom") == 0)
    return RunInDialogFrame("Font and colour tests", [&] { return PickCustomColor(argv[2], argv[3]); });
  return RunDialogTests(argc, argv, "Font and colour tests");
}
