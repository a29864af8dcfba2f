// Entry of the label and envelope print tests, run under Xvfb.
#include "tests/services/DialogTestMain.h"

int main(int argc, char** argv) { return RunDialogTests(argc, argv, "Label tests"); }
