# Tests of opening, creating and closing databases, of the desktop windows,
# and of change notices between running copies of the program. Included by
# tests/app/CMakeLists.txt.
tavrin_wine_gtest(app_database_tests
  SOURCES
    ShellTestMain.cpp
    ShellFixture.cpp
    DatabaseFixture.cpp
    OpenDatabaseTest.cpp
    NewDatabaseTest.cpp
    DesktopWindowsTest.cpp
  LIBS app_shell
  RC ../../resources/Tavrin.rc)

tavrin_wine_gtest(app_running_copies_tests
  SOURCES
    RunningCopiesTest.cpp
    ShellFixture.cpp
    DatabaseFixture.cpp
  LIBS app_shell
  RC ../../resources/Tavrin.rc)
