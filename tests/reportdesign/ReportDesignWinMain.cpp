// Entry of the report designer's window tests, run under Xvfb.
#include "tests/services/DialogTestMain.h"

int main(int argc, char** argv) { return RunDialogTests(argc, argv, "Report designer tests"); }
