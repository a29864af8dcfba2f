# Tests of the program's start-up, frame, menus and dialogs. Included by
# tests/app/CMakeLists.txt.
tavrin_native_test(app_program_tests
  SOURCES
    BtrieveOptionsTest.cpp
    CommandLineTest.cpp
    WindowPosTest.cpp
    FastMenuTest.cpp
  LIBS app_core)

tavrin_wine_gtest(app_shell_tests
  SOURCES
    ShellTestMain.cpp
    ShellFixture.cpp
    TavrinAppTest.cpp
    FMgrMainTest.cpp
    MenuMergeTest.cpp
    StartScreensTest.cpp
  LIBS app_shell
  RC ../../resources/Tavrin.rc)
