// Entry of the print window tests, run under Xvfb.
#include "tests/services/DialogTestMain.h"

int main(int argc, char** argv) { return RunDialogTests(argc, argv, "Print tests"); }
