# Opening, creating and closing the database, and the desktop object
# windows with their MDI host and the desktop. Included by
# app/CMakeLists.txt after the program.
if(TAVRIN_WINE)
  target_sources(app_shell PRIVATE
    HostPath.cpp
    WinFileChooser.cpp
    DesktopObjectWindow.cpp
    TvMDIChild.cpp
    DesktopClient.cpp)
endif()
