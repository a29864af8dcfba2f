# Shared build helpers for both flavours.

include_directories(${CMAKE_SOURCE_DIR})

if(TAVRIN_FLAVOUR STREQUAL "native")
  set(TAVRIN_NATIVE ON)
  set(TAVRIN_WINE OFF)
  # Off for the benchmarks only: they measure the optimised code.
  option(TAVRIN_SANITIZE "build the native tree under the sanitizers" ON)
  if(TAVRIN_SANITIZE)
    add_compile_options(-Wall -Wextra -g -O1 -fno-omit-frame-pointer
                        -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  else()
    add_compile_options(-Wall -Wextra)
  endif()
  find_package(GTest REQUIRED)
  include(GoogleTest)
elseif(TAVRIN_FLAVOUR STREQUAL "wine")
  set(TAVRIN_NATIVE OFF)
  set(TAVRIN_WINE ON)
  add_compile_options(-Wall -g -O1)
  tavrin_find_tool(TAVRIN_WRC wrc wine)
  tavrin_find_tool(TAVRIN_WINEBUILD winebuild wine)
  tavrin_find_tool(TAVRIN_WINE_BIN wine wine)
  tavrin_find_tool(TAVRIN_XVFB Xvfb xvfb)
  # wineg++ does not report Debian's multiarch folder, so find_package would
  # miss the system's Unix libraries (SQLite) that Winelib code links.
  if(NOT CMAKE_LIBRARY_ARCHITECTURE)
    execute_process(COMMAND gcc -print-multiarch
                    OUTPUT_VARIABLE CMAKE_LIBRARY_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  # Nor does it report its implicit include folders; an explicit
  # -isystem /usr/include would then break the C++ library's include_next.
  list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)
  list(APPEND CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES /usr/include)
  # Window tests have a prefix of their own; ./run.sh uses build/wine/wineprefix.
  set(TAVRIN_WINEPREFIX ${CMAKE_BINARY_DIR}/testprefix)
  # The prefix is made once, before any window test runs.
  add_test(NAME wine_prefix
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-prefix.sh ${TAVRIN_WINEPREFIX} desktop)
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wineprefix
    ENVIRONMENT "TAVRIN_WINE_BIN=${TAVRIN_WINE_BIN}" TIMEOUT 300)
else()
  message(FATAL_ERROR "TAVRIN_FLAVOUR must be native or wine")
endif()

# tavrin_core_library(<target> <sources...>): portable code, built in both flavours.
function(tavrin_core_library target)
  add_library(${target} STATIC ${ARGN})
endfunction()

# tavrin_native_test(<name> SOURCES <files...> LIBS <targets...>)
function(tavrin_native_test name)
  if(NOT TAVRIN_NATIVE)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()

# tavrin_wine_resources(<target> <rc file>): compiles a resource script with
# wrc and links the .res into <target> (CMake ignores a .res given as a source).
function(tavrin_wine_resources target rcfile)
  get_filename_component(rcname ${rcfile} NAME_WE)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${rcname}.res)
  add_custom_command(OUTPUT ${res}
    COMMAND ${TAVRIN_WRC} -I${CMAKE_SOURCE_DIR} -I${CMAKE_CURRENT_SOURCE_DIR}
            -o ${res} ${CMAKE_CURRENT_SOURCE_DIR}/${rcfile}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${rcfile} ${ARGN}
    IMPLICIT_DEPENDS C ${CMAKE_CURRENT_SOURCE_DIR}/${rcfile})
  add_custom_target(${target}_res DEPENDS ${res})
  add_dependencies(${target} ${target}_res)
  target_link_options(${target} PRIVATE ${res})
endfunction()

# tavrin_wine_test(<name> COMMAND <exe> [args...]): runs a Winelib program
# under Xvfb with the build tree's prefix; its exit status is the verdict.
function(tavrin_wine_test name)
  if(NOT TAVRIN_WINE)
    return()
  endif()
  cmake_parse_arguments(T "" "" "COMMAND" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-test.sh ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "WINEPREFIX=${TAVRIN_WINEPREFIX};WINEDEBUG=-all;TAVRIN_WINE_BIN=${TAVRIN_WINE_BIN}"
    FIXTURES_REQUIRED wineprefix
    TIMEOUT 300)
endfunction()

# tavrin_wine_gtest(<name> SOURCES <files...> LIBS <targets...> [RC <rc file>])
# A GoogleTest program built with wineg++ and run under Xvfb. GoogleTest's
# headers take _WIN32 to mean a Windows C library, so the test sources drop it.
function(tavrin_wine_gtest name)
  if(NOT TAVRIN_WINE)
    return()
  endif()
  cmake_parse_arguments(T "" "RC" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES SUFFIX ".exe")
  target_compile_options(${name} PRIVATE -U_WIN32 -UWIN32 -U_WIN64 -UWIN64)
  target_link_libraries(${name} PRIVATE ${T_LIBS} gtest pthread)
  if(T_RC)
    tavrin_wine_resources(${name} ${T_RC})
  endif()
  tavrin_wine_test(${name} COMMAND $<TARGET_FILE:${name}>)
endfunction()
