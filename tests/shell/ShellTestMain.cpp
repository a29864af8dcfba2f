// Runs the window tests of the program's start-up, frame, menus and dialogs
// in one Winelib process under Xvfb.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
