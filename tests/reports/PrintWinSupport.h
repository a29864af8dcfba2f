// Shared pieces of the print window tests: the dialog test frame's main
// window, recorded message boxes and their standing answer.
#pragma once

#include "tests/services/DialogTestMain.h"
