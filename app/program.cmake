# The program: entry, application object, main frame, menus, splash, Welcome
# and About. Included by app/CMakeLists.txt.
target_sources(app_core PRIVATE
  BtrieveOptions.cpp
  CommandLine.cpp
  WindowPos.cpp
  FastMenu.cpp)

if(TAVRIN_WINE)
  add_library(app_shell STATIC
    ModuleName.cpp
    MenuMerge.cpp
    MenuHelp.cpp
    TvSprite.cpp
    WelcomeDialog.cpp
    AboutDialog.cpp
    FMgrMain.cpp
    FMgrDatabase.cpp
    TavrinApp.cpp)
  target_link_libraries(app_shell PUBLIC app_win app_dialogs app_options owl controls db_notifier db_sort_win dblib_loader btrieve reports dbtools)

  # The resource script and what it pulls in.
  set(TAVRIN_RESOURCE_FILES
    ${CMAKE_SOURCE_DIR}/resources/ResourceIds.h
    ${CMAKE_SOURCE_DIR}/resources/Strings.rc
    ${CMAKE_SOURCE_DIR}/resources/MenuHelp.rc
    ${CMAKE_SOURCE_DIR}/resources/Menus.rc
    ${CMAKE_SOURCE_DIR}/resources/ShellDialogs.rc
    ${CMAKE_SOURCE_DIR}/resources/Controls.rc
    ${CMAKE_SOURCE_DIR}/resources/Processes.rc
    ${CMAKE_SOURCE_DIR}/resources/GaugeTop.bmp
    ${CMAKE_SOURCE_DIR}/resources/GaugeBottom.bmp
    ${CMAKE_SOURCE_DIR}/resources/GaugeCap.bmp
    ${CMAKE_SOURCE_DIR}/resources/BuiltinData.rc
    ${CMAKE_SOURCE_DIR}/resources/Desktop.rc
    ${CMAKE_SOURCE_DIR}/resources/DatabaseDialogs.rc
    ${CMAKE_SOURCE_DIR}/resources/Tavrin.ico
    ${CMAKE_SOURCE_DIR}/resources/Splash.bmp
    CACHE INTERNAL "files of the program's resource script")

  # TAVRIN.EXE, with DB.DLL and a first TAVRIN.INI beside it.
  add_executable(tavrin Main.cpp)
  set_target_properties(tavrin PROPERTIES OUTPUT_NAME TAVRIN SUFFIX ".EXE")
  target_link_options(tavrin PRIVATE -mwindows)
  target_link_libraries(tavrin PRIVATE app_shell ctl3d)
  tavrin_wine_resources(tavrin ../resources/Tavrin.rc ${TAVRIN_RESOURCE_FILES})
  tavrin_place_db_library(tavrin)
  add_custom_command(TARGET tavrin POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/resources/TAVRIN.INI
            -DTARGET=$<TARGET_FILE_DIR:tavrin>/TAVRIN.INI
            -P ${CMAKE_CURRENT_SOURCE_DIR}/CopyIfMissing.cmake)
endif()
