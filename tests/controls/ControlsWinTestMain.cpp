// Runs the window tests of the custom controls in one Winelib process; the
// record list's class is registered once, as the application does.
#include <gtest/gtest.h>
#include <windows.h>

#include "controls/scrollwindow/ScrollWindow.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!REGISTERSWCLASS(GetModuleHandleA(nullptr))) return 2;
  return RUN_ALL_TESTS();
}
